#pragma once
// One word as the word-study service sends it, in its daily lists and in its
// word details: the same thirteen keys in both (and in the word detail cache).
//
// Reading (fromJson) is lenient: missing or null keys give 0 / empty text, a
// number under "wordInfoId" is cut toward zero, a present value of another
// JSON kind fails with JsonReadError. The two phonics lists may come as JSON
// text or as an array, under "phonicWords" / "phonicsWords" or, when those
// are missing or null, "phonic_words" / "phonics_words": an array is kept as
// its compact JSON text, any other kind becomes empty text. "tenses" has no
// such leniency: it must be text.
//
// The lists stay encoded here; wordEntry::pairSegments and
// wordEntry::decodeStringList turn them into what the screens show.
#include "platform/json/json_reader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace lk {

struct WordEntryDto {
  std::int64_t wordInfoId = 0;
  QString word;
  QString phonetic;
  QString chinese;
  QString oneLineChinese;
  QString audio;
  QString sample;
  QString sampleChinese;
  QString sampleAudio;
  QString tenses;        // JSON text of an array of word forms
  QString photoUrl;
  QString phonicWords;   // JSON text of an array of sounds
  QString phonicsWords;  // JSON text of an array of letter groups

  static WordEntryDto fromJson(const JsonReader& json);
  // The thirteen keys in the order above, the lists as text.
  Json toJson() const;
  QString toString() const;
  bool operator==(const WordEntryDto&) const = default;
};
size_t qHash(const WordEntryDto& value, size_t seed = 0);

// The daily-list and word-detail records are this one record.
using DailyWordDto = WordEntryDto;
using WordDetailDto = WordEntryDto;

// One sound of the word (element of "phonicWords").
struct WordEntrySoundDto {
  QString phoneticElement;
  QString elementMapping;
  QString audioUrl;
  static WordEntrySoundDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const WordEntrySoundDto&) const = default;
};
using PhonicWordDto = WordEntrySoundDto;
using WordDetailPhonicDto = WordEntrySoundDto;

// One letter group of the word (element of "phonicsWords").
struct WordEntryLetterGroupDto {
  QString letterWord;
  QString groupType;
  QString color;
  static WordEntryLetterGroupDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const WordEntryLetterGroupDto&) const = default;
};
using PhonicsWordDto = WordEntryLetterGroupDto;
using WordDetailPhonicsDto = WordEntryLetterGroupDto;

// A coloured letter group with its sound, as the screens show it.
struct WordEntrySegment {
  QString letterWord;
  QString groupType;
  QString colorHex;         // as the service gives it, unparsed
  QString phoneticElement;  // normalised (normalizePhoneticElement)
  QString audioUrl;         // trimmed
  bool operator==(const WordEntrySegment&) const = default;
  QString toString() const;
};

namespace wordEntry {

// Blank text, text that is not JSON, or JSON that is not an array: empty.
// Otherwise the string elements in order (others skipped).
QStringList decodeStringList(const QString& text);
// The same for object elements.
std::vector<Json> decodeObjectList(const QString& text);
// Trim; drop leading then trailing slashes, then trailing digits; trim.
// "/eɪ2/" -> "eɪ"; "/ə/1" -> "ə/".
QString normalizePhoneticElement(const QString& text);
// One segment per letter group, in order; the sound at the same position (if
// any) gives the segment its sound and audio; extra sounds are dropped. A
// wrongly typed value inside a decoded element throws JsonReadError.
std::vector<WordEntrySegment> pairSegments(const QString& phonicWords, const QString& phonicsWords);

}  // namespace wordEntry

}  // namespace lk
