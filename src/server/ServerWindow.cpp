#include "server/ServerWindow.h"

#include "framework/db/SqlDialect.h"
#include "framework/session/MarkerFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/RemoteTest.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/Startup.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qox::server {

namespace {
void setPanelColour(QFrame* panel, const QString& colour) {
    panel->setStyleSheet(QStringLiteral("QFrame#StatePanel { background-color: %1; }").arg(colour));
}
}  // namespace

TEMain::TEMain(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("QoxWebServer"));
    resize(793, 552);
    setStyleSheet(
        QStringLiteral("TEMain, QWidget#Client { background-color: #404040; } "
                       "QLabel { color: white; } QFont { font-family: 'Segoe UI'; }"));
    auto* layout = new QVBoxLayout(this);
    StatePanel = new QFrame(this);
    StatePanel->setObjectName(QStringLiteral("StatePanel"));
    StatePanel->setFixedHeight(39 + 40);
    auto* state = new QHBoxLayout(StatePanel);
    BStart = new QPushButton(QStringLiteral("START"), StatePanel);
    BDebugMode = new QToolButton(StatePanel);
    BDebugMode->setText(QStringLiteral("Debug"));
    BDebugMode->setToolTip(QStringLiteral("Liste DebugMODE "));
    BDebugMode->setCheckable(true);
    BDebugMode->setVisible(false);
    PARAM = new QPlainTextEdit(StatePanel);
    PARAM->setReadOnly(true);
    PARAM->setFixedWidth(160);
    PARAM->setFrameShape(QFrame::NoFrame);
    StateLabel = new QLabel(QStringLiteral("WebServer : inactive..."), StatePanel);
    QFont bold = StateLabel->font();
    bold.setBold(true);
    StateLabel->setFont(bold);
    iOracle = new QLabel(QStringLiteral("Oracle"), StatePanel);
    iPostGre = new QLabel(QStringLiteral("PostgreSQL"), StatePanel);
    state->addWidget(BStart);
    state->addWidget(BDebugMode);
    state->addWidget(PARAM);
    state->addWidget(StateLabel, 1);
    state->addWidget(iOracle);
    state->addWidget(iPostGre);
    setPanelColour(StatePanel, QStringLiteral("rgb(255,0,0)"));
    layout->addWidget(StatePanel);

    auto* test = new QHBoxLayout;
    test->addWidget(new QLabel(QStringLiteral("Test WebServer remote (IP:port):"), this));
    ERemote = new QLineEdit(this);
    ERemote->setPlaceholderText(QStringLiteral("192.168.1.10:8085"));
    test->addWidget(ERemote, 1);
    BTestRemote = new QPushButton(QStringLiteral("Test"), this);
    BTestRemote->setStyleSheet(QStringLiteral("color: lime;"));
    test->addWidget(BTestRemote);
    layout->addLayout(test);

    MEMO1 = new QPlainTextEdit(this);
    MEMO1->setReadOnly(true);
    MEMO1->setFocusPolicy(Qt::NoFocus);
    MEMO1->setStyleSheet(QStringLiteral("color: silver; background-color: #202020;"));
    layout->addWidget(MEMO1, 1);

    connect(BStart, &QPushButton::clicked, this, [this] { SetServerActiv(!ServerActiv()); });
    connect(BDebugMode, &QToolButton::toggled, this, [](bool down) { ListeDebugMode = down; });
    connect(BTestRemote, &QPushButton::clicked, this, [this] { BTestRemoteClick(); });
    SetLogSink([this](const QString& line) { AddLogLine(line); });
    ShowMessage = [this](const QString& text) {
        QMessageBox::information(this, windowTitle(), text);
    };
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

void TEMain::AddLogLine(const QString& line) {
    MEMO1->appendPlainText(line);
}

void TEMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        QormMainWndShow();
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
    FServerActiv = value;
    if (value) {
        try {
            const QString port = control_.Start();
            if (QFile::exists(rtl::ProgramFilePath(QStringLiteral("QoxWebServer.ini"))))
                ApplySettingsView();
            BStart->setText(QStringLiteral("STOP"));
            setPanelColour(StatePanel, QStringLiteral("rgb(60,196,100)"));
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
    BStart->setText(QStringLiteral("START"));
    setPanelColour(StatePanel, QStringLiteral("rgb(255,0,0)"));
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
