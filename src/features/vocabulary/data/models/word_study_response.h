#pragma once
// The reply envelope of every word-study endpoint: "code", "msg", "result",
// "systemTime", and no success flag (success is judged on the code by the
// repositories). Read leniently: missing or null keys give 0 / empty text /
// no payload; a present value of another JSON kind fails the reading. The
// payload reader sees "result" only when it is present and not null.
#include "features/vocabulary/data/models/word_study_json.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace lk {

// A reply without a body value where an envelope was due.
class WordStudyNullReplyException : public std::runtime_error {
 public:
  WordStudyNullReplyException() : std::runtime_error("WordStudyNullReplyException: the reply has no body") {}
};

template <typename T>
struct WordStudyResponse {
  int code = 0;
  QString msg;
  std::optional<T> result;
  std::int64_t systemTime = 0;

  using PayloadReader = std::function<T(const JsonReader&)>;

  // Throws WordStudyNullReplyException for a null body, JsonReadError for a
  // body that is not an object or holds a wrongly typed value.
  static WordStudyResponse fromJson(const Json& body, const PayloadReader& readPayload) {
    if (body.is_null()) throw WordStudyNullReplyException();
    const JsonReader reader(body);
    reader.asObject();
    WordStudyResponse response;
    response.code = word_study_json::intOr(reader, "code");
    response.msg = word_study_json::textOr(reader, "msg");
    response.systemTime = word_study_json::int64Or(reader, "systemTime");
    const auto found = body.find("result");
    if (found != body.end() && !found->is_null()) response.result = readPayload(JsonReader(*found, "result"));
    return response;
  }

  bool operator==(const WordStudyResponse&) const = default;
};

}  // namespace lk
