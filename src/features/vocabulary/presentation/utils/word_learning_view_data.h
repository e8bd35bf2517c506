#pragma once
// A learning word in the form the learning views bind to, and the text rules
// they follow: the word coloured by its phonics segments only when they spell
// it (trimmed, any letter case), meaning lines, sounds ("—" when blank).
#include "features/vocabulary/domain/entities/daily_word.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace lk::wordLearningView {

bool coloursWordBySegments(const StudyWord& word);
// displayMeaning cut at every run of line breaks, pieces trimmed, empty ones dropped.
QStringList meaningLines(const StudyWord& word);
// "/x/" or "—".
QString segmentSound(const QString& phoneticElement);
bool hasAudio(const QString& url);

// {id, displayWord, spans: [{text, color, dimColor}] (empty: plain word),
//  phonetic, audioUrl, hasAudio, sample, sampleChinese, sampleAudioUrl,
//  hasSampleAudio, photoUrl, meaningLines,
//  segments: [{letters, color, sound, audioUrl, playable}]}
QVariantMap wordView(const StudyWord& word);

}  // namespace lk::wordLearningView
