#include "server/ServerWindow.h"

#include "framework/db/SqlDialect.h"
#include "framework/session/MarkerFiles.h"
#include "framework/ui/Designs.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/NiceSpeedButton.h"
#include "framework/ui/Panels.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Fonts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/RemoteTest.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/Startup.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace qox::server {

using namespace gui;
using forms::TQormModuleKind;

namespace {

// The server has no log-on: its window loads the appearance designs when it is made.
TQormModuleKind PrepareDesigns() {
    InstallFontSubstitutes();
    forms::CodProgram = 13;
    forms::ProgramKind = 13;
    forms::ImageSource().InitNewDesign(TQormModuleKind::mService, true);
    return TQormModuleKind::mService;
}

QLabel* MakeLabel(const QString& text, QWidget* parent, TColor color, bool bold) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    SetFontColor(label, color);
    return label;
}

}  // namespace

TEMain::TEMain(QWidget* parent) : forms::TQormMainWnd(parent, PrepareDesigns()) {
    setObjectName(QStringLiteral("EMain"));
    setWindowTitle(QStringLiteral("QoxWebServer"));
    resize(793, 552);
    ApplyDesign(false);

    StatePanel = new forms::TQormPaintedPanel(this);
    StatePanel->setObjectName(QStringLiteral("StatePanel"));
    StatePanel->ShowCaption = false;
    StatePanel->resize(width(), 79);
    SetAlign(StatePanel, TAlign::alTop);
    SetStateColor(false);
    BStart = new forms::TQormNiceButton(StatePanel);
    BStart->setObjectName(QStringLiteral("BStart"));
    BStart->SetCaption(QStringLiteral("START"));
    SetBounds(BStart, 12, 22, 110, 34);
    BDebugMode = new forms::TQormNiceSpeedButton(StatePanel);
    BDebugMode->setObjectName(QStringLiteral("BDebugMode"));
    BDebugMode->setText(QStringLiteral("Debug"));
    BDebugMode->setToolTip(QStringLiteral("Liste DebugMODE "));
    BDebugMode->GroupIndex = 1;
    BDebugMode->AllowAllUp = true;
    SetBounds(BDebugMode, 130, 28, 56, 22);
    BDebugMode->setVisible(false);
    PARAM = new QPlainTextEdit(StatePanel);
    PARAM->setObjectName(QStringLiteral("PARAM"));
    PARAM->setReadOnly(true);
    PARAM->setFrameShape(QFrame::NoFrame);
    PARAM->setFocusPolicy(Qt::NoFocus);
    SetBounds(PARAM, 194, 16, 160, 46);
    StateLabel = MakeLabel(QStringLiteral("WebServer : inactive..."), StatePanel, clWhite, true);
    StateLabel->setObjectName(QStringLiteral("StateLabel"));
    SetBounds(StateLabel, 366, 28, 260, 22);
    SetAnchors(StateLabel, akLeft | akTop | akRight);
    iOracle = MakeLabel(QStringLiteral("Oracle"), StatePanel, clWhite, true);
    SetBounds(iOracle, 634, 16, 90, 20);
    SetAnchors(iOracle, akTop | akRight);
    iPostGre = MakeLabel(QStringLiteral("PostgreSQL"), StatePanel, clWhite, true);
    SetBounds(iPostGre, 634, 42, 90, 20);
    SetAnchors(iPostGre, akTop | akRight);

    PRemote = new forms::TQormPaintedPanel(this);
    PRemote->setObjectName(QStringLiteral("PRemote"));
    PRemote->ShowCaption = false;
    PRemote->setGeometry(0, 80, width(), 44);
    SetParentColor(PRemote, false);
    PRemote->SetColor(forms::DesignObjs(Kind()).BaraColor);
    SetAlign(PRemote, TAlign::alTop);
    QLabel* remote = MakeLabel(QStringLiteral("Test WebServer remote (IP:port):"), PRemote,
                               forms::DesignObjs(Kind()).BaraMenuFontColor, false);
    SetBounds(remote, 12, 12, 210, 20);
    ERemote = new QLineEdit(PRemote);
    ERemote->setObjectName(QStringLiteral("ERemote"));
    ERemote->setPlaceholderText(QStringLiteral("192.168.1.10:8085"));
    // The right end of the row is left to the theme selector.
    SetBounds(ERemote, 226, 9, width() - 226 - 330, 26);
    SetAnchors(ERemote, akLeft | akTop | akRight);
    BTestRemote = new forms::TQormNiceButton(PRemote);
    BTestRemote->setObjectName(QStringLiteral("BTestRemote"));
    BTestRemote->SetCaption(QStringLiteral("Test"));
    SetBounds(BTestRemote, width() - 320, 6, 110, 32);
    SetAnchors(BTestRemote, akTop | akRight);

    MEMO1 = new QPlainTextEdit(this);
    MEMO1->setObjectName(QStringLiteral("MEMO1"));
    MEMO1->setReadOnly(true);
    MEMO1->setFocusPolicy(Qt::NoFocus);
    MEMO1->setFrameShape(QFrame::NoFrame);
    MEMO1->setStyleSheet(QStringLiteral("color: silver; background-color: #202020;"));
    SetAlign(MEMO1, TAlign::alClient);

    BStart->OnClick = [this](QObject*) { SetServerActiv(!ServerActiv()); };
    BDebugMode->OnClick = [this](QObject*) { ListeDebugMode = BDebugMode->Down(); };
    BTestRemote->OnClick = [this](QObject*) { BTestRemoteClick(); };
    SetLogSink([this](const QString& line) { AddLogLine(line); });
    ShowMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
}

QString TEMain::StateText() const {
    return StateLabel->text();
}
QString TEMain::ParamText() const {
    return PARAM->toPlainText();
}
QString TEMain::StartCaption() const {
    return BStart->text();
}
QString TEMain::LogText() const {
    return MEMO1->toPlainText();
}
bool TEMain::PostgresShown() const {
    return !iPostGre->isHidden();
}
bool TEMain::OracleShown() const {
    return !iOracle->isHidden();
}
void TEMain::SetRemoteText(const QString& text) {
    ERemote->setText(text);
}

TEMain::~TEMain() {
    control_.Stop();
    SetLogSink({});
}

void TEMain::SetStateColor(bool active) {
    const TColor color = active ? RGB(60, 196, 100) : RGB(255, 0, 0);
    StatePanel->SetColor(color);
    for (auto* button : StatePanel->findChildren<forms::TQormNiceButton*>()) button->SetColor(color);
}

void TEMain::AddLogLine(const QString& line) {
    MEMO1->appendPlainText(line);
}

void TEMain::showEvent(QShowEvent* event) {
    forms::TQormMainWnd::showEvent(event);
    if (!shown_) {
        shown_ = true;
        QormMainWndShow();
        // QOX_SCREENSHOT=FILE: the window saves its picture there once shown and closes
        // (scripts/window-screenshot.sh renders the README's picture this way).
        const QString file = qEnvironmentVariable("QOX_SCREENSHOT");
        if (!file.isEmpty()) {
            QTimer::singleShot(300, this, [this, file] {
                AddLogLine(QStringLiteral("[%1]  Server pornit pe portul 8085").arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
                grab().save(file);
                close();
            });
        }
    }
}

void TEMain::QormMainWndShow() {
    const bool configured = QFile::exists(rtl::ProgramFilePath(QStringLiteral("QoxWebServer.ini")));
    CitesteSetari();
    if (configured) ApplySettingsView();  // without the file both pictures stay
    DebugModeServer = session::MarkerFileExists(QStringLiteral("DebugMode.dat"), false);
    BDebugMode->setVisible(DebugModeServer);
}

void TEMain::ApplySettingsView() {
    iPostGre->setVisible(db::IsPostgreSQL);
    iOracle->setVisible(!db::IsPostgreSQL);
    PARAM->setPlainText(QStringLiteral("DelaySendMail=%1\nMaxNumarMail =%2")
                            .arg(GetDelaySendMail())
                            .arg(GetMaxNumarMail()));
}

void TEMain::SetServerActiv(bool value) {
    EnterUnattendedMode();
    forms::InteractiveUI = false;
    FServerActiv = value;
    if (value) {
        try {
            const QString port = control_.Start();
            if (QFile::exists(rtl::ProgramFilePath(QStringLiteral("QoxWebServer.ini"))))
                ApplySettingsView();
            BStart->SetCaption(QStringLiteral("STOP"));
            SetStateColor(true);
            StateLabel->setText(QStringLiteral("WebServer v") + ProgramVersionText() +
                                QStringLiteral(": active on port ") + port);
        } catch (const Error& e) {
            ShowMessage(e.message());
            control_.Stop();
            FServerActiv = false;
        }
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    control_.Stop();
    BStart->SetCaption(QStringLiteral("START"));
    SetStateColor(false);
    StateLabel->setText(QStringLiteral("WebServer v") + ProgramVersionText() +
                        QStringLiteral(": inactive..."));
    QApplication::restoreOverrideCursor();
}

void TEMain::BTestRemoteClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RemoteTestResult result = RunRemoteTest(ERemote->text());
    QApplication::restoreOverrideCursor();
    AddLogLine(result.logLine);
    ShowMessage(result.ok ? result.message : QStringLiteral("Atentie: ") + result.message);
}

}  // namespace qox::server
