#pragma once
// The list of a practice round's words: a bottom sheet below 768 (a tap
// outside or a drag down closes it with nothing), a centred dialog from 768
// that a tap outside does not close. It opens scrolled so that the current
// word's row is centred, and completes with the tapped row's index (the
// current row included), else nothing. Dictation opens it as "本轮单词",
// portable listening as "播放列表".
#include "features/word_detail/domain/entities/word_detail.h"
#include "platform/router/router.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class DictationWordListSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static const QUrl kContent;
  // Every row is exactly this high, so the centring needs no measuring.
  static constexpr qreal kRowHeight = 72;

  explicit DictationWordListSheet(QObject* parent = nullptr) : QObject(parent) {}

  static QCoro::Task<std::optional<int>> show(Router& router, int currentIndex, QList<WordDetail> words,
                                              QString title = QStringLiteral("本轮单词"));

  // The rows as QML reads them: { word, meaning } with "暂无单词" for a
  // blank word and the display meaning.
  static QVariantList rows(const QList<WordDetail>& words);
  // The scroll offset that centres row `currentIndex` (clamped to the rows)
  // in a viewport of `viewportHeight`, clamped to the scroll range; 0
  // without rows.
  Q_INVOKABLE static qreal centredOffset(int currentIndex, int count, qreal viewportHeight);
};

}  // namespace lk
