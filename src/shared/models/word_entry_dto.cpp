#include "shared/models/word_entry_dto.h"

#include "features/vocabulary/data/models/word_study_json.h"
#include "platform/json/json_limits.h"

namespace lk {

namespace {

using word_study_json::textOr;

// A phonics list as text: a string stays, an array becomes its JSON text,
// anything else (missing, null, number, object, bool) is empty. The snake-case
// key is consulted only when the camel-case one is missing or null.
QString wordEntryEncodedList(const Json& object, const char* key, const char* fallbackKey) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) found = object.find(fallbackKey);
  if (found == object.end()) return {};
  if (found->is_string()) return QString::fromStdString(found->get<std::string>());
  if (found->is_array()) return QString::fromUtf8(dumpJson(*found));
  return {};
}

std::string wordEntryText(const QString& text) { return text.toStdString(); }

}  // namespace

WordEntryDto WordEntryDto::fromJson(const JsonReader& json) {
  json.asObject();
  WordEntryDto out;
  out.wordInfoId = word_study_json::int64Or(json, "wordInfoId");
  out.word = textOr(json, "word");
  out.phonetic = textOr(json, "phonetic");
  out.chinese = textOr(json, "chinese");
  out.oneLineChinese = textOr(json, "oneLineChinese");
  out.audio = textOr(json, "audio");
  out.sample = textOr(json, "sample");
  out.sampleChinese = textOr(json, "sampleChinese");
  out.sampleAudio = textOr(json, "sampleAudio");
  out.tenses = textOr(json, "tenses");
  out.photoUrl = textOr(json, "photoUrl");
  out.phonicWords = wordEntryEncodedList(json.json(), "phonicWords", "phonic_words");
  out.phonicsWords = wordEntryEncodedList(json.json(), "phonicsWords", "phonics_words");
  return out;
}

Json WordEntryDto::toJson() const {
  return {{"wordInfoId", wordInfoId},
          {"word", wordEntryText(word)},
          {"phonetic", wordEntryText(phonetic)},
          {"chinese", wordEntryText(chinese)},
          {"oneLineChinese", wordEntryText(oneLineChinese)},
          {"audio", wordEntryText(audio)},
          {"sample", wordEntryText(sample)},
          {"sampleChinese", wordEntryText(sampleChinese)},
          {"sampleAudio", wordEntryText(sampleAudio)},
          {"tenses", wordEntryText(tenses)},
          {"photoUrl", wordEntryText(photoUrl)},
          {"phonicWords", wordEntryText(phonicWords)},
          {"phonicsWords", wordEntryText(phonicsWords)}};
}

QString WordEntryDto::toString() const { return word_study_json::textForm("WordEntryDto", toJson()); }

size_t qHash(const WordEntryDto& value, size_t seed) { return word_study_json::hashOf(value.toJson(), seed); }

WordEntrySoundDto WordEntrySoundDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {textOr(json, "phoneticElement"), textOr(json, "elementMapping"), textOr(json, "audioUrl")};
}

Json WordEntrySoundDto::toJson() const {
  return {{"phoneticElement", wordEntryText(phoneticElement)},
          {"elementMapping", wordEntryText(elementMapping)},
          {"audioUrl", wordEntryText(audioUrl)}};
}

WordEntryLetterGroupDto WordEntryLetterGroupDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {textOr(json, "letterWord"), textOr(json, "groupType"), textOr(json, "color")};
}

Json WordEntryLetterGroupDto::toJson() const {
  return {{"letterWord", wordEntryText(letterWord)},
          {"groupType", wordEntryText(groupType)},
          {"color", wordEntryText(color)}};
}

QString WordEntrySegment::toString() const {
  return word_study_json::textForm("WordEntrySegment", Json{{"letterWord", wordEntryText(letterWord)},
                                                            {"groupType", wordEntryText(groupType)},
                                                            {"colorHex", wordEntryText(colorHex)},
                                                            {"phoneticElement", wordEntryText(phoneticElement)},
                                                            {"audioUrl", wordEntryText(audioUrl)}});
}

namespace wordEntry {

namespace {

// The decoded JSON array of `text`, or nothing (blank, not JSON, not an array).
std::optional<Json> wordEntryDecodedArray(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  Json parsed = parseOutsideJson(text.toUtf8());
  if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
  return parsed;
}

}  // namespace

QStringList decodeStringList(const QString& text) {
  QStringList out;
  const auto array = wordEntryDecodedArray(text);
  if (!array) return out;
  for (const Json& element : *array)
    if (element.is_string()) out << QString::fromStdString(element.get<std::string>());
  return out;
}

std::vector<Json> decodeObjectList(const QString& text) {
  std::vector<Json> out;
  const auto array = wordEntryDecodedArray(text);
  if (!array) return out;
  for (const Json& element : *array)
    if (element.is_object()) out.push_back(element);
  return out;
}

QString normalizePhoneticElement(const QString& text) {
  QString s = text.trimmed();
  qsizetype start = 0;
  while (start < s.size() && s[start] == QLatin1Char('/')) ++start;
  s = s.mid(start);
  while (!s.isEmpty() && s.back() == QLatin1Char('/')) s.chop(1);
  while (!s.isEmpty() && s.back() >= QLatin1Char('0') && s.back() <= QLatin1Char('9')) s.chop(1);
  return s.trimmed();
}

std::vector<WordEntrySegment> pairSegments(const QString& phonicWords, const QString& phonicsWords) {
  const std::vector<Json> sounds = decodeObjectList(phonicWords);
  const std::vector<Json> groups = decodeObjectList(phonicsWords);
  std::vector<WordEntrySegment> segments;
  segments.reserve(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto group =
        WordEntryLetterGroupDto::fromJson(JsonReader(groups[i], "phonicsWords[" + std::to_string(i) + "]"));
    WordEntrySegment segment{group.letterWord, group.groupType, group.color, {}, {}};
    if (i < sounds.size()) {
      const auto sound = WordEntrySoundDto::fromJson(JsonReader(sounds[i], "phonicWords[" + std::to_string(i) + "]"));
      segment.phoneticElement = normalizePhoneticElement(sound.phoneticElement);
      segment.audioUrl = sound.audioUrl.trimmed();
    }
    segments.push_back(std::move(segment));
  }
  // Sounds past the last letter group are still read, so a wrongly typed one fails like the rest.
  for (std::size_t i = groups.size(); i < sounds.size(); ++i)
    (void)WordEntrySoundDto::fromJson(JsonReader(sounds[i], "phonicWords[" + std::to_string(i) + "]"));
  return segments;
}

}  // namespace wordEntry

}  // namespace lk
