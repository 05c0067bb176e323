#include "framework/ui/Browser.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QVBoxLayout>
#include <unistd.h>

#include "framework/ui/NiceButton.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"

#ifdef QOX_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

bool& Allowed() {
    static bool allowed = !qEnvironmentVariableIsSet("QOX_NO_WEBENGINE");
    return allowed;
}

QUrl ToUrl(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address, rtl::ProgramFolder(), QUrl::AssumeLocalFile);
    return url;
}

#ifdef QOX_HAVE_WEBENGINE
// Links inside a page obey the same rule as the addresses the program opens.
class GuardedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return IsAllowedPage(url); }
};
#endif

}  // namespace

bool WebEngineAvailable() {
#ifdef QOX_HAVE_WEBENGINE
    if (!Allowed()) return false;
    // Chromium refuses to run its sandbox for the administrator and ends the whole process.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
        !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox")))
        return false;
    return true;
#else
    return false;
#endif
}

void SetWebEngineAllowed(bool allowed) {
    Allowed() = allowed;
}

std::function<bool(const QUrl&)>& SystemBrowserHook() {
    static std::function<bool(const QUrl&)> hook = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return hook;
}

bool IsAllowedPage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    if (scheme == QLatin1String("about") && url.path() == QLatin1String("blank")) return true;
    if (scheme != QLatin1String("file")) return false;
    const QString folder = QDir(rtl::ProgramFolder()).canonicalPath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !file.isEmpty() && !folder.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

TWebBrowserXE7::TWebBrowserXE7(QWidget* owner) : QWidget(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateView();
}

TWebBrowserXE7::~TWebBrowserXE7() {
    DestroyView();
}

void TWebBrowserXE7::CreateView() {
#ifdef QOX_HAVE_WEBENGINE
    if (WebEngineAvailable()) {
        view_ = new QWebEngineView(this);
        view_->setPage(new GuardedPage(view_));
        layout()->addWidget(view_);
        connect(view_, &QWebEngineView::loadStarted, this, [this] { readyState_ = 1; });
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
            readyState_ = 4;
            emit Loaded(ok);
        });
        return;
    }
#endif
    fallback_ = new QLabel(this);
    fallback_->setObjectName(QStringLiteral("PaginaExterna"));
    fallback_->setWordWrap(true);
    fallback_->setAlignment(Qt::AlignCenter);
    openOutside_ = new QPushButton(QStringLiteral("Deschide pagina in browserul sistemului"), this);
    openOutside_->setObjectName(QStringLiteral("BDeschideExtern"));
    layout()->addWidget(fallback_);
    layout()->addWidget(openOutside_);
    connect(openOutside_, &QPushButton::clicked, this, [this] {
        if (!FLastUrl.isEmpty() && SystemBrowserHook()) SystemBrowserHook()(ToUrl(FLastUrl));
    });
}

void TWebBrowserXE7::DestroyView() {
    if (view_) FLastUrl = LocationURL();
    delete view_;
    view_ = nullptr;
    delete fallback_;
    fallback_ = nullptr;
    delete openOutside_;
    openOutside_ = nullptr;
    readyState_ = 0;
}

void TWebBrowserXE7::RecreateWnd() {
    DestroyView();
    CreateView();
    if (!FLastUrl.isEmpty()) Navigate(FLastUrl);
}

void TWebBrowserXE7::Navigate(const QString& address) {
    const QUrl url = ToUrl(address);
    if (!address.isEmpty() && !IsAllowedPage(url))
        throw Error(QStringLiteral("Adresa nu poate fi deschisa: ") + address);
    FLastUrl = address;
#ifdef QOX_HAVE_WEBENGINE
    if (view_) {
        readyState_ = 1;
        view_->setUrl(address.isEmpty() ? QUrl(QStringLiteral("about:blank")) : url);
        return;
    }
#endif
    fallback_->setText(QStringLiteral("Pagina nu poate fi afisata in program:#%1").arg(address).replace(QLatin1Char('#'), QLatin1Char('\n')));
    openOutside_->setEnabled(!address.isEmpty());
    readyState_ = 4;
}

QString TWebBrowserXE7::LocationURL() const {
#ifdef QOX_HAVE_WEBENGINE
    if (view_) return view_->url().toString();
#endif
    return FLastUrl;
}

void TWebBrowserXE7::RunJavaScript(const QString& script, const std::function<void(const QString&)>& done) {
#ifdef QOX_HAVE_WEBENGINE
    if (view_) {
        view_->page()->runJavaScript(script, [done](const QVariant& v) { done(v.toString()); });
        return;
    }
#endif
    Q_UNUSED(script);
    done(QString());
}

TBrowserFrm::TBrowserFrm(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("BrowserFrm"));
    SetCaption(QStringLiteral("ModalBrowser"));
    resize(900, 650);
    PInit = new TPanel(this);
    PInit->setObjectName(QStringLiteral("PInit"));
    PInit->SetCaption(QStringLiteral("Asteapta!   Initializare Microsoft Edge..."));
    PInit->resize(PInit->width(), 30);
    SetAlign(PInit, TAlign::alTop);
    WebBrowser = new TWebBrowserXE7(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    SetAlign(WebBrowser, TAlign::alClient);
}

void TBrowserFrm::DoShow() {
    TQormTitleForm::DoShow();
    if (isActive) return;
    isActive = true;
    InitBrowser();
}

void TBrowserFrm::InitBrowser() {
    try {
        WebBrowser->Navigate(URLBuff);
        PInit->hide();
    } catch (const std::exception& e) {
        PInit->SetCaption(MessageOf(e));
        SetFontColor(PInit, clRed);
    }
}

std::function<void(TBrowserFrm&)>& BrowserFormHook() {
    static std::function<void(TBrowserFrm&)> hook;
    return hook;
}

void ShowModalBrowser(const QString& caption, const QString& url) {
    try {
        TBrowserFrm form(ApplicationMainForm() && ApplicationMainForm()->isVisible() ? ApplicationMainForm() : nullptr);
        form.URLBuff = url;
        form.SetCaption(caption);
        if (BrowserFormHook()) BrowserFormHook()(form);
        form.ShowModal();
    } catch (...) {
        QFile::remove(rtl::ProgramFilePath(QStringLiteral("Browser.html")));
        throw;
    }
    QFile::remove(rtl::ProgramFilePath(QStringLiteral("Browser.html")));
}

}  // namespace qox::forms
