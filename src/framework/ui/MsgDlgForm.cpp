#include "framework/ui/MsgDlgForm.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "framework/ui/ImageSource.h"
#include "framework/ui/Texte.h"
#include "framework/ui/Theme.h"
#include "platform/gui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

constexpr int ArrowPlacementMessage = WM_APP + 31;
constexpr int RightClickMessage = 5121;
constexpr int ArrowHalf = 13;

const TColor DarkBack = RGB(0x2B, 0x2B, 0x2B);
const TColor BottomBack = RGB(0x20, 0x20, 0x20);

struct KindLook {
    TColor Color;
    int Icon;
};

KindLook LookOf(ui::DialogKind kind) {
    switch (kind) {
        case ui::DialogKind::Warning:
            return {RGB(0xF6, 0xC7, 0x41), 0};
        case ui::DialogKind::Error:
            return {RGB(0xFF, 0x20, 0x20), 1};
        case ui::DialogKind::Information:
            return {RGB(0x2A, 0xC6, 0x2A), 2};
        case ui::DialogKind::Confirmation:
            return {RGB(0x19, 0xB1, 0xFF), 3};
        default:
            return {RGB(0xFF, 0x86, 0x86), 1};
    }
}

TPanel* NewPanel(QWidget* parent, const char* name, TColor color) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->BevelOuter = TBevelCut::bvNone;
    panel->ShowCaption = false;
    panel->SetColor(color);
    return panel;
}

QLabel* NewLabel(QWidget* parent, const char* name, int pixels, bool bold, TColor color) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    label->setFont(f);
    SetFontColor(label, color);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(p);
    return label;
}

void SetLabelColor(QWidget* label, TColor color) {
    SetFontColor(label, color);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    p.setColor(QPalette::ButtonText, ToQColor(color));
    label->setPalette(p);
}

// The even-odd test of a point against a polygon.
bool Inside(const QVector<QPointF>& polygon, double x, double y) {
    bool in = false;
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[j];
        if ((a.y() > y) != (b.y() > y) && x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x()) in = !in;
    }
    return in;
}

QRect WorkAreaNear(const QRect& target) {
    QScreen* screen = QGuiApplication::screenAt(target.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QImage KindIcon(ui::DialogKind kind, TColor color) {
    QImage picture = ImageSource().DlgGetImage(static_cast<TMsgDlgType>(std::clamp(int(kind), 0, 4)));
    if (!picture.isNull()) return picture;
    // Without a picture in the library: a disc of the kind's colour with its sign.
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ToQColor(color));
    p.setPen(Qt::NoPen);
    p.drawEllipse(8, 8, 80, 80);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(56);
    f.setBold(true);
    p.setFont(f);
    const char* signs[] = {"!", "x", "i", "?", "x"};
    p.drawText(QRect(8, 8, 80, 80), Qt::AlignCenter, QString::fromLatin1(signs[std::clamp(int(kind), 0, 4)]));
    return image;
}

}  // namespace

std::optional<TTargetPlacement> PlaceBesideTarget(QSize form, const QRect& target, const QRect& workArea) {
    const int w = form.width();
    const int h = form.height();
    if (workArea.height() < h || workArea.width() < w) return std::nullopt;
    const int targetRight = target.x() + target.width();
    const int targetBottom = target.y() + target.height();
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    TTargetPlacement place;
    place.Top = targetBottom + 8;
    place.ArrowUp = true;
    if (place.Top + h > workBottom) {
        place.Top = target.y() - 8 - h;
        place.ArrowUp = false;
        if (place.Top < workArea.y()) return std::nullopt;
    }
    const int mid = (target.x() + targetRight) / 2;
    place.Left = mid - w / 2;
    place.Left = std::min(place.Left, workRight - 8 - w);
    place.Left = std::max(place.Left, workArea.x() + 8);
    place.BaseX = std::clamp(mid, place.Left + 27, place.Left + w - 27);
    place.TipX = std::clamp(mid, place.Left + 12, place.Left + w - 12);
    return place;
}

TArrowPicture MakeArrowPicture(const QRect& formGeometry, bool up, int tipX, int baseX, TColor color) {
    TArrowPicture arrow;
    const int left = std::min(baseX - ArrowHalf, tipX) - 2;
    const int right = std::max(tipX, baseX + ArrowHalf) + 3;
    const int width = right - left;
    const int height = 16;
    arrow.Left = left;
    arrow.Top = up ? formGeometry.y() - 14 : formGeometry.y() + formGeometry.height() - 2;
    auto at = [left](int x) { return x - left + 0.5; };
    QVector<QPointF> outline;
    if (up)
        outline = {{at(tipX), 0}, {at(baseX + ArrowHalf), 14}, {at(baseX + ArrowHalf), 16},
                   {at(baseX - ArrowHalf), 16}, {at(baseX - ArrowHalf), 14}};
    else
        outline = {{at(baseX - ArrowHalf), 0}, {at(baseX + ArrowHalf), 0}, {at(baseX + ArrowHalf), 2},
                   {at(tipX), 16}, {at(baseX - ArrowHalf), 2}};
    arrow.Image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const TColor rgb = ColorToRGB(color);
    const double offsets[4] = {0.125, 0.375, 0.625, 0.875};
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(arrow.Image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int samples = 0;
            for (double dy : offsets)
                for (double dx : offsets) samples += Inside(outline, x + dx, y + dy) ? 1 : 0;
            const int coverage = samples * 255 / 16;
            line[x] = qRgba(GetRValue(rgb) * coverage / 255, GetGValue(rgb) * coverage / 255,
                            GetBValue(rgb) * coverage / 255, coverage);
        }
    }
    return arrow;
}

TMsgArrow::TMsgArrow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TMsgArrow::Present(QWidget* dialog, bool up, int tipX, int baseX, TColor color) {
    const TArrowPicture arrow = MakeArrowPicture(dialog->frameGeometry(), up, tipX, baseX, color);
    picture_ = arrow.Image;
    setGeometry(arrow.Left, arrow.Top, picture_.width(), picture_.height());
    show();
}

void TMsgArrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture_);
}

TMessageForm::TMessageForm(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("MessageForm"));
    BorderStyle = TBorderStyle::bsNone;
    KeyPreview = true;
    SetVisibleTitleBar(false);
    SetVisibleLabelInfo(false);
    SetColor(DarkBack);
    setContentsMargins(1, 1, 1, 1);

    Ptitlu = new TQormMovePanel(this);
    Ptitlu->setObjectName(QStringLiteral("Ptitlu"));
    Ptitlu->BevelOuter = TBevelCut::bvNone;
    Ptitlu->ShowCaption = false;
    Ptitlu->SetColor(DarkBack);
    Ptitlu->resize(Ptitlu->width(), 30);
    SetAlign(Ptitlu, TAlign::alTop);
    User = NewLabel(Ptitlu, "User", 17, true, clWhite);
    SetBounds(User, 15, 4, 200, 24);
    Titlu = NewLabel(Ptitlu, "Titlu", 17, true, clWhite);
    Titlu->setText(QStringLiteral("ATENTIE !"));
    Titlu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetBounds(Titlu, 220, 4, 260, 24);
    SetAnchors(Titlu, akTop | akRight);

    pBottomBorder = NewPanel(this, "pBottomBorder", BottomBack);
    pBottomBorder->resize(pBottomBorder->width(), 50);
    SetAlign(pBottomBorder, TAlign::alBottom);
    pHairline = NewPanel(this, "pHairline", DarkBack);
    pHairline->resize(pHairline->width(), 2);
    SetAlign(pHairline, TAlign::alBottom);
    PButt = NewPanel(pBottomBorder, "PButt", BottomBack);
    SetAlign(PButt, TAlign::alClient);
    CheckNuMaiAfisa = new TQormActiveCheckBox(PButt);
    CheckNuMaiAfisa->setObjectName(QStringLiteral("CheckNuMaiAfisa"));
    CheckNuMaiAfisa->SetCaption(QStringLiteral(" Nu mai afisa acest mesaj"));
    gui::SetColor(CheckNuMaiAfisa, BottomBack);
    SetLabelColor(CheckNuMaiAfisa, RGB(0xBD, 0xBD, 0xBD));
    Margine = NewPanel(PButt, "Margine", BottomBack);
    Margine->resize(15, 50);
    auto makeButton = [this](const char* name, TQormButtonKind kind, const char* caption, int result) {
        auto* b = new TQormNiceButton(PButt, kind);
        b->setObjectName(QString::fromLatin1(name));
        b->SetCaption(QString::fromLatin1(caption));
        b->SetModalResult(result);
        b->resize(95, 32);
        b->setVisible(false);
        return b;
    };
    BtnRenunt = makeButton("BtnRenunt", TQormButtonKind::mkCancel, "Renunt", ui::ModalResult::Cancel);
    BtnOk = makeButton("BtnOk", TQormButtonKind::mkOK, "OK", ui::ModalResult::Ok);
    BtnNu = makeButton("BtnNu", TQormButtonKind::mkNo, "Nu", ui::ModalResult::No);
    BtnDa = makeButton("BtnDa", TQormButtonKind::mkYes, "Da", ui::ModalResult::Yes);

    PBaza = NewPanel(this, "PBaza", DarkBack);
    SetAlign(PBaza, TAlign::alClient);
    pIcon = NewPanel(PBaza, "pIcon", DarkBack);
    pIcon->resize(180, pIcon->height());
    SetAlign(pIcon, TAlign::alLeft);
    IconPicture = new QLabel(pIcon);
    IconPicture->setObjectName(QStringLiteral("iIcon"));
    IconPicture->setAlignment(Qt::AlignCenter);
    PMess = NewPanel(PBaza, "PMess", DarkBack);
    MsgLAbel = NewLabel(PMess, "MsgLAbel", 13, true, RGB(0xBD, 0xBD, 0xBD));
    MsgLAbel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MsgLAbel->setWordWrap(false);
    ActiveMsgLabel = new TQormActiveLabel(PMess);
    ActiveMsgLabel->setObjectName(QStringLiteral("ActiveMsgLabel"));
    ActiveMsgLabel->setAlignment(Qt::AlignRight);
    ActiveMsgLabel->SetIsFormated(true);
    ActiveMsgLabel->SetAccelColor(clRed);
    ActiveMsgLabel->SetBlinkingInterval(400);
    ActiveMsgLabel->Transparent = true;
    for (QWidget* w : {static_cast<QWidget*>(MsgLAbel), static_cast<QWidget*>(ActiveMsgLabel),
                       static_cast<QWidget*>(PBaza), static_cast<QWidget*>(PMess), static_cast<QWidget*>(Ptitlu)})
        w->installEventFilter(this);
}

TMessageForm::~TMessageForm() {
    FreeArrow();
}

void TMessageForm::SetTarget(const QRect& r) {
    FTarget = r;
    FHasTarget = !r.isEmpty();
}

TQormNiceButton* TMessageForm::DefaultButton() const {
    TQormNiceButton* found = nullptr;
    for (TQormNiceButton* b : {BtnRenunt, BtnOk, BtnNu, BtnDa})
        if (b->Default) found = b;
    return found;
}

void TMessageForm::DoShow() {
    TQormTitleForm::DoShow();
    MsgLAbel->setVisible(!useActiveLabel);
    ActiveMsgLabel->setVisible(useActiveLabel);
    const KindLook look = LookOf(Tip);
    FIconIndex = look.Icon;
    FTitleColor = look.Color;
    TColor textColor = RGB(0xBD, 0xBD, 0xBD);
    if (ThemeMode == 1) {
        SetColor(RGB(0xC8, 0xC8, 0xC8));
        for (TPanel* p : {static_cast<TPanel*>(PBaza), static_cast<TPanel*>(Ptitlu), pIcon, PMess})
            p->SetColor(RGB(0xF3, 0xF3, 0xF3));
        for (TPanel* p : {pBottomBorder, PButt, Margine, pHairline}) p->SetColor(RGB(0xE5, 0xE5, 0xE5));
        gui::SetColor(CheckNuMaiAfisa, RGB(0xE5, 0xE5, 0xE5));
        FTitleColor = EnsureContrastColor(FTitleColor, RGB(0xF3, 0xF3, 0xF3), 3);
        textColor = RGB(0x28, 0x28, 0x28);
        SetLabelColor(User, textColor);
        SetLabelColor(CheckNuMaiAfisa, textColor);
    }
    SetLabelColor(MsgLAbel, textColor);
    SetFontColor(ActiveMsgLabel, textColor);
    SetLabelColor(Titlu, FTitleColor);
    pHairline->SetColor(FTitleColor);
    int border = 1;
    if (FHasTarget) {
        FSavedColor = Color();
        FArrowColor = FTitleColor;
        SetColor(FArrowColor);
        border = 2;
    }
    setContentsMargins(border, border, border, border);

    const int bottom = pBottomBorder->height();
    int h = 0;
    int w = 0;
    if (!useActiveLabel) {
        MsgLAbel->setText(CurrentMess);
        MsgLAbel->adjustSize();
        h = InfoSize.height() + 2 * bottom + 2 * border + MsgLAbel->y() + 6;
        w = pIcon->width() + MsgLAbel->width() + 2 * border + 25;
    } else {
        ActiveMsgLabel->SetCaption(CurrentMess);
        const TFmtText& layout = ActiveMsgLabel->Layout();
        h = ActiveMsgLabel->y() + InfoSize.height() + 2 * bottom + 2 * border + 6;
        w = pIcon->width() + std::max(InfoSize.width(), layout.Width) + 2 * border + 25;
    }
    w = std::clamp(w, 500, 1000);
    h = std::max(h, 300);
    resize(w, h);

    const TTextModule& texts = MLCtrl32();
    CheckNuMaiAfisa->SetCaption(QStringLiteral(" ") + texts.Text(u"mlNuMaiAfisaAcestMesaj"));
    BtnDa->SetCaption(texts.Text(u"mlDa"));
    BtnNu->SetCaption(texts.Text(u"mlNu"));
    BtnOk->SetCaption(texts.Text(u"mlOk"));
    BtnRenunt->SetCaption(texts.Text(u"mlRenunt"));
    const QFontMetrics box(CheckNuMaiAfisa->font());
    CheckNuMaiAfisa->resize(box.horizontalAdvance(CheckNuMaiAfisa->Caption()) + 13 / 3 + 4 + 20,
                            CheckNuMaiAfisa->height());
    CheckNuMaiAfisa->move(15, (bottom - CheckNuMaiAfisa->height()) / 2);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    AlignControls(this);
    if (MinBaza > PMess->width()) resize(width() + MinBaza - PMess->width(), height());
    AlignControls(this);
    AlignControls(PBaza);
    SetBounds(PMess, pIcon->width(), 0, PBaza->width() - pIcon->width(), PBaza->height());
    // The buttons stand in a row from the right edge: Renunt, OK, Nu, Da.
    int x = PButt->width() - Margine->width();
    Margine->move(x, 0);
    for (TQormNiceButton* b : {BtnRenunt, BtnOk, BtnNu, BtnDa}) {
        if (!b->isVisible() && !b->isVisibleTo(PButt)) continue;
        x -= b->width() + 5;
        b->move(x, (bottom - b->height()) / 2);
    }
    IconPicture->setPixmap(QPixmap::fromImage(KindIcon(Tip, FTitleColor)));
    SetBounds(IconPicture, 0, 0, pIcon->width(), pIcon->height());
    QWidget* label = useActiveLabel ? static_cast<QWidget*>(ActiveMsgLabel) : static_cast<QWidget*>(MsgLAbel);
    const int labelHeight = useActiveLabel ? ActiveMsgLabel->Layout().Height : label->height();
    label->move(PMess->width() - label->width() - 25, std::max(0, (PMess->height() - labelHeight) / 2));

    if (FHasTarget) {
        const auto place = PlaceBesideTarget(frameGeometry().size(), FTarget, WorkAreaNear(FTarget));
        if (!place) {
            FHasTarget = false;
            setContentsMargins(1, 1, 1, 1);
            SetColor(FSavedColor);
        } else {
            FArrowUp = place->ArrowUp;
            FTipX = place->TipX;
            FBaseX = place->BaseX;
            FPlaceL = place->Left;
            FPlaceT = place->Top;
            move(FPlaceL, FPlaceT);
        }
    }
    User->clear();
    if (!UserName.isEmpty()) User->setText(UserName.left(1).toUpper() + UserName.mid(1, 255) + QStringLiteral("!"));
    if (FHasTarget) PostMessage(this, ArrowPlacementMessage);
}

void TMessageForm::DoHide() {
    FreeArrow();
    TQormTitleForm::DoHide();
}

void TMessageForm::PresentArrow() {
    if (FArrow || !FHasTarget || !isVisible() || pos() != QPoint(FPlaceL, FPlaceT)) return;
    try {
        FArrow = new TMsgArrow;
        FArrow->Present(this, FArrowUp, FTipX, FBaseX, FArrowColor);
    } catch (...) {
        FreeArrow();
    }
}

void TMessageForm::FreeArrow() {
    if (FArrow) delete FArrow.data();
    FArrow = nullptr;
}

bool TMessageForm::HandleMessage(TMessageEvent& message) {
    if (message.Msg == ArrowPlacementMessage) {
        PresentArrow();
        return true;
    }
    if (message.Msg == RightClickMessage) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return true;
    }
    return TQormTitleForm::HandleMessage(message);
}

void TMessageForm::moveEvent(QMoveEvent* event) {
    TQormTitleForm::moveEvent(event);
    if (FArrow && pos() != QPoint(FPlaceL, FPlaceT)) FreeArrow();
}

bool TMessageForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        DoMouse(watched, mouse->button(), mouse->modifiers(), int(mouse->position().x()), int(mouse->position().y()));
    } else if (event->type() == QEvent::MouseButtonDblClick && (watched == MsgLAbel || watched == ActiveMsgLabel)) {
        QApplication::clipboard()->setText(CurrentMess);
    }
    return TQormTitleForm::eventFilter(watched, event);
}

void TMessageForm::DoMouse(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (button == Qt::RightButton) {
        QApplication::clipboard()->setText(CurrentMess);
        for (TQormNiceButton* b : {BtnRenunt, BtnOk, BtnNu, BtnDa})
            if (b->Default) b->Click();
        return;
    }
    if (sender != MsgLAbel && sender != ActiveMsgLabel) return;
    QApplication::clipboard()->setText(CurrentMess);
    ++Clickuri;
    if (Clickuri >= 3)
        if (TQormNiceButton* b = DefaultButton()) b->Click();
}

bool GetControlTargetRect(QWidget* control, QRect& rect) {
    rect = QRect();
    if (!control) return false;
    auto showing = [](QWidget* c) {
        if (!c->isVisible() || c->width() <= 0 || c->height() <= 0 || !c->parentWidget()) return false;
        QWidget* form = c->window();
        return form->isVisible() && form->isEnabled() && !form->isMinimized();
    };
    if (!showing(control)) {
        // A control on a tab page that is not the current one: bring every page above it forward.
        bool onTab = false;
        for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(control)) {
                        if (!tabs->isTabEnabled(i)) return false;
                        if (tabs->currentIndex() != i) {
                            tabs->setCurrentIndex(i);
                            onTab = true;
                        }
                    }
            }
        if (!onTab || !showing(control)) return false;
    }
    try {
        const QRect screenRect(control->mapToGlobal(QPoint(0, 0)), control->size());
        const QPoint centre = screenRect.center();
        for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
            const QRect client(p->mapToGlobal(QPoint(0, 0)), p->size());
            if (!client.contains(centre)) return false;
        }
        rect = screenRect;
        return true;
    } catch (...) {
        return false;
    }
}

int MultiLangMsgDlgTarget(const QString& text, const QString& caption, ui::DialogKind kind,
                          ui::TextAlignment alignment, ui::DialogButtons buttons, ui::DialogButton defaultButton,
                          int helpContext, QWidget* control) {
    QRect target;
    if (!control || !GetControlTargetRect(control, target)) target = QRect();
    return ui::MultiLangMsgDlg(text, caption, kind, alignment, buttons, defaultButton, helpContext, false, target);
}

}  // namespace qox::forms
