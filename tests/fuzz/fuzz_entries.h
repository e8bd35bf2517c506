#pragma once
// What each fuzz target does with one input; shared by the libFuzzer mains
// (scripts/fuzz) and the test that replays every input that once crashed one.
// An input may be anything: the readers must refuse it with their own error,
// never crash.
#include "core/network/base_response.h"
#include "features/reading/data/models/book_detail_dto.h"
#include "features/speech_assessment/data/services/assessment_xml_parser.h"

#include <cstddef>
#include <cstdint>

namespace lk::fuzz {

inline void assessmentXml(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const auto difficulty : {AssessmentDifficulty::easy, AssessmentDifficulty::medium, AssessmentDifficulty::hard}) {
    if (auto detail = AssessmentXmlParser::parse(text, difficulty, difficulty == AssessmentDifficulty::hard)) {
      for (const auto& word : detail->words) (void)word.syllableText;
    }
  }
  const Json message = {{"data", {{"data", std::string(reinterpret_cast<const char*>(data), size)}}}};
  (void)AssessmentXmlParser::parseFromPayload(message);
}

inline void bookDetail(const std::uint8_t* data, std::size_t size) {
  const Json json = Json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return;
  try {
    const auto dto = BookDetailDto::fromJson(JsonReader(json));
    const BookDetail entity = dto.toEntity();
    (void)BookDetailDto::fromJson(JsonReader(dto.toJson()));
    (void)dto.toString();
    (void)qHash(dto);
    (void)entity.pages.size();
  } catch (const JsonReadError&) {
  }
}

inline void replyEnvelope(const std::uint8_t* data, std::size_t size) {
  const Json json = Json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return;
  try {
    const auto response = BaseResponse<BookDetailDto>::fromJson(
        json, [](const Json& result) { return BookDetailDto::fromJson(JsonReader(result, "result")); });
    (void)response.toString();
  } catch (const JsonReadError&) {
  }
  try {
    (void)BaseResponse<Json>::fromJson(json, [](const Json& result) { return result; }).toString();
  } catch (const JsonReadError&) {
  }
}

}  // namespace lk::fuzz
