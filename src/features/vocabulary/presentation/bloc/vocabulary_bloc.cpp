#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"

namespace lk {

VocabularyBloc::VocabularyBloc(QObject* parent) : QObject(parent), Bloc(VocabularyState{}) {
  on<VocabularyRefreshEvent>([this](const VocabularyRefreshEvent& event, Emitter<VocabularyState>& emitter) -> QCoro::Task<> {
    VocabularyState next = state();
    ++next.refreshCount;
    if (event.preferredPlanId) next.selectedPlanId = event.preferredPlanId;
    emitter(next);
    co_return;
  });
  on<VocabularySelectPlanEvent>(
      [this](const VocabularySelectPlanEvent& event, Emitter<VocabularyState>& emitter) -> QCoro::Task<> {
        VocabularyState next = state();
        next.selectedPlanId = event.planId;
        emitter(next);
        co_return;
      });
}

}  // namespace lk
