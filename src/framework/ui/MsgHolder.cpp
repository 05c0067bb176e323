#include "framework/ui/MsgHolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTextBlock>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/Globals.h"
#include "framework/ui/Progres.h"
#include "framework/ui/Texte.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/TextFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::forms {

using namespace gui;

TMsgHolderOptions MsgHolderOptions;
bool MsgHolderShown = false;

namespace {

QPointer<TMsgHolder>& Holder() {
    static QPointer<TMsgHolder> holder;
    return holder;
}

bool& Active() {
    static bool active = false;
    return active;
}

TOnDblClickKMemo& KMemoHandler() {
    static TOnDblClickKMemo handler;
    return handler;
}

QString& LastSaved() {
    static QString file;
    return file;
}

TQormGlassButton* NewButton(QWidget* parent, const char* name, TQormButtonKind kind, const QString& hint) {
    auto* b = new TQormGlassButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetKind(kind);
    b->SetCaptionVisible(false);
    b->setToolTip(hint);
    b->resize(32, 32);
    return b;
}

TQormActiveCheckBox* NewBox(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* box = new TQormActiveCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetCaption(caption);
    SetBounds(box, left, 10, 80, 18);
    return box;
}

TQormActiveMemo* NewMemo(QWidget* parent, const char* name) {
    auto* memo = new TQormActiveMemo(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->FaraAddWiz = true;
    return memo;
}

void AppendLine(QPlainTextEdit* memo, const QString& line) {
    memo->appendPlainText(line);
}

bool WriteText(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

void InstallHooks(TMsgHolder* holder) {
    MsgHolderHooks().Exists = [] { return MsgHolderActive(); };
    MsgHolderHooks().AddLine = [](const QString& line) {
        if (TMsgHolder* h = MsgHolder()) h->AddLine(line);
    };
    TraceWindowHooks().Active = [] { return MsgHolderActive(); };
    TraceWindowHooks().Show = [] { CreateMsgHolder(); };
    TraceWindowHooks().Hide = [] {
        if (TMsgHolder* h = MsgHolder()) h->HideMsgHolder();
    };
    ui::TraceLog& log = ui::TraceLog::Instance();
    QPointer<TMsgHolder> guarded(holder);
    log.SetSink([guarded](ui::TraceMemo memo, const QString& line) {
        if (!guarded) return;
        QMetaObject::invokeMethod(guarded, [guarded, memo, line] {
            if (!guarded) return;
            QPlainTextEdit* target = memo == ui::TraceMemo::Main        ? guarded->MsgMemo
                                     : memo == ui::TraceMemo::Constants ? guarded->KMemo
                                                                        : guarded->PMemo;
            AppendLine(target, line);
        });
    });
    log.SetBeep([guarded] {
        if (guarded) QMetaObject::invokeMethod(guarded, [guarded] {
                if (guarded) guarded->MakeNoise();
            });
    });
    log.SetListener([guarded](const QString& line) {
        if (guarded && guarded->OnTraceMessage) guarded->OnTraceMessage(line);
    });
}

}  // namespace

TMsgHolder::TMsgHolder(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("MsgHolder"));
    SetCaption(QStringLiteral("Stiva de mesaje"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    KeyPreview = true;
    resize(698, 484);
    PStart = new TPanel(this);
    PStart->setObjectName(QStringLiteral("PStart"));
    PStart->ShowCaption = false;
    PStart->resize(PStart->width(), 40);
    SetAlign(PStart, TAlign::alTop);
    BPlus = NewButton(PStart, "BPlus", TQormButtonKind::mkPlus, QStringLiteral("Transparent"));
    BMinus = NewButton(PStart, "BMinus", TQormButtonKind::mkMinusDel, QStringLiteral("Opac"));
    BComponents = NewButton(PStart, "BComponents", TQormButtonKind::mkBlueDetalii,
                            QStringLiteral("Application active componets"));
    BPlus->move(4, 4);
    BMinus->move(38, 4);
    BComponents->move(72, 4);
    BTrace = NewBox(PStart, "BTrace", QStringLiteral("Debug"), 110);
    Beep = NewBox(PStart, "Beep", QStringLiteral(" Beep"), 175);
    NoMsg = NewBox(PStart, "NoMsg", QStringLiteral("NoMsg"), 235);
    AutoSalvare = NewBox(PStart, "AutoSalvare", QStringLiteral(" AutoSalvare"), 300);
    SQL = NewBox(PStart, "SQL", QStringLiteral("SQL"), 395);
    Beep->SetChecked(true);
    AutoSalvare->SetChecked(true);
    PDate = new TPanel(PStart);
    PDate->setObjectName(QStringLiteral("PDate"));
    SetBounds(PDate, 450, 4, 160, 32);
    Search = new TQormActiveEdit(PDate);
    Search->setObjectName(QStringLiteral("Search"));
    SetBounds(Search, 2, 6, 90, 20);
    BFind = NewButton(PDate, "BFind", TQormButtonKind::mkFind, QStringLiteral("Cauta text"));
    BFindNext = NewButton(PDate, "BFindNext", TQormButtonKind::mkFindNext, QStringLiteral("Repeta cautarea"));
    BFind->move(94, 0);
    BFindNext->move(126, 0);
    BHide = NewButton(PStart, "BHide", TQormButtonKind::mkSagDown, QStringLiteral("Memorare fara afisare#ascunde/arata text"));
    oBtCancel = NewButton(PStart, "oBtCancel", TQormButtonKind::mkXRosu, QStringLiteral("&Renunt"));
    oBtCancel->SetCaption(QStringLiteral("&Renunt"));
    BHide->move(620, 4);
    oBtCancel->move(656, 4);
    SetAnchors(BHide, akTop | akRight);
    SetAnchors(oBtCancel, akTop | akRight);

    Panel4 = new TPanel(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->ShowCaption = false;
    Panel4->resize(167, Panel4->height());
    SetAlign(Panel4, TAlign::alRight);
    auto* keepLabel = new QLabel(QStringLiteral("Raman liniile care contin:"), Panel4);
    SetBounds(keepLabel, 4, 2, 160, 16);
    BClear = NewButton(Panel4, "BClear", TQormButtonKind::mkDelete, QStringLiteral("Sterge textul"));
    BClear->move(2, 20);
    Keep = NewMemo(Panel4, "Keep");
    SetBounds(Keep, 36, 20, 128, 60);
    auto* kLabel = new QLabel(QStringLiteral("Constante utilizate"), Panel4);
    SetBounds(kLabel, 4, 84, 160, 16);
    KMemo = NewMemo(Panel4, "KMemo");
    KMemo->setReadOnly(true);
    SetBounds(KMemo, 2, 100, 162, 200);
    Panel3 = new TPanel(Panel4);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->ShowCaption = false;
    Panel3->resize(Panel3->width(), 76);
    SetAlign(Panel3, TAlign::alBottom);
    auto* pLabel = new QLabel(QStringLiteral("Acces respins"), Panel3);
    SetBounds(pLabel, 4, 2, 160, 16);
    PMemo = NewMemo(Panel3, "PMemo");
    SetBounds(PMemo, 2, 18, 162, 56);

    MsgMemo = NewMemo(this, "MsgMemo");
    MsgMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetAlign(MsgMemo, TAlign::alClient);

    BPlus->OnClick = [this](QObject*) { MoreTransparent(); };
    BMinus->OnClick = [this](QObject*) { MoreOpaque(); };
    BComponents->OnClick = [this](QObject*) { ListComponents(); };
    BFind->OnClick = [this](QObject*) { FindText(); };
    BFindNext->OnClick = [this](QObject*) { FindNextText(); };
    BHide->OnClick = [this](QObject*) { MsgMemo->setVisible(!MsgMemo->isVisible()); };
    BClear->OnClick = [this](QObject*) { ClearText(); };
    oBtCancel->OnClick = [this](QObject*) { close(); };
    const auto follow = [this](QObject*) { GetOptionsFromBoxes(); };
    for (TQormActiveCheckBox* box : {BTrace, Beep, NoMsg, AutoSalvare, SQL}) box->AfterChange = follow;
    for (QWidget* w : {static_cast<QWidget*>(KMemo), static_cast<QWidget*>(MsgMemo), static_cast<QWidget*>(PMemo),
                       static_cast<QWidget*>(PStart), static_cast<QWidget*>(PDate)})
        w->installEventFilter(this);
    for (QWidget* w : {KMemo->viewport(), MsgMemo->viewport(), PMemo->viewport()}) w->installEventFilter(this);
}

TMsgHolder::~TMsgHolder() {
    if (Holder() == this) {
        Active() = false;
        ui::TraceLog::Instance().SetActive(false);
    }
}

void TMsgHolder::GetOptionsFromBoxes() {
    MsgHolderOptions.Trace = BTrace->Checked();
    MsgHolderOptions.Beep = Beep->Checked();
    MsgHolderOptions.NoMsg = NoMsg->Checked();
    MsgHolderOptions.AutoSalvare = AutoSalvare->Checked();
    MsgHolderOptions.SQL = SQL->Checked();
    ui::TraceLog& log = ui::TraceLog::Instance();
    log.SetTraceMode(BTrace->Checked());
    log.SetSqlMode(SQL->Checked());
    log.SetQuiet(NoMsg->Checked());
}

void TMsgHolder::ForceTraceMode() {
    BTrace->SetChecked(true);
    MsgHolderOptions.Trace = true;
    ui::TraceLog::Instance().SetTraceMode(true);
}

void TMsgHolder::AddLine(const QString& text) {
    AppendLine(MsgMemo, text);
}

void TMsgHolder::MakeNoise() {
    if (Beep->Checked()) QApplication::beep();
}

void TMsgHolder::SetPermanentOptions() {
    BTrace->SetChecked(MsgHolderOptions.Trace);
    Beep->SetChecked(MsgHolderOptions.Beep);
    NoMsg->SetChecked(MsgHolderOptions.NoMsg);
    AutoSalvare->SetChecked(MsgHolderOptions.AutoSalvare);
    SQL->SetChecked(MsgHolderOptions.SQL);
    GetOptionsFromBoxes();
}

void TMsgHolder::GetPermanentOptions() {
    GetOptionsFromBoxes();
    Active() = false;
    MsgHolderOptions.Transparency = FAlpha;
    MsgHolderOptions.Width = width();
    MsgHolderOptions.Height = height();
    MsgHolderOptions.Top = y();
    MsgHolderOptions.Left = x();
}

void TMsgHolder::SetAlphaBlendValue(int value) {
    FAlpha = std::clamp(value, 0, 255);
    setWindowOpacity(FAlpha / 255.0);
}

void TMsgHolder::MoreOpaque() {
    SetAlphaBlendValue(std::min(FAlpha + 50, 255));
}

void TMsgHolder::MoreTransparent() {
    SetAlphaBlendValue(std::max(FAlpha - 50, 50));
}

void TMsgHolder::FindText() {
    SearchText = Search->text();
    if (SearchText.isEmpty()) return;
    const QString all = MsgMemo->toPlainText();
    const qsizetype at = all.indexOf(SearchText, 0, Qt::CaseInsensitive);
    if (at < 0) return;
    QTextCursor cursor = MsgMemo->textCursor();
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + SearchText.size()), QTextCursor::KeepAnchor);
    MsgMemo->setTextCursor(cursor);
    MsgMemo->setFocus();
    SelIndex = int(at + SearchText.size());
}

void TMsgHolder::FindNextText() {
    if (SearchText.isEmpty()) {
        FindText();
        return;
    }
    const QString window = MsgMemo->toPlainText().mid(SelIndex, 255);
    const qsizetype at = window.indexOf(SearchText, 0, Qt::CaseInsensitive);
    if (at < 0) return;
    QTextCursor cursor = MsgMemo->textCursor();
    cursor.setPosition(int(SelIndex + at));
    cursor.setPosition(int(SelIndex + at + SearchText.size()), QTextCursor::KeepAnchor);
    MsgMemo->setTextCursor(cursor);
    SelIndex += int(at);
}

void TMsgHolder::ClearText() {
    KMemo->clear();
    PMemo->clear();
    const QString keepText = Keep->toPlainText();
    if (keepText.isEmpty()) {
        MsgMemo->clear();
        return;
    }
    const QStringList keep = keepText.split(QLatin1Char('\n'));
    QStringList kept;
    MsgMemo->hide();
    for (const QString& line : MsgMemo->toPlainText().split(QLatin1Char('\n'))) {
        const bool holds = std::any_of(keep.begin(), keep.end(), [&](const QString& k) {
            return !k.isEmpty() && line.contains(k, Qt::CaseInsensitive);
        });
        if (holds) kept << line;
    }
    MsgMemo->setPlainText(kept.join(QLatin1Char('\n')));
    MsgMemo->show();
}

void TMsgHolder::ListComponents() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible()) continue;
        QString line;
        if (qobject_cast<TQormForm*>(w))
            line = QStringLiteral("Active component[Form ") + QString::fromLatin1(w->metaObject()->className()) +
                   QLatin1Char('=') + w->windowTitle() + QLatin1Char(']');
        else
            line = QStringLiteral("Active component[") + QString::fromLatin1(w->metaObject()->className()) +
                   QLatin1Char('=') + w->objectName() + QLatin1Char(']');
        MsgMemo->moveCursor(QTextCursor::Start);
        MsgMemo->insertPlainText(line + QLatin1Char('\n'));
    }
}

QString TMsgHolder::LastAutoSaveFile() {
    return LastSaved();
}

void TMsgHolder::KMemoDblClick() {
    OnDblClickKMemo = KMemoHandler();
    const QString text = KMemo->toPlainText();
    if (!OnDblClickKMemo || text.isEmpty()) return;
    int pos = std::max(0, KMemo->textCursor().position() - 1);
    if (text[pos] == QLatin1Char('\n') && pos + 1 < text.size()) ++pos;
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'), pos);
    if (open < 0) return;
    const QString after = text.mid(open + 1, 255);
    const qsizetype close = after.indexOf(QLatin1Char('>'));
    if (close < 0) return;
    OnDblClickKMemo(after.left(close));
}

void TMsgHolder::SaveMemos() {
    if (!AutoSalvare->Checked() || MsgMemo->toPlainText().isEmpty()) return;
    const QString folder = rtl::ProgramFilePath(QStringLiteral("Mesaje"));
    if (!QDir().mkpath(folder)) {
        QString shown = QDir::toNativeSeparators(folder);
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        ui::MultiLangMsgDlg(rtl::Format(MLCtrl32().Text(u"mlNuPotCreaDirectorulS"), shown), QString(),
                            ui::DialogKind::Information, ui::TextAlignment::Center, ui::DialogButton::Ok,
                            ui::DialogButton::Ok);
        return;
    }
    QString stamp = PDate->Caption();
    stamp.remove(QLatin1Char('/')).remove(QLatin1Char('.'));
    stamp.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString file = QDir(folder).filePath(QStringLiteral("M") + stamp + QStringLiteral(".txt"));
    if (!WriteText(file, MsgMemo->toPlainText())) return;
    LastSaved() = file;
    if (!KMemo->toPlainText().isEmpty()) WriteText(file + QLatin1Char('K'), KMemo->toPlainText());
    if (!PMemo->toPlainText().isEmpty()) WriteText(file + QLatin1Char('P'), PMemo->toPlainText());
}

void TMsgHolder::DoShow() {
    TQormTitleForm::DoShow();
    MsgHolderShown = true;
}

void TMsgHolder::DoClose(TCloseAction& action) {
    TQormTitleForm::DoClose(action);
    OnDblClickKMemo = {};
    MsgHolderOptions.UseMsgHolder = false;
    GetPermanentOptions();
    ui::TraceLog::Instance().SetActive(false);
    SaveMemos();
    MsgHolderShown = false;
}

void TMsgHolder::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) return;
    if (event->key() == Qt::Key_F4) {
        FindText();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        FindNextText();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Search->hasFocus()) {
        FindText();
        return;
    }
    TQormTitleForm::keyPressEvent(event);
}

bool TMsgHolder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == KMemo || watched == KMemo->viewport()) {
            KMemoDblClick();
            return true;
        }
        if (watched == MsgMemo || watched == MsgMemo->viewport() || watched == PMemo || watched == PMemo->viewport()) {
            auto* memo = watched == MsgMemo || watched == MsgMemo->viewport() ? MsgMemo : PMemo;
            memo->selectAll();
            QApplication::clipboard()->setText(memo->toPlainText());
            return true;
        }
        if (watched == PStart) MoreTransparent();
    } else if (event->type() == QEvent::MouseButtonPress && watched == PDate) {
        MoreTransparent();
    }
    return TQormTitleForm::eventFilter(watched, event);
}

bool MsgHolderActive() {
    return Holder() && Active();
}

TMsgHolder* MsgHolder() {
    return Holder();
}

void CreateMsgHolder(const TOnDblClickKMemo& handler) {
    if (MsgHolderActive()) return;
    QPointer<QWidget> activeBefore = QApplication::activeWindow();
    if (Holder()) delete Holder().data();
    auto* holder = new TMsgHolder(nullptr);
    Holder() = holder;
    Active() = true;
    holder->OnDblClickKMemo = handler ? handler : KMemoHandler();
    holder->SkipHolder = ActionRecorder.On;
    holder->SetPermanentOptions();
    MsgHolderOptions.UseMsgHolder = true;
    holder->PDate->SetCaption(rtl::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), QDateTime::currentDateTime()));
    holder->SetAlphaBlendValue(MsgHolderOptions.Transparency);
    if (TestMode)
        holder->setGeometry(55, 825, 600, 180);
    else
        holder->setGeometry(MsgHolderOptions.Left, MsgHolderOptions.Top, std::max(MsgHolderOptions.Width, 300),
                            std::max(MsgHolderOptions.Height, 100));
    ui::TraceLog& log = ui::TraceLog::Instance();
    log.SetSkipHolder(holder->SkipHolder);
    InstallHooks(holder);
    log.SetActive(true);
    holder->show();
    if (activeBefore && activeBefore->isVisible() && activeBefore->isEnabled()) activeBefore->activateWindow();
}

void ReloadMsgHolder() {
    TOnDblClickKMemo kept;
    if (MsgHolderActive()) {
        TMsgHolder* holder = Holder();
        Active() = false;
        kept = holder->OnDblClickKMemo;
        MsgHolderOptions.Left = holder->x();
        holder->close();
        delete holder;
    }
    CreateMsgHolder(kept);
    const QString file = LastSaved();
    if (file.isEmpty() || !Holder()) return;
    TMsgHolder* holder = Holder();
    holder->setGeometry(MsgHolderOptions.Left, MsgHolderOptions.Top, MsgHolderOptions.Width, MsgHolderOptions.Height);
    holder->MsgMemo->setPlainText(ReadText(file));
    holder->MsgMemo->moveCursor(QTextCursor::End);
    if (QFile::exists(file + QLatin1Char('K'))) holder->KMemo->setPlainText(ReadText(file + QLatin1Char('K')));
    if (QFile::exists(file + QLatin1Char('P'))) holder->PMemo->setPlainText(ReadText(file + QLatin1Char('P')));
    holder->raise();
}

void SetKMemoHandler(const TOnDblClickKMemo& handler) {
    KMemoHandler() = handler;
}

void ClearKMemoHandler() {
    if (Holder()) Holder()->OnDblClickKMemo = {};
}

}  // namespace qox::forms
