#include "features/vocabulary/data/repositories/word_selection_repository_impl.h"

#include "features/vocabulary/data/repositories/word_study_reply_checks.h"

namespace lk {

using word_study_checks::requireResult;
using word_study_checks::requireSuccess;

namespace {

const QString kNotebookType = QStringLiteral("favorite");

// Trimmed and lower-cased; an empty word is refused before any request.
QString notebookWordKey(const QString& word) {
  const QString key = word.trimmed().toLower();
  if (key.isEmpty()) throw WordStudyException(400, QStringLiteral("单词不能为空"));
  return key;
}

}  // namespace

QCoro::Task<PlanWordList> WordSelectionRepositoryImpl::getPlanWords(int planId) {
  WordSelectionApi api = api_;
  const auto response = co_await api.getPlanWords(planId);
  co_return requireResult(response).toEntity();
}

QCoro::Task<NotebookWordList> WordSelectionRepositoryImpl::getNotebookWords() {
  WordSelectionApi api = api_;
  const QString type = kNotebookType;
  const auto response = co_await api.getNotebookWords(type);
  co_return requireResult(response).toEntity();
}

QCoro::Task<void> WordSelectionRepositoryImpl::addWord(WordNotebookSource source, QString word) {
  WordSelectionApi api = api_;
  const QString key = notebookWordKey(word);
  const Json body = AddNotebookWordRequestDto{key, kNotebookType, NotebookWordSourceDto{source}}.toJson();
  const auto response = co_await api.addNotebookWord(body);
  requireSuccess(response);
}

QCoro::Task<void> WordSelectionRepositoryImpl::removeWord(QString word) {
  WordSelectionApi api = api_;
  const QString key = notebookWordKey(word);
  const Json body = RemoveNotebookWordsRequestDto{QStringList{key}}.toJson();
  const auto response = co_await api.removeNotebookWords(body);
  requireSuccess(response);
}

QCoro::Task<bool> WordSelectionRepositoryImpl::isWordCollected(QString word) {
  WordSelectionApi api = api_;
  const QString key = notebookWordKey(word);
  const QString type = kNotebookType;
  const auto response = co_await api.getNotebookWordStatus(key, type);
  co_return requireResult(response).collected;
}

}  // namespace lk
