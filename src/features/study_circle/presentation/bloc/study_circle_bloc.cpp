#include "features/study_circle/presentation/bloc/study_circle_bloc.h"

#include "core/error/exception_text.h"
#include "features/study_circle/presentation/study_circle_format.h"
#include "platform/time/clock.h"

#include <QDebug>

namespace lk {

namespace studyCircle {

QString formatMonth(const QDate& date) {
  return QStringLiteral("%1-%2").arg(date.year()).arg(date.month(), 2, 10, QLatin1Char('0'));
}

std::set<QDate> extractLearnedDays(const LearningStatistics& statistics) {
  std::set<QDate> days;
  for (const LearningStatsDay& row : statistics.dailyList) {
    if (row.learningDuration <= 0) continue;
    const QDate date(static_cast<int>(row.year), static_cast<int>(row.month), static_cast<int>(row.day));
    if (date.isValid()) days.insert(date);
  }
  return days;
}

std::optional<LearningStatsDay> findDayStats(const LearningStatistics& statistics, const QDate& date) {
  for (const LearningStatsDay& row : statistics.dailyList) {
    if (row.year == date.year() && row.month == date.month() && row.day == date.day()) return row;
  }
  return std::nullopt;
}

}  // namespace studyCircle

namespace {

QDateTime studyCircleNow() { return Clock::shared().now().toLocalTime(); }

QString studyCircleFailure(const std::exception_ptr& error) { return exceptionText(error); }

}  // namespace

StudyCircleBloc::StudyCircleBloc(std::shared_ptr<StudyCircleRepository> repository, QObject* parent)
    : QObject(parent), Bloc(StudyCircleInitialState{}), repository_(std::move(repository)), history_(this) {
  on<LoadStudyCircleDataEvent>(&StudyCircleBloc::onLoad);
  on<RefreshStudyCircleDataEvent>(&StudyCircleBloc::onRefresh);
  on<ChangeMonthEvent>(&StudyCircleBloc::onChangeMonth);
  on<SelectDayEvent>(&StudyCircleBloc::onSelectDay);
  on<LoadMoreHistoryEvent>(&StudyCircleBloc::onLoadMore);
}

QCoro::Task<StudyCircleLoadedState> StudyCircleBloc::fetchFirst() {
  const QDateTime now = studyCircleNow();
  const std::shared_ptr<StudyCircleRepository> repository = repository_;
  // Both requests start before either is awaited.
  QCoro::Task<LearningStatistics> statisticsTask = repository->getStatistics(studyCircle::formatMonth(now.date()));
  QCoro::Task<LearningHistoryPage> historyTask = repository->getHistory(1, kPageSize);
  const LearningStatistics statistics = co_await std::move(statisticsTask);
  const LearningHistoryPage history = co_await std::move(historyTask);
  StudyCircleLoadedState next;
  next.focusedMonth = now;
  next.selectedDay = now;
  next.statistics = statistics;
  next.learnedDays = studyCircle::extractLearnedDays(statistics);
  next.selectedDayStats = studyCircle::findDayStats(statistics, now.date());
  next.historyItems = history.items;
  next.historyTotal = history.total;
  next.historyPage = 1;
  next.hasMoreHistory = static_cast<qint64>(history.items.size()) < history.total;
  co_return next;
}

QCoro::Task<> StudyCircleBloc::onLoad(const LoadStudyCircleDataEvent&, Emitter<StudyCircleState>& emitter) {
  const int month = ++monthGeneration_;
  const int history = ++historyGeneration_;
  emitter(StudyCircleLoadingState{});
  std::optional<StudyCircleLoadedState> next;
  std::exception_ptr failure;
  try {
    next = co_await fetchFirst();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  // A later load or refresh has replaced this one.
  if (month != monthGeneration_ || history != historyGeneration_) co_return;
  if (failure) {
    const QString text = studyCircleFailure(failure);
    qInfo().noquote() << QStringLiteral("加载学习圈数据失败: ") + text;
    emitter(StudyCircleErrorState{QStringLiteral("加载失败: ") + text});
    co_return;
  }
  emitter(*next);
}

QCoro::Task<> StudyCircleBloc::onRefresh(const RefreshStudyCircleDataEvent&, Emitter<StudyCircleState>& emitter) {
  const int month = ++monthGeneration_;
  const int history = ++historyGeneration_;
  std::optional<StudyCircleLoadedState> next;
  std::exception_ptr failure;
  try {
    next = co_await fetchFirst();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  if (failure) {
    qInfo().noquote() << QStringLiteral("刷新学习圈数据失败: ") + studyCircleFailure(failure);
    if (const StudyCircleLoadedState* current = loaded()) {
      StudyCircleLoadedState failed = *current;
      failed.refreshFailed = true;
      emitter(failed);
    }
  } else if (month == monthGeneration_ && history == historyGeneration_) {
    emitter(*next);
  }
  // Also when overtaken by newer work, or failed twice in a row (no new state).
  emit refreshEnded();
}

QCoro::Task<> StudyCircleBloc::onChangeMonth(const ChangeMonthEvent& event, Emitter<StudyCircleState>& emitter) {
  if (loaded() == nullptr) co_return;
  const int month = ++monthGeneration_;
  const QDateTime focused = event.month;
  const QDate first(focused.date().year(), focused.date().month(), 1);
  const std::shared_ptr<StudyCircleRepository> repository = repository_;
  std::optional<LearningStatistics> statistics;
  try {
    statistics = co_await repository->getStatistics(studyCircle::formatMonth(first));
  } catch (...) {
    if (!emitter.isDone()) qInfo().noquote() << QStringLiteral("切换月份失败: ") + studyCircleFailure(std::current_exception());
    co_return;
  }
  if (emitter.isDone() || month != monthGeneration_) co_return;
  const StudyCircleLoadedState* current = loaded();
  if (current == nullptr) co_return;
  StudyCircleLoadedState next = *current;
  next.focusedMonth = focused;
  next.selectedDay = first.startOfDay();
  next.statistics = *statistics;
  next.learnedDays = studyCircle::extractLearnedDays(*statistics);
  next.selectedDayStats = studyCircle::findDayStats(*statistics, first);
  next.refreshFailed = false;
  emitter(next);
}

QCoro::Task<> StudyCircleBloc::onSelectDay(const SelectDayEvent& event, Emitter<StudyCircleState>& emitter) {
  const StudyCircleLoadedState* current = loaded();
  if (current == nullptr) co_return;
  StudyCircleLoadedState next = *current;
  next.selectedDay = event.day;
  next.selectedDayStats = studyCircle::findDayStats(current->statistics, event.day.date());
  next.refreshFailed = false;
  emitter(next);
}

QCoro::Task<> StudyCircleBloc::onLoadMore(const LoadMoreHistoryEvent&, Emitter<StudyCircleState>& emitter) {
  const StudyCircleLoadedState* current = loaded();
  if (current == nullptr || current->isLoadingMore || !current->hasMoreHistory) co_return;
  StudyCircleLoadedState busy = *current;
  busy.isLoadingMore = true;
  busy.refreshFailed = false;
  emitter(busy);
  const int page = busy.historyPage + 1;
  const int history = historyGeneration_;
  const int request = ++pageRequest_;
  const std::shared_ptr<StudyCircleRepository> repository = repository_;
  std::optional<LearningHistoryPage> answer;
  try {
    answer = co_await repository->getHistory(page, kPageSize);
  } catch (...) {
    if (!emitter.isDone()) qInfo().noquote() << QStringLiteral("加载更多历史失败: ") + studyCircleFailure(std::current_exception());
  }
  if (emitter.isDone()) co_return;
  current = loaded();
  if (current == nullptr) co_return;
  StudyCircleLoadedState next = *current;
  next.refreshFailed = false;
  if (answer && history == historyGeneration_) {
    next.historyItems.insert(next.historyItems.end(), answer->items.begin(), answer->items.end());
    next.historyTotal = answer->total;
    next.historyPage = page;
    next.hasMoreHistory = static_cast<qint64>(next.historyItems.size()) < answer->total;
    next.isLoadingMore = false;
  } else if (request == pageRequest_) {
    // Failed, or the history was replaced meanwhile: only the running flag ends.
    next.isLoadingMore = false;
  } else {
    co_return;
  }
  emitter(next);
}

QString StudyCircleBloc::status() const {
  switch (state().index()) {
    case 0:
      return QStringLiteral("initial");
    case 1:
      return QStringLiteral("loading");
    case 2:
      return QStringLiteral("error");
    default:
      return QStringLiteral("loaded");
  }
}

QString StudyCircleBloc::errorMessage() const {
  const auto* error = std::get_if<StudyCircleErrorState>(&state());
  return error ? error->message : QString();
}

QDate StudyCircleBloc::focusedMonth() const {
  return loaded() ? loaded()->focusedMonth.date() : studyCircleNow().date();
}

QDate StudyCircleBloc::selectedDay() const { return loaded() ? loaded()->selectedDay.date() : QDate(); }

QStringList StudyCircleBloc::learnedDays() const {
  QStringList keys;
  if (const StudyCircleLoadedState* state = loaded()) {
    for (const QDate& date : state->learnedDays) keys << date.toString(Qt::ISODate);
  }
  return keys;
}

QVariantMap StudyCircleBloc::dailySummary() const {
  const StudyCircleLoadedState* state = loaded();
  if (state == nullptr) return {};
  return studyCircleFormat::dailySummary(state->selectedDay.date(), studyCircleNow().date(), state->statistics.summary,
                                         state->selectedDayStats);
}

void StudyCircleBloc::onStateChanged(const StudyCircleState&, const StudyCircleState& next) {
  const auto* after = std::get_if<StudyCircleLoadedState>(&next);
  history_.setItems(after ? after->historyItems : std::vector<LearningHistoryItem>{});
  emit viewChanged();
  emit stateEmitted();
}

}  // namespace lk
