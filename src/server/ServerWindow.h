// The server window, a main window of the suite (`TQormMainWnd`, service kind): its painted title
// band with the logo and the system buttons, then the state panel with START/STOP, the two mail
// limits and the database dialect, the remote test and the log memo. START and STOP go through
// WebServerControl and clear the interactive flag (the server shows no progress or message
// window); every log line of the server is added to the memo in the main thread.
#pragma once

#include "framework/ui/MainWnd.h"
#include "server/WebServerControl.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qox::forms {
class TQormNiceButton;
class TQormNiceSpeedButton;
class TQormPaintedPanel;
}  // namespace qox::forms

namespace qox::server {

class TEMain : public forms::TQormMainWnd {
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
    forms::TQormPaintedPanel* StatePanelControl() const { return StatePanel; }

private:
    void QormMainWndShow();
    void ApplySettingsView();
    void SetStateColor(bool active);
    void showEvent(QShowEvent* event) override;

    bool FServerActiv = false;
    bool shown_ = false;
    WebServerControl control_;
    forms::TQormPaintedPanel* StatePanel;
    QLabel* StateLabel;
    forms::TQormNiceButton* BStart;
    forms::TQormNiceSpeedButton* BDebugMode;
    QPlainTextEdit* PARAM;
    QLabel* iOracle;
    QLabel* iPostGre;
    forms::TQormPaintedPanel* PRemote;
    QLineEdit* ERemote;
    forms::TQormNiceButton* BTestRemote;
    QPlainTextEdit* MEMO1;
};

}  // namespace qox::server
