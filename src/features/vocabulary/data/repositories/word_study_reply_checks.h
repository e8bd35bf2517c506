#pragma once
// The two reply checks of every word-study repository: success is code 200
// exactly; a payload, where one is needed, must be present.
#include "features/vocabulary/data/models/word_study_response.h"
#include "features/vocabulary/domain/errors/word_study_exception.h"

namespace lk::word_study_checks {

// Any code but 200 throws WordStudyException with the reply's code and msg.
template <typename T>
void requireSuccess(const WordStudyResponse<T>& response) {
  if (response.code != 200) throw WordStudyException(response.code, response.msg);
}

// requireSuccess, then the payload; absent: WordStudyException(code, "接口返回数据为空").
template <typename T>
T requireResult(const WordStudyResponse<T>& response) {
  requireSuccess(response);
  if (!response.result) throw WordStudyException(response.code, QStringLiteral("接口返回数据为空"));
  return *response.result;
}

}  // namespace lk::word_study_checks
