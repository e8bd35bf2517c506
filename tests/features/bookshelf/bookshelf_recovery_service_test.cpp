// The best-effort rerun of the start-up checks before a bookshelf reloads.
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <stdexcept>

#include "core/services/privacy_consent_service.h"
#include "core/services/version_limit_service.h"
#include "core/storage/token_storage_service.h"
#include "features/bookshelf/data/services/bookshelf_recovery_service.h"
#include "tests/features/bookshelf/app_services_fixture.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using Step = BookshelfRecoveryService::Step;

QCoro::Task<void> later() {
  QTimer timer;
  timer.start(1);
  co_await timer;
}

// A step that notes its name, waits, and then fails as told.
enum class RecoveryStepOutcome { succeeds, throwsAtOnce, failsLater };

QCoro::Task<void> recorded(QStringList* log, QString name, RecoveryStepOutcome outcome) {
  log->append(name);
  if (outcome == RecoveryStepOutcome::throwsAtOnce) throw std::runtime_error("step failed at once");
  co_await later();
  if (outcome == RecoveryStepOutcome::failsLater) throw std::runtime_error("step failed later");
}

class RecoveryStepsTest : public ::testing::Test {
 protected:
  BookshelfRecoveryService service(RecoveryStepOutcome outcome, bool analyticsAllowed = true) {
    auto step = [this, outcome](const char* name) -> Step {
      return [this, name, outcome] { return recorded(&log_, QString::fromLatin1(name), outcome); };
    };
    BookshelfRecoveryService::Steps steps;
    steps.checkVersionLimit = step("version limit");
    steps.checkToken = step("token");
    steps.fetchGlobalConfig = step("global config");
    steps.analyticsAllowed = [this, outcome, analyticsAllowed]() -> QCoro::Task<bool> {
      co_await recorded(&log_, QStringLiteral("analytics check"), outcome);
      co_return analyticsAllowed;
    };
    steps.retryAnalytics = step("analytics retry");
    return BookshelfRecoveryService(std::move(steps));
  }

  Step reload(RecoveryStepOutcome outcome = RecoveryStepOutcome::succeeds) {
    return [this, outcome] { return recorded(&log_, QStringLiteral("reload"), outcome); };
  }

  QStringList log_;
};

TEST_F(RecoveryStepsTest, RunsTheStepsInOrderAndSurvivesEachFailing) {
  for (const RecoveryStepOutcome outcome : {RecoveryStepOutcome::succeeds, RecoveryStepOutcome::throwsAtOnce, RecoveryStepOutcome::failsLater}) {
    log_.clear();
    const auto recovery = service(outcome);
    test::await(recovery.recover(reload()));
    const QStringList expected = {"version limit", "token", "global config", "reload", "analytics check"};
    if (outcome == RecoveryStepOutcome::succeeds) {
      EXPECT_EQ(log_, expected + QStringList{"analytics retry"});
    } else {
      EXPECT_EQ(log_, expected) << int(outcome);  // a failed check retries nothing
    }
  }
}

TEST_F(RecoveryStepsTest, APageThatSavesTheRecordsSkipsTheGlobalConfiguration) {
  const auto recovery = service(RecoveryStepOutcome::succeeds);
  test::await(recovery.recover(reload(), /*pageSavesGlobalConfig=*/true));
  EXPECT_EQ(log_, QStringList({"version limit", "token", "reload", "analytics check", "analytics retry"}));
}

TEST_F(RecoveryStepsTest, AFailedReloadReachesTheCallerAndEndsTheRecovery) {
  const auto recovery = service(RecoveryStepOutcome::succeeds);
  EXPECT_THROW(test::await(recovery.recover(reload(RecoveryStepOutcome::failsLater))), std::runtime_error);
  EXPECT_EQ(log_, QStringList({"version limit", "token", "global config", "reload"}));
}

TEST_F(RecoveryStepsTest, AnalyticsIsNotRetriedWhenItMayNotRun) {
  const auto recovery = service(RecoveryStepOutcome::succeeds, /*analyticsAllowed=*/false);
  test::await(recovery.recover(reload()));
  EXPECT_EQ(log_.last(), "analytics check");
}

// The app's own steps against the fake service.
class RecoveryAppStepsTest : public test::AppServicesTest {
 protected:
  // The paths of the requests received so far.
  QStringList paths() const {
    QStringList out;
    for (const auto& request : service_.requests()) out << request.path;
    return out;
  }
};

QCoro::Task<void> noteRequests(QStringList* seen, const test::FakeService* service) {
  for (const auto& request : service->requests()) seen->append(request.path);
  co_return;
}

TEST_F(RecoveryAppStepsTest, AsksTheServiceInOrderBeforeTheReloadAndSurvivesItsFailures) {
  test::await(TokenStorageService::saveToken(QStringLiteral("tok")));
  const QStringList checks = {"/member/app/version/limit", "/v2/user/checkToken", "/user/app/config"};
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "every check fails" : "every check answers");
    service_.clearLog();
    service_.clearFaults();
    if (failing) {
      service_.setFault(checks[0], test::FakeFault::httpStatus(500));
      service_.setFault(checks[1], test::FakeFault::brokenJson());
      service_.setFault(checks[2], test::FakeFault::brokenBody());
    }
    QStringList seenByReload;
    const BookshelfRecoveryService recovery;
    const Step reload = [&seenByReload, this] { return noteRequests(&seenByReload, &service_); };
    test::await(recovery.recover(reload));
    EXPECT_EQ(seenByReload, checks);
    EXPECT_EQ(paths(), checks);
  }
  // The token survived a failed check.
  EXPECT_EQ(test::await(TokenStorageService::getToken()), QStringLiteral("tok"));

  service_.clearLog();
  service_.clearFaults();
  const BookshelfRecoveryService recovery;
  test::await(recovery.recover([] { return later(); }, /*pageSavesGlobalConfig=*/true));
  EXPECT_EQ(paths(), checks.mid(0, 2));
}

TEST_F(RecoveryAppStepsTest, AnalyticsMayRunWithPreInitialisationConsentOrAValidToken) {
  const auto limit = [](bool isLimit, bool preInit) {
    VersionLimitService::resetForTesting();
    ASSERT_FALSE(
        VersionLimitService::apply({{"code", 200}, {"result", {{"isLimit", isLimit}, {"preInit", preInit}}}}) &&
        isLimit);
  };
  limit(false, true);
  EXPECT_TRUE(test::await(BookshelfRecoveryService::analyticsAllowed()));
  limit(true, true);  // restricted: pre-initialisation does not count
  EXPECT_FALSE(test::await(BookshelfRecoveryService::analyticsAllowed()));
  limit(false, false);
  EXPECT_FALSE(test::await(BookshelfRecoveryService::analyticsAllowed()));

  limit(true, false);
  ASSERT_TRUE(PrivacyConsentService::setAgreed());
  EXPECT_TRUE(test::await(BookshelfRecoveryService::analyticsAllowed()));  // consent, even when restricted
  ASSERT_TRUE(credentials_->preferences().remove(QString::fromLatin1(PrivacyConsentService::kAgreedKey)));
  EXPECT_FALSE(test::await(BookshelfRecoveryService::analyticsAllowed()));
  test::await(TokenStorageService::saveToken(QStringLiteral("tok")));
  EXPECT_TRUE(test::await(BookshelfRecoveryService::analyticsAllowed()));
}

}  // namespace
}  // namespace lk
