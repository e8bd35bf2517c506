#pragma once
// The one implementation of WordSelectionRepository and WordNotebookRepository
// over WordSelectionApi; the root provides the same instance under both.
// Stateless: every call goes to the service.
#include "features/vocabulary/data/datasources/word_selection_api.h"
#include "features/vocabulary/domain/repositories/word_selection_repository.h"
#include "shared/repositories/word_notebook_repository.h"

namespace lk {

class WordSelectionRepositoryImpl : public WordSelectionRepository, public WordNotebookRepository {
 public:
  explicit WordSelectionRepositoryImpl(WordSelectionApi api) : api_(api) {}

  QCoro::Task<PlanWordList> getPlanWords(int planId) override;
  QCoro::Task<NotebookWordList> getNotebookWords() override;
  QCoro::Task<void> addWord(WordNotebookSource source, QString word) override;
  QCoro::Task<void> removeWord(QString word) override;
  QCoro::Task<bool> isWordCollected(QString word) override;

 private:
  WordSelectionApi api_;
};

}  // namespace lk
