#pragma once
// Reading JSON that comes from outside the app: service replies, evaluation
// messages, files and settings read back from disk.
//
// nlohmann's parser keeps its own stack, but copying, comparing and writing a
// value recurse once per level: a reply nesting thirty thousand arrays parses
// fine and then ends the program with a stack overflow at its first copy. So
// every outside document is refused when arrays and objects nest deeper than
// kJsonDepthLimit (far more than any document of this API needs), before the
// parser runs. The check is one pass over the bytes, without recursion.
#include "platform/json/json_reader.h"

#include <QByteArray>

#include <string_view>

namespace lk {

// "[]" is depth 1, {"a":[]} depth 2.
inline constexpr int kJsonDepthLimit = 64;

// Whether arrays and objects in `text` nest at most `limit` deep (brackets
// inside strings do not count). Exact for valid JSON; for anything else the
// parser decides.
bool jsonDepthWithin(std::string_view text, int limit = kJsonDepthLimit);
inline bool jsonDepthWithin(const QByteArray& text, int limit = kJsonDepthLimit) {
  return jsonDepthWithin(std::string_view(text.constData(), std::size_t(text.size())), limit);
}

// The document, or a discarded value (is_discarded()) when the text is not
// JSON or nests deeper than the limit. Never throws for the text's sake.
Json parseOutsideJson(std::string_view text);
inline Json parseOutsideJson(const QByteArray& text) {
  return parseOutsideJson(std::string_view(text.constData(), std::size_t(text.size())));
}

}  // namespace lk
