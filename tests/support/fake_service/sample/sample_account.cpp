#include "tests/support/fake_service/sample/sample_account.h"

#include "tests/support/fake_service/sample/auth_sample.h"

#include <QDate>

#include <atomic>
#include <mutex>

namespace lk::test::sample_account {

namespace {

std::atomic<bool> accountEnabled{false};

struct TodayFigures {
  std::mutex mutex;
  QDate date;
  nlohmann::ordered_json stats = nlohmann::ordered_json::object();
};

TodayFigures& todayFigures() {
  static TodayFigures figures;
  return figures;
}

// Figures of an earlier day are dropped when the date turns.
void rollOver(TodayFigures& figures) {
  const QDate now = QDate::currentDate();
  if (figures.date == now) return;
  figures.date = now;
  figures.stats = nlohmann::ordered_json::object();
}

}  // namespace

void setEnabled(bool on) { accountEnabled = on; }
bool enabled() { return accountEnabled; }

bool signedIn(const FakeRequest& request) {
  const QString token = request.header(QStringLiteral("token"));
  return token == QLatin1String(auth_sample::kCodeToken) || token == QLatin1String(auth_sample::kPasswordToken);
}

std::optional<FakeResponse> refusalFor(const FakeRequest& request) {
  if (!accountEnabled || signedIn(request)) return std::nullopt;
  return FakeResponse::fail(401, QStringLiteral("未登录"));
}

void addToday(const QString& kind, qint64 seconds, qint64 count) {
  if (kind.isEmpty() || (seconds <= 0 && count <= 0)) return;
  TodayFigures& figures = todayFigures();
  std::lock_guard lock(figures.mutex);
  rollOver(figures);
  const std::string key = kind.toStdString();
  const std::string counts = key + "_counts";
  figures.stats[key] = figures.stats.value(key, qint64{0}) + std::max<qint64>(seconds, 0);
  figures.stats[counts] = figures.stats.value(counts, qint64{0}) + std::max<qint64>(count, 0);
}

nlohmann::ordered_json today() {
  TodayFigures& figures = todayFigures();
  std::lock_guard lock(figures.mutex);
  rollOver(figures);
  return figures.stats;
}

}  // namespace lk::test::sample_account
