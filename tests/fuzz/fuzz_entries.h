#pragma once
// What each fuzz target does with one input; shared by the libFuzzer mains
// (scripts/fuzz) and the test that replays every input that once crashed one.
// An input may be anything: the readers must refuse it with their own error,
// never crash.
#include "core/network/base_response.h"
#include "features/reading/data/models/book_detail_dto.h"
#include "features/speech_assessment/data/services/assessment_xml_parser.h"
#include "packages/lk_tv_install/src/adb_client/adb_packet.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

namespace detail {
// Decodes `chunks` one after another; the packets, then the error code (or nothing).
inline std::pair<QList<AdbPacket>, QString> decodeAdbChunks(const QList<QByteArray>& chunks) {
  AdbPacketDecoder decoder;
  QList<AdbPacket> packets;
  try {
    for (const QByteArray& chunk : chunks) {
      decoder.append(chunk);
      while (std::optional<AdbPacket> packet = decoder.next()) packets << *packet;
    }
  } catch (const AdbException& error) {
    return {packets, error.code() + error.message()};
  }
  return {packets, QString()};
}
}  // namespace detail

// Any bytes as a stream of television packets: a packet that decodes encodes
// to the same bytes again.
inline void adbPacket(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto [packets, error] = detail::decodeAdbChunks({bytes});
  QByteArray again;
  for (const AdbPacket& packet : packets) again += encodeAdbPacket(packet);
  if (!bytes.startsWith(again)) std::abort();
}

// The same stream cut anywhere: the first byte seeds the cut points. The
// packets and the failure must not depend on where the chunks end.
inline void adbReassembly(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  std::uint32_t state = data[0] * 2654435761u + 1;
  QList<QByteArray> chunks;
  for (qsizetype at = 0; at < bytes.size();) {
    state = state * 1103515245u + 12345u;
    const qsizetype length = 1 + qsizetype((state >> 16) % 64);
    chunks << bytes.mid(at, length);
    at += length;
  }
  if (detail::decodeAdbChunks({bytes}) != detail::decodeAdbChunks(chunks)) std::abort();
}

}  // namespace lk::fuzz
