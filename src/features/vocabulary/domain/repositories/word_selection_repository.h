#pragma once
// The words of a plan and of the notebook. Failures are thrown as by
// WordStudyRepository.
#include "features/vocabulary/domain/entities/plan_word_list.h"

#include <QCoroTask>

namespace lk {

class WordSelectionRepository {
 public:
  virtual ~WordSelectionRepository() = default;
  virtual QCoro::Task<PlanWordList> getPlanWords(int planId) = 0;
  // The notebook (type "favorite").
  virtual QCoro::Task<NotebookWordList> getNotebookWords() = 0;
};

}  // namespace lk
