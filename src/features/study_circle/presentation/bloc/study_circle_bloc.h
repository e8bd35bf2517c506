#pragma once
// The study circle page's controller: a month of statistics with the first
// history page, month and day changes, history paging and pull-to-refresh.
// Replies overtaken by newer work are dropped: a month reply when a later month
// change, load or refresh started; a history page when a load or refresh
// replaced the history since. isLoadingMore is cleared whenever the last page
// request ends.
//
// QML reads `status`, the view properties and `history`, and sends load(),
// refresh(), changeMonth(date), selectDay(date), loadMore().
#include "features/study_circle/domain/repositories/study_circle_repository.h"
#include "features/study_circle/presentation/bloc/study_circle_event.h"
#include "features/study_circle/presentation/bloc/study_circle_state.h"
#include "features/study_circle/presentation/widgets/learning_record_list_model.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class StudyCircleBloc : public QObject, public Bloc<StudyCircleEvent, StudyCircleState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the study circle tab")
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(int focusedYear READ focusedYear NOTIFY viewChanged)
  Q_PROPERTY(int focusedMonthNumber READ focusedMonthNumber NOTIFY viewChanged)
  Q_PROPERTY(QString selectedDayKey READ selectedDayKey NOTIFY viewChanged)
  Q_PROPERTY(QStringList learnedDays READ learnedDays NOTIFY viewChanged)
  Q_PROPERTY(qint64 todaySeconds READ todaySeconds NOTIFY viewChanged)
  Q_PROPERTY(qint64 weekSeconds READ weekSeconds NOTIFY viewChanged)
  Q_PROPERTY(qint64 monthSeconds READ monthSeconds NOTIFY viewChanged)
  Q_PROPERTY(QVariantMap dailySummary READ dailySummary NOTIFY viewChanged)
  Q_PROPERTY(bool hasMoreHistory READ hasMoreHistory NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY viewChanged)
  Q_PROPERTY(lk::LearningRecordListModel* history READ history CONSTANT)

 public:
  static constexpr int kPageSize = 20;

  explicit StudyCircleBloc(std::shared_ptr<StudyCircleRepository> repository, QObject* parent = nullptr);

  const StudyCircleLoadedState* loaded() const { return std::get_if<StudyCircleLoadedState>(&state()); }

  QString status() const;
  QString errorMessage() const;
  QDate focusedMonth() const;
  QDate selectedDay() const;
  int focusedYear() const { return focusedMonth().year(); }
  int focusedMonthNumber() const { return focusedMonth().month(); }
  // "2026-03-15"; "" before the first load.
  QString selectedDayKey() const { return selectedDay().toString(Qt::ISODate); }
  QStringList learnedDays() const;
  qint64 todaySeconds() const { return loaded() ? loaded()->statistics.summary.today : 0; }
  qint64 weekSeconds() const { return loaded() ? loaded()->statistics.summary.currentWeek : 0; }
  qint64 monthSeconds() const { return loaded() ? loaded()->statistics.summary.currentMonth : 0; }
  // The selected day's card (see studyCircleFormat::dailySummary).
  QVariantMap dailySummary() const;
  bool hasMoreHistory() const { return loaded() && loaded()->hasMoreHistory; }
  bool isLoadingMore() const { return loaded() && loaded()->isLoadingMore; }
  bool refreshFailed() const { return loaded() && loaded()->refreshFailed; }
  LearningRecordListModel* history() { return &history_; }

  Q_INVOKABLE void load() { add(LoadStudyCircleDataEvent{}); }
  Q_INVOKABLE void refresh() { add(RefreshStudyCircleDataEvent{}); }
  void changeMonth(const QDate& month) { add(ChangeMonthEvent{month.startOfDay()}); }
  void selectDay(const QDate& day) { add(SelectDayEvent{day.startOfDay()}); }
  // From the calendar (calendar numbers, months from 1).
  Q_INVOKABLE void changeMonthTo(int year, int month) { changeMonth(QDate(year, month, 1)); }
  Q_INVOKABLE void selectDate(int year, int month, int day) { selectDay(QDate(year, month, day)); }
  Q_INVOKABLE void loadMore() { add(LoadMoreHistoryEvent{}); }

 signals:
  void viewChanged();
  // Every new state: the page ends its refresh and load-more indicators.
  void stateEmitted();
  // A refresh has ended, whatever its outcome (read refreshFailed).
  void refreshEnded();

 protected:
  void onStateChanged(const StudyCircleState& previous, const StudyCircleState& next) override;

 private:
  QCoro::Task<> onLoad(const LoadStudyCircleDataEvent& event, Emitter<StudyCircleState>& emitter);
  QCoro::Task<> onRefresh(const RefreshStudyCircleDataEvent& event, Emitter<StudyCircleState>& emitter);
  QCoro::Task<> onChangeMonth(const ChangeMonthEvent& event, Emitter<StudyCircleState>& emitter);
  QCoro::Task<> onSelectDay(const SelectDayEvent& event, Emitter<StudyCircleState>& emitter);
  QCoro::Task<> onLoadMore(const LoadMoreHistoryEvent& event, Emitter<StudyCircleState>& emitter);
  // Steps 2 to 5 of a load: the current month and the first history page.
  QCoro::Task<StudyCircleLoadedState> fetchFirst();

  std::shared_ptr<StudyCircleRepository> repository_;
  LearningRecordListModel history_;
  int monthGeneration_ = 0;    // raised by loads, refreshes and month changes
  int historyGeneration_ = 0;  // raised by loads and refreshes
  int pageRequest_ = 0;        // raised by every next-page request
};

}  // namespace lk
