#pragma once
// A page's readable text as one ordered list of subtitle cues, built from its
// tap areas, its narration chapters and its own text; the words of a line as
// tappable pieces; and which cue the narration is in.
//
// The tap areas' and chapters' texts are primary; the page text fills the gaps
// they leave, aligned word by word, so a sentence the narration never times
// still shows (untimed) between the ones it does.
#include "features/reading/domain/entities/book_detail.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct ReadingTextCue {
  QString text;                        // trimmed, may be empty
  std::optional<QString> translation;  // trimmed, never blank
  std::optional<double> start;         // seconds; both present (a valid range) or both absent
  std::optional<double> end;

  // start <= t < end, t in seconds.
  bool contains(qint64 positionMicroseconds) const;
  bool isTimed() const { return start.has_value() && end.has_value(); }
  bool operator==(const ReadingTextCue&) const = default;
};

// A piece of a line: a word with the separators after it, or a leading run
// without any word.
struct ReadingWordPart {
  QString text;
  std::optional<QString> word;
  bool operator==(const ReadingWordPart&) const = default;
};

// One cue from raw fields: trimmed text, a translation only when not blank,
// times only when they form a valid range.
ReadingTextCue makeReadingTextCue(const QString& text, const std::optional<QString>& translation,
                                  std::optional<double> start, std::optional<double> end);

std::vector<ReadingTextCue> buildReadingTextCues(const PageInfo& page, const std::optional<PointerArea>& area);

// Inserts untimed cues for the words of `secondary` that the primary cues do
// not cover; the primary list unchanged when its words cannot be aligned.
std::vector<ReadingTextCue> supplementReadingTextCues(const std::vector<ReadingTextCue>& primary,
                                                      const std::vector<ReadingTextCue>& secondary);

// The first cue that contains the position, or -1.
int findActiveReadingTextCueIndex(const std::vector<ReadingTextCue>& cues, qint64 positionMicroseconds);

// English words (ASCII letters joined by ' ’ or -) and what follows each.
std::vector<ReadingWordPart> splitReadingTextWords(const QString& text);

// Splits at "\r\n", "\r" or "\n".
QStringList splitReadingTextLines(const QString& text);

}  // namespace lk
