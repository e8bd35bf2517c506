#pragma once
// The state behind WindowsWebView.qml: decides whether the address may be
// opened and with which headers, obtains the shared environment, and holds
// what the view shows: a spinner (Loading), the page (Ready) or an error text
// with its buttons (Failed). It never retries by itself.
#include "shared/web_view/windows_web_view.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lk {

class WindowsWebViewState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputChanged)
  Q_PROPERTY(QVariantMap headers READ headers WRITE setHeaders NOTIFY inputChanged)
  Q_PROPERTY(Status status READ status NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool runtimeMissing READ runtimeMissing NOTIFY changed)
  Q_PROPERTY(bool offersBrowser READ offersBrowser NOTIFY changed)
  Q_PROPERTY(bool carriesAccountHeaders READ carriesAccountHeaders NOTIFY changed)
  Q_PROPERTY(QObject* profile READ profile NOTIFY changed)
  Q_PROPERTY(QUrl loadUrl READ loadUrl NOTIFY changed)

 public:
  enum class Status { Loading, Ready, Failed };
  Q_ENUM(Status)

  explicit WindowsWebViewState(QObject* parent = nullptr);
  ~WindowsWebViewState() override;

  QString url() const { return url_; }
  void setUrl(const QString& url);
  QVariantMap headers() const { return headers_; }
  void setHeaders(const QVariantMap& headers);

  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  bool runtimeMissing() const { return runtimeMissing_; }
  bool offersBrowser() const { return opening_.offersBrowser; }
  QObject* profile() const;
  QUrl loadUrl() const { return status_ == Status::Ready ? opening_.url : QUrl(); }
  bool carriesAccountHeaders() const { return opening_.carriesAccountHeaders; }

  // Opens the address (once, when the view is complete).
  Q_INVOKABLE void start();
  // The engine view could not be created.
  Q_INVOKABLE void creationFailed();
  // The navigation policy, for every navigation of every frame.
  Q_INVOKABLE bool allowsNavigation(const QUrl& target) const;
  // Load progress from the engine, 0 to 100.
  Q_INVOKABLE void reportProgress(int progress);
  Q_INVOKABLE void openInBrowser() const;
  Q_INVOKABLE void openRuntimeDownload() const;

 Q_SIGNALS:
  void inputChanged();
  void changed();
  void progress(int value);

 private:
  static QCoro::Task<void> open(QPointer<WindowsWebViewState> state);
  // The environment came (null profile: the engine is missing).
  void onEnvironment(QObject* profile, bool failed);
  void fail(bool runtimeMissing);

  QString url_;
  QVariantMap headers_;
  WindowsWebView::Opening opening_;
  Status status_ = Status::Loading;
  QString errorText_;
  bool runtimeMissing_ = false;
  bool started_ = false;
  quint64 grantId_ = 0;  // the account-header grant of the first load, if any
  QPointer<QObject> profile_;
};

}  // namespace lk
