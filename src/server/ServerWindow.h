// The server window: state panel with START/STOP, the two mail limits, the database dialect,
// the remote test and the log memo. START and STOP go through WebServerControl; every log line
// of the server is added to the memo in the main thread.
#pragma once

#include "server/WebServerControl.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QFrame;

namespace qox::server {

class TEMain : public QWidget {
    Q_OBJECT
public:
    explicit TEMain(QWidget* parent = nullptr);
    ~TEMain() override;

    bool ServerActiv() const { return FServerActiv; }
    void SetServerActiv(bool value);
    void AddLogLine(const QString& line);
    void BTestRemoteClick();

    // The plain message box of the window (replaced by tests).
    std::function<void(const QString&)> ShowMessage;
    // What the window shows, for tests.
    QString StateText() const;
    QString ParamText() const;
    QString StartCaption() const;
    QString LogText() const;
    bool PostgresShown() const;
    bool OracleShown() const;
    void SetRemoteText(const QString& text);
    WebServerControl& Control() { return control_; }

private:
    void QormMainWndShow();
    void ApplySettingsView();
    void showEvent(QShowEvent* event) override;

    bool FServerActiv = false;
    bool shown_ = false;
    WebServerControl control_;
    QFrame* StatePanel;
    QLabel* StateLabel;
    QPushButton* BStart;
    QToolButton* BDebugMode;
    QPlainTextEdit* PARAM;
    QLabel* iOracle;
    QLabel* iPostGre;
    QLineEdit* ERemote;
    QPushButton* BTestRemote;
    QPlainTextEdit* MEMO1;
};

}  // namespace qox::server
