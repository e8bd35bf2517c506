#include "shared/web_view/windows_web_view_state.h"

#include "core/utils/link_navigator.h"
#include "platform/log/log_redaction.h"
#include "shared/web_view/web_view_environment.h"

#include <QLoggingCategory>

namespace lk {

Q_LOGGING_CATEGORY(lcWebView, "lk.webview")

QCoro::Task<void> WindowsWebViewState::open(QPointer<WindowsWebViewState> state) {
  QObject* profile = nullptr;
  bool failed = false;
  try {
    profile = co_await WebViewEnvironment::obtain();
  } catch (const std::exception& error) {
    qCWarning(lcWebView) << "web view environment not created:" << error.what();
    failed = true;
  }
  // The view may have gone meanwhile: then nothing more happens.
  if (state) state->onEnvironment(profile, failed);
}

WindowsWebViewState::WindowsWebViewState(QObject* parent) : QObject(parent) {}

WindowsWebViewState::~WindowsWebViewState() {
  // A grant the page's first request has not used yet must not outlive the view.
  WebViewEnvironment::withdrawGrant(grantId_);
}

QObject* WindowsWebViewState::profile() const { return status_ == Status::Ready ? profile_.data() : nullptr; }

void WindowsWebViewState::setUrl(const QString& url) {
  if (url_ == url || started_) return;
  url_ = url;
  Q_EMIT inputChanged();
}

void WindowsWebViewState::setHeaders(const QVariantMap& headers) {
  if (headers_ == headers || started_) return;
  headers_ = headers;
  Q_EMIT inputChanged();
}

void WindowsWebViewState::start() {
  if (started_) return;
  started_ = true;
  opening_ = WindowsWebView::plan(url_, headers_);
  Q_EMIT changed();
  if (opening_.refused) {
    qCInfo(lcWebView).noquote() << "address refused:" << urlForLog(opening_.url);
    fail(false);
    return;
  }
  open(QPointer<WindowsWebViewState>(this));
}

void WindowsWebViewState::onEnvironment(QObject* profile, bool failed) {
  if (failed) {
    fail(false);
    return;
  }
  if (profile == nullptr) {
    fail(true);
    return;
  }
  profile_ = profile;
  if (opening_.carriesAccountHeaders) grantId_ = WebViewEnvironment::grantFirstLoadHeaders(opening_.url, opening_.headers);
  status_ = Status::Ready;
  Q_EMIT changed();
}

void WindowsWebViewState::creationFailed() {
  WebViewEnvironment::withdrawGrant(grantId_);
  grantId_ = 0;
  qCWarning(lcWebView) << "the web engine view could not be created";
  fail(false);
}

void WindowsWebViewState::fail(bool runtimeMissing) {
  runtimeMissing_ = runtimeMissing;
  errorText_ = runtimeMissing ? WindowsWebView::runtimeMissingText() : WindowsWebView::failureText();
  status_ = Status::Failed;
  Q_EMIT progress(100);
  Q_EMIT changed();
}

bool WindowsWebViewState::allowsNavigation(const QUrl& target) const {
  const bool allowed = WindowsWebView::allowsNavigation(target, opening_.carriesAccountHeaders);
  if (!allowed) qCInfo(lcWebView).noquote() << "navigation cancelled:" << urlForLog(target);
  return allowed;
}

void WindowsWebViewState::reportProgress(int value) { Q_EMIT progress(qBound(0, value, 100)); }

void WindowsWebViewState::openInBrowser() const {
  if (opening_.offersBrowser) LinkNavigator::openInBrowserOrSay(url_);
}

void WindowsWebViewState::openRuntimeDownload() const {
  LinkNavigator::openInBrowserOrSay(WindowsWebView::runtimeDownloadUrl());
}

}  // namespace lk
