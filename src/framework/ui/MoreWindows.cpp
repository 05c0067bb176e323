#include "framework/ui/MoreWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "framework/ui/CalcExpression.h"
#include "framework/ui/FindText.h"
#include "framework/ui/Texte.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/TextFormat.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

int EditionKind = 0;

namespace {

TQormGlassButton* Glass(QWidget* parent, const char* name, TQormButtonKind kind, int result) {
    auto* b = new TQormGlassButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetKind(kind);
    b->SetModalResult(result);
    b->resize(70, 36);
    return b;
}

}  // namespace

// ---- view message ---------------------------------------------------------------------------

TQormViewFrm::TQormViewFrm(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("FrmInfoVer"));
    SetCaption(QStringLiteral("FrmInfoVer"));
    SetTag(this, -1);
    KeyPreview = true;
    resize(800, 600);
    auto* title = new TQormTitleMovePanel(this);
    title->setObjectName(QStringLiteral("PTitle"));
    title->ShowCaption = false;
    title->resize(title->width(), 44);
    SetAlign(title, TAlign::alTop);
    LVer = new QLabel(title);
    LVer->setObjectName(QStringLiteral("LVer"));
    SetBounds(LVer, 10, 10, 400, 24);
    POk = new TPanel(title);
    POk->setObjectName(QStringLiteral("POk"));
    POk->ShowCaption = false;
    POk->resize(150, 44);
    SetAlign(POk, TAlign::alRight);
    BClose = Glass(POk, "BClose", TQormButtonKind::mkXRosu, ui::ModalResult::Cancel);
    BClose->SetCaption(QStringLiteral("Esc"));
    BClose->Cancel = true;
    SetAlign(BClose, TAlign::alRight);
    BOK = Glass(POk, "BOK", TQormButtonKind::mkOK, ui::ModalResult::Ok);
    BOK->SetCaption(QStringLiteral("Ignora#atentionarea"));
    BOK->setToolTip(QStringLiteral("Ignora atentionarea"));
    SetAlign(BOK, TAlign::alRight);
    auto* panel1 = new TPanel(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->ShowCaption = false;
    panel1->resize(panel1->width(), 50);
    SetAlign(panel1, TAlign::alTop);
    LabelURL = new TQormActiveLabel(panel1);
    LabelURL->setObjectName(QStringLiteral("LabelURL"));
    LabelURL->SetIsFormated(true);
    SetBounds(LabelURL, 10, 4, 400, 20);
    LUrl = new QLabel(panel1);
    LUrl->setObjectName(QStringLiteral("LUrl"));
    LUrl->setCursor(Qt::PointingHandCursor);
    SetBounds(LUrl, 10, 26, 600, 20);
    LUrl->installEventFilter(this);
    InfoText = new QTextEdit(this);
    InfoText->setObjectName(QStringLiteral("InfoText"));
    InfoText->setReadOnly(true);
    InfoText->setPlainText(QStringLiteral(
        "Pentru a vizualiza modificarile din versiunea curenta puteti accesa link-ul de mai sus."));
    PNotificari = new TPanel(this);
    PNotificari->setObjectName(QStringLiteral("PNotificari"));
    PNotificari->ShowCaption = false;
    PNotificari->resize(PNotificari->width(), 200);
    SetAlign(PNotificari, TAlign::alBottom);
    SetAlign(InfoText, TAlign::alClient);
    connect(LUrl, &QLabel::linkActivated, this, [this] {
        if (!URL.isEmpty() && SystemBrowserHook()) SystemBrowserHook()(QUrl(URL));
    });
}

QString TQormViewFrm::EditionName(int kind) {
    switch (kind) {
        case 2: return QStringLiteral("QoxRetail");
        case 3: return QStringLiteral("QoxRestaurant");
        case 4: return QStringLiteral("QoxBackOffice");
        case 5: return QStringLiteral("QoxRentACar");
        case 6: return QStringLiteral("QoxServiceAuto");
        case 7: return QStringLiteral("QoxProd");
        default: return QStringLiteral("QoEnterprise");
    }
}

void TQormViewFrm::DoShow() {
    TQormTitleForm::DoShow();
    const qsizetype blank = Versiune.indexOf(QLatin1Char(' '));
    const QString version = blank >= 0 ? Versiune.left(blank) + Versiune.mid(blank + 100) : Versiune;
    LVer->setText(EditionName(EditionKind) + QLatin1Char(' ') + version);
    if (!Mesaj.isEmpty())
        InfoText->setPlainText(Mesaj);
    else
        Versiune = QString(version).replace(QLatin1Char('/'), QLatin1Char('_')).remove(QLatin1Char(','));
    POk->setVisible(false);
    BOK->setVisible(false);
    LUrl->setText(URL);
    bool opened = false;
    if (TipNotificare == 2) {
        POk->setVisible(true);
        BOK->setVisible(true);
    } else if (TipNotificare == 3 || TipNotificare == 1) {
        if (!WebBrowser) {
            WebBrowser = new TWebBrowserXE7(PNotificari);
            SetAlign(WebBrowser, TAlign::alClient);
        }
        try {
            if (TipNotificare == 3) {
                LUrl->clear();
                WebBrowser->Navigate(URL);
                opened = true;
            }
        } catch (...) {
        }
    }
    if (TipNotificare == 0 || !opened) PNotificari->hide();
}

std::function<void(TQormViewFrm&)>& ViewMessageHook() {
    static std::function<void(TQormViewFrm&)> hook;
    return hook;
}

int ShowViewMessage(const QString& mesaj, const QString& linkCaption, const QString& url, int tipNotificare, int tag) {
    TQormViewFrm form(ApplicationMainForm() && ApplicationMainForm()->isVisible() ? ApplicationMainForm() : nullptr);
    SetTag(&form, tag);
    form.Mesaj = mesaj;
    form.Versiune.clear();
    form.LabelURL->SetCaption(QStringLiteral("~") + linkCaption);
    form.URL = url;
    form.TipNotificare = tipNotificare;
    if (ViewMessageHook()) ViewMessageHook()(form);
    return form.ShowModal();
}

void ShowVersionNews(const QString& versiune, const QString& url, int tag) {
    if (rtl::FileExistsInProgramFolder(QStringLiteral("PUF.dat"))) return;
    TQormViewFrm form(ApplicationMainForm() && ApplicationMainForm()->isVisible() ? ApplicationMainForm() : nullptr);
    SetTag(&form, tag);
    form.Mesaj.clear();
    form.LabelURL->SetCaption(QStringLiteral("~Vezi toate modificarile pe link-ul de mai jos:"));
    form.Versiune = versiune;
    form.URL = url;
    if (ViewMessageHook()) ViewMessageHook()(form);
    form.ShowModal();
}

// ---- calculator tape ------------------------------------------------------------------------

TFrmSmartComp::TFrmSmartComp(QWidget* owner) : QWidget(owner) {
    CompPanel = new TPanel(this);
    CompPanel->setObjectName(QStringLiteral("CompPanel"));
    CompPanel->ShowCaption = false;
    CompPanel->resize(500, 25);
    auto speed = [this](const char* name, const char* caption) {
        auto* b = new TSpeedButton(CompPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->GroupIndex = 1;
        b->resize(22, 22);
        SetAlign(b, TAlign::alRight);
        return b;
    };
    BPe = speed("BPe", "/");
    BOri = speed("BOri", "*");
    BMinus = speed("BMinus", "-");
    BPlus = speed("BPlus", "+");
    BPlus->SetDown(true);
    SmartResult = new TPanel(CompPanel);
    SmartResult->setObjectName(QStringLiteral("SmartResult"));
    SmartResult->SetCaption(QStringLiteral("0"));
    SmartResult->SetColor(0xA9CC68);
    SmartResult->resize(158, 25);
    SetAlign(SmartResult, TAlign::alRight);
    SComp = new TQormActiveEdit(CompPanel);
    SComp->setObjectName(QStringLiteral("SComp"));
    SComp->setFrame(false);
    SComp->setText(QStringLiteral("SmartComputer"));
    gui::SetColor(SComp, 0xC2A54B);
    SetAlign(SComp, TAlign::alClient);
    connect(SComp, &QLineEdit::textChanged, this, [this] { SCSCompChange(); });
    connect(SComp, &QLineEdit::returnPressed, this, [this] { SCSmartResultClick(); });
    SComp->installEventFilter(this);
}

bool TFrmSmartComp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SComp && event->type() == QEvent::FocusIn) SCompEnter();
    if (watched == SComp && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String(".") || key->text() == QLatin1String(",")) {
            SComp->insert(QString(rtl::CurrentFormatSettings().DecimalSeparator));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmSmartComp::SCompEnter() {
    if (SComp->text() == QLatin1String("SmartComputer")) SComp->clear();
}

void TFrmSmartComp::SCSCompChange() {
    bool error = false;
    bool mulDiv = false;
    const double value = CalcExpression(SComp->text(), error, mulDiv);
    resultError_ = error;
    if (!error) {
        SmartResult->SetCaption(FormatCalcNumber(value));
        SmartResult->SetColor(0xA9CC68);
    } else {
        SmartResult->SetColor(clRed);
    }
}

void TFrmSmartComp::SCSmartResultClick() {
    SComp->setText(SmartResult->Caption().remove(rtl::CurrentFormatSettings().ThousandSeparator));
    ScrollToEnd();
}

void TFrmSmartComp::SCBBackClick() {
    QString text = SComp->text();
    text.chop(1);
    SComp->setText(text);
    ScrollToEnd();
}

void TFrmSmartComp::SCBClearClick() {
    SComp->clear();
    ScrollToEnd();
}

void TFrmSmartComp::SCAdd(double value) {
    SCompEnter();
    const QChar op = BPe->Down() ? QLatin1Char('/') : BOri->Down() ? QLatin1Char('*') : BMinus->Down() ? QLatin1Char('-') : QLatin1Char('+');
    QString number = rtl::FormatFloat(QStringLiteral("0.##########"), value);
    if (value < 0) number = QLatin1Char('(') + number + QLatin1Char(')');
    QString text = SComp->text();
    if (!text.isEmpty() && (text.back().isDigit() || text.back() == QLatin1Char(')')))
        text += op + number;
    else
        text += number;
    SComp->setText(text);
    ScrollToEnd();
}

void TFrmSmartComp::ScrollToEnd() {
    SComp->setCursorPosition(int(SComp->text().size()));
}

// ---- touch menu -----------------------------------------------------------------------------

TFrmTouchMenu::TFrmTouchMenu(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("FrmTouchMenu"));
    SetCaption(QStringLiteral("Alege:"));
    KeyPreview = true;
    setMinimumSize(163, 163);
    resize(345, 292);
    PBut = new TPanel(this);
    PBut->setObjectName(QStringLiteral("PBut"));
    PBut->ShowCaption = false;
    PBut->BorderWidth = 10;
    SetAlign(PBut, TAlign::alClient);
}

QList<TQormTouchButton*> TFrmTouchMenu::Buttons() const {
    return PBut->findChildren<TQormTouchButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void TFrmTouchMenu::MakeButtons(QMenu* menu, const QString& parentCaption) {
    int number = int(Buttons().size());
    for (QAction* item : menu->actions()) {
        if (!item->isVisible() || !item->isEnabled() || item->isSeparator() || item->text() == QLatin1String("-"))
            continue;
        QString caption = item->text();
        caption.remove(QLatin1Char('&'));
        if (QMenu* sub = item->menu()) {
            MakeButtons(sub, caption + QStringLiteral(" - "));
            number = int(Buttons().size());
            continue;
        }
        auto* button = new TQormTouchButton(PBut);
        button->setObjectName(QStringLiteral("Touch") + QString::number(++number));
        button->SetCaption(parentCaption + caption);
        button->SetModalResult(ui::ModalResult::Ok);
        button->resize(PBut->width(), 50);
        gui::SetColor(button, TColor(0xB1925C));
        SetAlign(button, TAlign::alTop);
        button->OnClick = [this, item](QObject*) {
            Chosen = item;
            ClickName = item->objectName();
        };
    }
    const auto buttons = Buttons();
    if (buttons.isEmpty()) return;
    const int h = std::max(40, (PBut->height() - 2 * PBut->BorderWidth) / int(buttons.size()));
    if (PBut->height() < h * buttons.size()) resize(width(), height() + h * int(buttons.size()) - PBut->height());
    ArrangeButtons();
}

void TFrmTouchMenu::ArrangeButtons() {
    const auto buttons = Buttons();
    if (buttons.isEmpty()) return;
    const int h = std::max(40, (PBut->height() - 2 * PBut->BorderWidth) / int(buttons.size()));
    int y = 0;
    for (TQormTouchButton* b : buttons) {
        SetAlign(b, TAlign::alNone);
        SetBounds(b, 0, y, PBut->width(), h);
        y += h;
    }
}

std::function<void(TFrmTouchMenu&)>& TouchMenuHook() {
    static std::function<void(TFrmTouchMenu&)> hook;
    return hook;
}

void ExecuteMenu(QMenu* menu, int left, int top) {
    QAction* chosen = nullptr;
    {
        TFrmTouchMenu window(nullptr);
        window.MakeButtons(menu, QString());
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect s = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
        int y = std::max(0, top);
        if (y + window.height() > s.height()) y = 0;
        if (window.height() > s.height()) window.resize(window.width(), s.height());
        int x = left;
        if (QWidget* main = ApplicationMainForm(); main && x + window.width() > main->x() + main->width())
            x = main->x() + main->width() - window.width();
        window.move(x, y);
        if (TouchMenuHook()) TouchMenuHook()(window);
        if (window.ShowModal() == ui::ModalResult::Ok) chosen = window.Chosen;
    }
    if (chosen) chosen->trigger();
}

// ---- picture window -------------------------------------------------------------------------

TFrmPoza::TFrmPoza(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("FrmPoza"));
    SetColor(clGray);
    setMinimumSize(81, 81);
    resize(600, 400);
    auto* top = new TPanel(this);
    top->setObjectName(QStringLiteral("PDoc"));
    top->ShowCaption = false;
    top->resize(top->width(), 49);
    SetAlign(top, TAlign::alTop);
    prevPict = Glass(top, "prevPict", TQormButtonKind::mkSagLeft, 0);
    prevPict->setToolTip(QStringLiteral("Imaginea anterioara"));
    prevPict->move(4, 6);
    nextPict = Glass(top, "nextPict", TQormButtonKind::mkSagRight, 0);
    nextPict->setToolTip(QStringLiteral("Imaginea urmatoare"));
    nextPict->move(80, 6);
    PanelMsg = new QLabel(top);
    PanelMsg->setObjectName(QStringLiteral("PanelMsg"));
    SetBounds(PanelMsg, 160, 14, 300, 20);
    MsgMemo = new QPlainTextEdit(this);
    MsgMemo->setObjectName(QStringLiteral("MsgMemo"));
    MsgMemo->resize(90, MsgMemo->height());
    MsgMemo->hide();
    SetAlign(MsgMemo, TAlign::alLeft);
    ScrollArea = new QScrollArea(this);
    SetAlign(ScrollArea, TAlign::alClient);
    Poza = new QLabel;
    Poza->setObjectName(QStringLiteral("Poza"));
    ScrollArea->setWidget(Poza);
    Poza->installEventFilter(this);
    prevPict->hide();
    nextPict->hide();
    prevPict->OnClick = [this](QObject*) { Prior(); };
    nextPict->OnClick = [this](QObject*) { Next(); };
}

void TFrmPoza::ShowCurrent(const QString& fileName) {
    QString name = fileName;
    if (currentImgIndex >= 0) {
        name = imgList.value(currentImgIndex);
        prevPict->setVisible(imgList.size() > 1);
        nextPict->setVisible(imgList.size() > 1);
        prevPict->setEnabled(currentImgIndex > 0);
        nextPict->setEnabled(currentImgIndex < imgList.size() - 1);
    }
    if (!QFile::exists(name)) {
        QString shown = name;
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        ui::MultiLangMsgDlg(rtl::Format(QStringLiteral("Nu gasesc fisierul#%s"), shown), QString(), ui::DialogKind::Error,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
        return;
    }
    QImageReader reader(name);
    const QImage image = reader.read();
    const bool jpeg = reader.format().toLower() == "jpeg" || reader.format().toLower() == "jpg";
    PanelMsg->setText(jpeg ? QStringLiteral("CTRL+Scroll mouse pentru redimensionare")
                           : QStringLiteral("Click Ctrl & Mouse to color..."));
    Poza->setPixmap(QPixmap::fromImage(image));
    Poza->adjustSize();
}

void TFrmPoza::Next() {
    if (currentImgIndex < 0 || currentImgIndex >= imgList.size() - 1) return;
    ++currentImgIndex;
    ShowCurrent(QString());
}

void TFrmPoza::Prior() {
    if (currentImgIndex <= 0) return;
    --currentImgIndex;
    ShowCurrent(QString());
}

void TFrmPoza::PickAt(QPoint point) {
    const QImage image = Poza->pixmap().toImage();
    if (!image.valid(point)) return;
    const TColor color = FromQColor(image.pixelColor(point));
    SetColor(color);
    MsgMemo->appendPlainText(QStringLiteral("$%1").arg(quint32(color), 6, 16, QLatin1Char('0')).toUpper());
}

bool TFrmPoza::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Poza && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->modifiers() & Qt::ControlModifier) PickAt(mouse->position().toPoint());
    }
    return TQormTitleForm::eventFilter(watched, event);
}

void TFrmPoza::DoClose(TCloseAction& action) {
    const QString colors = MsgMemo->toPlainText();
    if (!colors.isEmpty() && colors != QApplication::clipboard()->text() &&
        ui::MultiLangMsgDlg(QStringLiteral("Copy colors to clipboard?"), QString(), ui::DialogKind::Confirmation,
                            ui::TextAlignment::Center, ui::DialogButton::Yes | ui::DialogButton::No,
                            ui::DialogButton::Yes) == ui::ModalResult::Yes)
        QApplication::clipboard()->setText(colors);
    TQormTitleForm::DoClose(action);
}

std::function<void(TFrmPoza&)>& PictureHook() {
    static std::function<void(TFrmPoza&)> hook;
    return hook;
}

void ShowPicture(const QString& fileName, const QString& caption, const QStringList& imageList) {
    try {
        TFrmPoza window(nullptr);
        if (!imageList.isEmpty()) {
            window.imgList = imageList;
            window.currentImgIndex = 0;
        }
        window.SetCaption(caption);
        window.ShowCurrent(fileName);
        if (PictureHook()) PictureHook()(window);
        window.ShowModal();
    } catch (...) {
    }
}

void PickScreenColor() {
    TFrmPoza window(nullptr);
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.Poza->setPixmap(screen->grabWindow(0));
    window.Poza->adjustSize();
    window.MsgMemo->show();
    window.SetCaption(QStringLiteral("Pick color: Ctrl Mouse!"));
    window.showMaximized();
    if (PictureHook()) PictureHook()(window);
    window.ShowModal();
}

}  // namespace qox::forms
