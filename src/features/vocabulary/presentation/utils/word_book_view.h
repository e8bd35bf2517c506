#pragma once
// A word book as the vocabulary views read it: one map with the entity's
// fields and the derived progress figures.
#include "features/vocabulary/domain/entities/word_book.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace lk::wordBookView {

// id, name, coverUrl, totalWords, categoryName, hasJoinedPlan, planId (-1
// when absent), learnedWords, studiedDays, dailyNewWords, totalStudyDays,
// status, progressText, progressPercentage (0..100) and percentText ("42%").
QVariantMap toMap(const WordBook& book);
QVariantList toList(const std::vector<WordBook>& books);
// Back from a map of toMap (what QML hands to C++ actions).
WordBook fromMap(const QVariantMap& map);
// A value a QML view closed its modal with, as a plain variant (QML hands
// numbers and objects over wrapped in a QJSValue).
QVariant modalResult(const QVariant& value);

}  // namespace lk::wordBookView
