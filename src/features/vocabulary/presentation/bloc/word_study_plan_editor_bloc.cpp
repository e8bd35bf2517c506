#include "features/vocabulary/presentation/bloc/word_study_plan_editor_bloc.h"

#include "features/vocabulary/presentation/utils/word_study_error_message.h"

namespace lk {

WordStudyPlanEditorBloc::WordStudyPlanEditorBloc(std::shared_ptr<WordStudyRepository> repository, QObject* parent)
    : QObject(parent), Bloc(WordStudyPlanEditorInitialState{}), repository_(std::move(repository)) {
  on<WordStudyPlanEditorCreateEvent>(
      [this](const WordStudyPlanEditorCreateEvent& event, Emitter<WordStudyPlanEditorState>& emitter) {
        return submit(true, event.wordBookId, event.dailyNewWords, event.totalStudyDays, emitter);
      });
  on<WordStudyPlanEditorUpdateEvent>(
      [this](const WordStudyPlanEditorUpdateEvent& event, Emitter<WordStudyPlanEditorState>& emitter) {
        return submit(false, event.planId, event.dailyNewWords, event.totalStudyDays, emitter);
      });
}

void WordStudyPlanEditorBloc::onStateChanged(const WordStudyPlanEditorState&, const WordStudyPlanEditorState& next) {
  Q_EMIT viewChanged();
  if (const auto* success = std::get_if<WordStudyPlanEditorSuccessState>(&next)) Q_EMIT succeeded(success->planId);
  if (std::holds_alternative<WordStudyPlanEditorMembershipRequiredState>(next)) Q_EMIT membershipRequired();
  if (const auto* failure = std::get_if<WordStudyPlanEditorFailureState>(&next)) Q_EMIT failed(failure->message);
}

void WordStudyPlanEditorBloc::fail(const QString& message, Emitter<WordStudyPlanEditorState>& emitter) {
  emitter(WordStudyPlanEditorFailureState{message, ++failureRevision_});
}

QCoro::Task<> WordStudyPlanEditorBloc::submit(bool creating, int id, int dailyNewWords, int totalStudyDays,
                                              Emitter<WordStudyPlanEditorState>& emitter) {
  if (dailyNewWords < 5 || dailyNewWords > 500) {
    fail(QStringLiteral("每日学习词数须为 5-500 词"), emitter);
    co_return;
  }
  if (totalStudyDays < 1) {
    fail(QStringLiteral("学习天数须大于等于 1 天"), emitter);
    co_return;
  }
  emitter(WordStudyPlanEditorSubmittingState{});
  std::shared_ptr<WordStudyRepository> repository = repository_;
  int planId = 0;
  std::exception_ptr failure;
  try {
    if (creating)
      planId = co_await repository->createPlan(id, dailyNewWords, totalStudyDays);
    else
      planId = co_await repository->updatePlan(id, dailyNewWords, totalStudyDays);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  if (!failure) {
    emitter(WordStudyPlanEditorSuccessState{planId});
  } else if (creating && isWordStudyMembershipRequired(failure)) {
    emitter(WordStudyPlanEditorMembershipRequiredState{});
  } else {
    fail(wordStudyErrorMessage(failure), emitter);
  }
}

}  // namespace lk
