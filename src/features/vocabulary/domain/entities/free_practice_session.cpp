#include "features/vocabulary/domain/entities/free_practice_session.h"

#include <QHash>

namespace lk {

QString normalizePracticeWord(const QString& word) { return word.trimmed().toLower(); }

bool hasPracticeWordDetail(const WordDetail& d) {
  return d.wordInfoId != 0 || !d.phonetic.isEmpty() || !d.chinese.isEmpty() || !d.oneLineChinese.isEmpty() ||
         !d.audioUrl.isEmpty() || !d.sample.isEmpty() || !d.sampleChinese.isEmpty() || !d.sampleAudioUrl.isEmpty() ||
         !d.photoUrl.isEmpty() || !d.tenses.isEmpty() || !d.phonicsSegments.empty();
}

WordDetail practiceWordPlaceholder(const QString& word) {
  WordDetail placeholder;
  placeholder.word = word;
  return placeholder;
}

bool FreePracticeSessionParams::isDetailResolvedAt(qsizetype index) const {
  if (index < 0 || index >= words.size()) return false;
  const WordDetail& entry = words.at(index);
  return resolvedDetailWords.contains(normalizePracticeWord(entry.word)) || hasPracticeWordDetail(entry);
}

FreePracticeSessionParams FreePracticeSessionParams::mergeDetails(const WordDetailMap& details,
                                                                  const QStringList& attemptedWords) const {
  if (details.empty() && attemptedWords.isEmpty()) return *this;
  // Keys first, then the details' own words, which replace an entry under the same key.
  QHash<QString, const WordDetail*> lookup;
  QStringList lookupKeys;
  auto enter = [&](const QString& key, const WordDetail& detail) {
    if (!lookup.contains(key)) lookupKeys << key;
    lookup.insert(key, &detail);
  };
  for (const auto& [key, detail] : details) enter(normalizePracticeWord(key), detail);
  for (const auto& [key, detail] : details) enter(normalizePracticeWord(detail.word), detail);

  FreePracticeSessionParams next;
  next.mode = mode;
  next.optionPool = optionPool;
  next.wordBookId = wordBookId;
  next.planId = planId;
  next.resolvedDetailWords = resolvedDetailWords;
  for (const QString& key : lookupKeys) next.resolvedDetailWords.insert(key);
  for (const QString& word : attemptedWords) next.resolvedDetailWords.insert(normalizePracticeWord(word));
  next.words.reserve(words.size());
  for (const WordDetail& entry : words) {
    const WordDetail* found = lookup.value(normalizePracticeWord(entry.word), nullptr);
    if (!found) {
      next.words.push_back(entry);
      continue;
    }
    WordDetail merged = *found;
    merged.word = entry.word;
    next.words.push_back(std::move(merged));
  }
  return next;
}

FreePracticeSessionParams FreePracticeSessionParams::mergeDetail(const WordDetail& detail) const {
  const WordDetailMap one{{detail.word, detail}};
  return mergeDetails(one, QStringList{detail.word});
}

}  // namespace lk
