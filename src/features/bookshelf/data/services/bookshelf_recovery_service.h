#pragma once
// Before a bookshelf reloads after a network failure, repeats, best effort,
// the start-up steps a failed first start may have missed: the version-limit
// check, the token check, the global configuration fetch (unless the page
// saves the records itself), then the reload, then an analytics retry when
// analytics may run. The steps run one after another; a failing step is
// ignored and the next one runs. Only the reload's failure reaches the caller
// (and then the analytics step does not run). Keeps no state.
#include <QCoroTask>

#include <functional>

namespace lk {

class BookshelfRecoveryService {
 public:
  using Step = std::function<QCoro::Task<void>()>;

  struct Steps {
    Step checkVersionLimit;
    Step checkToken;
    Step fetchGlobalConfig;
    std::function<QCoro::Task<bool>()> analyticsAllowed;
    Step retryAnalytics;
  };

  // The app's steps over the shared API client and the process's services.
  BookshelfRecoveryService();
  explicit BookshelfRecoveryService(Steps steps);

  // The service must outlive the call.
  QCoro::Task<void> recover(Step reload, bool pageSavesGlobalConfig = false) const;

  static Steps appSteps();
  // True at once when the app is not restricted and the service allowed
  // analytics before consent; otherwise when the user agreed to the privacy
  // terms; otherwise whether a valid token is stored.
  static QCoro::Task<bool> analyticsAllowed();

 private:
  static QCoro::Task<void> attempt(const Step& step);
  QCoro::Task<void> retryAnalyticsIfAllowed() const;

  Steps steps_;
};

}  // namespace lk
