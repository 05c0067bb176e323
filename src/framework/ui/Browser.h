// The suite's web page control (`TWebBrowserXE7`) and its modal window (`ShowModalBrowser`).
// Pages are shown by Qt WebEngine when the program has it and it can start here; otherwise the
// control shows the address and offers to open it in the system's browser. Only http and https
// pages and files inside the program's folder are opened; the control keeps its page when its
// window is created again.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "framework/ui/TitleForm.h"
#include "platform/gui/Controls.h"

class QWebEngineView;

namespace qox::forms {

// Whether pages can be shown inside the program: WebEngine is built in and may start (as the
// system administrator only with its sandbox switched off in the environment).
bool WebEngineAvailable();
// Tests and the settings can forbid the embedded browser.
void SetWebEngineAllowed(bool allowed);
// Opens an address in the system's browser; tests replace it.
std::function<bool(const QUrl& url)>& SystemBrowserHook();
// http and https, or a file inside the program's folder.
bool IsAllowedPage(const QUrl& url);

class TWebBrowserXE7 : public QWidget {
    Q_OBJECT
public:
    explicit TWebBrowserXE7(QWidget* owner = nullptr);
    ~TWebBrowserXE7() override;

    // Starts loading; raises "Adresa nu poate fi deschisa: ..." for an address that is not allowed.
    void Navigate(const QString& address);
    // 0 uninitialized, 1 loading, 3 interactive, 4 complete.
    int ReadyState() const { return readyState_; }
    QString LocationURL() const;
    QString LastUrl() const { return FLastUrl; }
    // The page shown inside the program (false: the fallback with the system browser's button).
    bool Embedded() const { return view_ != nullptr; }
    // Runs a script in the page; the answer as text (empty without the embedded browser).
    void RunJavaScript(const QString& script, const std::function<void(const QString&)>& done);
    // The window is made again: the control shows the page it showed.
    void RecreateWnd();
    QPushButton* OpenOutside() const { return openOutside_; }

signals:
    void Loaded(bool ok);

private:
    void CreateView();
    void DestroyView();
    QString FLastUrl;
    int readyState_ = 0;
    QWebEngineView* view_ = nullptr;
    QLabel* fallback_ = nullptr;
    QPushButton* openOutside_ = nullptr;
};

class TBrowserFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TBrowserFrm(QWidget* owner = nullptr);
    void InitBrowser();

    bool isActive = false;
    QString URLBuff;
    TWebBrowserXE7* WebBrowser;
    gui::TPanel* PInit;

protected:
    void DoShow() override;
};

// Shows the page modally; afterwards "Browser.html" beside the program is deleted.
void ShowModalBrowser(const QString& caption, const QString& url);
// Told of the window just before it is shown (tests close it).
std::function<void(TBrowserFrm& form)>& BrowserFormHook();

}  // namespace qox::forms
