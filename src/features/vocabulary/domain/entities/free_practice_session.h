#pragma once
// A prepared practice session: the extra of the practice mode pages. Words in
// practice order; an entry whose detail is not known yet is a placeholder that
// carries only its word. Every lookup between words compares normalised texts
// (normalizePracticeWord); a session word always keeps the spelling under which
// it was selected.
#include "features/vocabulary/domain/entities/dictation_settings.h"
#include "features/vocabulary/domain/entities/practice_mode.h"
#include "features/word_detail/domain/repositories/word_detail_repository.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lk {

// Trimmed, then lower-cased: the key of every word comparison of the practice modes.
QString normalizePracticeWord(const QString& word);
// Whether the entry carries anything beyond its word (a placeholder does not).
bool hasPracticeWordDetail(const WordDetail& detail);
// The placeholder of a word whose detail is not loaded yet.
WordDetail practiceWordPlaceholder(const QString& word);

struct FreePracticeSessionParams {
  PracticeModeType mode = PracticeModeType::spelling;
  QList<WordDetail> words;
  // Further candidates for the wrong options of the choice modes.
  QList<WordDetail> optionPool;
  std::optional<int> wordBookId;
  std::optional<int> planId;
  // Normalised words whose detail lookup has been done, found or not; never
  // looked up again.
  QSet<QString> resolvedDetailWords;

  // False outside the word list; else whether the word was looked up or
  // carries a detail.
  bool isDetailResolvedAt(qsizetype index) const;
  // Each word whose normalised form matches a detail (by its key, then by the
  // detail's own word, the latter winning) takes that detail under its own
  // spelling; every key and attempted word joins the resolved set. With
  // nothing given, this very session comes back (its lists shared).
  FreePracticeSessionParams mergeDetails(const WordDetailMap& details, const QStringList& attemptedWords) const;
  FreePracticeSessionParams mergeDetail(const WordDetail& detail) const;

  bool operator==(const FreePracticeSessionParams&) const = default;
};

// The extra of "/free-practice-dictation".
struct FreePracticeDictationParams {
  FreePracticeSessionParams session;
  DictationSettings settings;

  bool operator==(const FreePracticeDictationParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::FreePracticeSessionParams)
Q_DECLARE_METATYPE(lk::FreePracticeDictationParams)
