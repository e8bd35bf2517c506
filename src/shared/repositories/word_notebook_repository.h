#pragma once
// The user's word notebook as the word sheet's favourite control needs it.
// Words are trimmed and lower-cased before anything is sent; an empty word
// fails with WordStudyException(400, "单词不能为空") without a request. Every
// failure is thrown (WordStudyException, HttpException, JsonReadError).
#include "shared/models/word_notebook_source.h"

#include <QCoroTask>
#include <QString>

namespace lk {

class WordNotebookRepository {
 public:
  virtual ~WordNotebookRepository() = default;
  virtual QCoro::Task<void> addWord(WordNotebookSource source, QString word) = 0;
  virtual QCoro::Task<void> removeWord(QString word) = 0;
  virtual QCoro::Task<bool> isWordCollected(QString word) = 0;
};

}  // namespace lk
