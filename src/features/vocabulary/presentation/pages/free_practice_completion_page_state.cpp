#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"

#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "platform/router/router.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lk {

void replaceWithPracticeCompletion(Router* router, QObject* page, const FreePracticeCompletionParams& completion) {
  const QVariant extra = QVariant::fromValue(completion);
  QPointer<Router> guardedRouter(router);
  QPointer<QObject> guardedPage(page);
  QTimer::singleShot(0, [guardedRouter, guardedPage, extra] {
    const Router* r = guardedRouter.data();
    if (r && guardedPage && !r->stack().empty() && r->stack().back()->view.data() == guardedPage.data())
      guardedRouter->replace(QStringLiteral("/free-practice-completion"), extra);
  });
}

FreePracticeCompletionPageState::FreePracticeCompletionPageState(FreePracticeCompletionParams params, QObject* page,
                                                                 Router* router)
    : QObject(page), params_(std::move(params)), page_(page), router_(router) {}

QString FreePracticeCompletionPageState::title() const {
  return PracticeMode::forType(params_.mode).label + QStringLiteral("结束");
}

QString FreePracticeCompletionPageState::icon() const { return PracticeMode::forType(params_.mode).icon; }

bool FreePracticeCompletionPageState::showsErrors() const {
  return std::any_of(params_.results.cbegin(), params_.results.cend(),
                     [](const FreePracticeWordResult& r) { return r.errorCount.has_value(); });
}

int FreePracticeCompletionPageState::errorWordCount() const {
  return int(std::count_if(params_.results.cbegin(), params_.results.cend(),
                           [](const FreePracticeWordResult& r) { return r.errorCount.value_or(0) > 0; }));
}

QVariantList FreePracticeCompletionPageState::rows() const {
  QVariantList out;
  for (const FreePracticeWordResult& result : params_.results) {
    const WordDetail& d = result.detail;
    out << QVariantMap{{QStringLiteral("word"), d.word},
                       {QStringLiteral("phonetic"), d.phonetic},
                       {QStringLiteral("meaning"), d.displayMeaning()},
                       {QStringLiteral("errorCount"), result.errorCount.value_or(-1)},
                       {QStringLiteral("score"),
                        result.assessmentScore.value_or(std::numeric_limits<double>::quiet_NaN())}};
  }
  return out;
}

void FreePracticeCompletionPageState::finish() {
  if (router_ && page_) router_->popPage(page_.data());
}

QString FreePracticeCompletionPageState::formatElapsed(std::chrono::milliseconds elapsed) {
  const qint64 total = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
  const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  const qint64 hours = total / 3600;
  const qint64 minutes = total / 60 % 60;
  const qint64 seconds = total % 60;
  if (hours == 0) return two(total / 60) + QLatin1Char(':') + two(seconds);
  return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}

bool FreePracticeCompletionPageState::usesTwoPanes(qreal width, qreal height) {
  return std::isfinite(width) && std::isfinite(height) && width >= 768 && width > height;
}

namespace {

std::optional<PageSpec> freePracticeCompletionPage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeCompletionParams>()) return std::nullopt;
  const FreePracticeCompletionParams params = state.extra.value<FreePracticeCompletionParams>();
  PageSpec spec;
  spec.component =
      QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/FreePracticeCompletionPage.qml"));
  spec.onCreated = [params](QObject* page) {
    auto* pageState = new FreePracticeCompletionPageState(params, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_completion, "free-practice-completion", freePracticeCompletionPage)

}  // namespace lk
