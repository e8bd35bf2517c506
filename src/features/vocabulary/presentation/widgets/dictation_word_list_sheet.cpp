#include "features/vocabulary/presentation/widgets/dictation_word_list_sheet.h"

#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/modal_content.h"

#include <QVariantMap>

#include <algorithm>

namespace lk {

const QUrl DictationWordListSheet::kContent(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/DictationWordListSheetView.qml"));

QVariantList DictationWordListSheet::rows(const QList<WordDetail>& words) {
  QVariantList out;
  out.reserve(words.size());
  for (const WordDetail& w : words) {
    out << QVariantMap{{QStringLiteral("word"), w.word.isEmpty() ? QStringLiteral("暂无单词") : w.word},
                       {QStringLiteral("meaning"), w.displayMeaning()}};
  }
  return out;
}

qreal DictationWordListSheet::centredOffset(int currentIndex, int count, qreal viewportHeight) {
  if (count <= 0) return 0;
  const int index = std::clamp(currentIndex, 0, count - 1);
  const qreal target = index * kRowHeight - (viewportHeight - kRowHeight) / 2;
  const qreal maxOffset = std::max<qreal>(0, count * kRowHeight - viewportHeight);
  return std::clamp<qreal>(target, 0, maxOffset);
}

QCoro::Task<std::optional<int>> DictationWordListSheet::show(Router& router, int currentIndex,
                                                             QList<WordDetail> words, QString title) {
  const QVariantMap properties{{QStringLiteral("rows"), rows(words)},
                               {QStringLiteral("currentIndex"), currentIndex},
                               {QStringLiteral("title"), title}};
  AdaptiveModalOptions options;
  options.maxWidth = 560;
  options.name = QStringLiteral("dictation-word-list-sheet");
  QCoro::Task<QVariant> modal =
      AdaptiveModals::showAdaptiveModal(router, ModalContent::fromUrl(kContent, properties), options);
  const QVariant result = co_await std::move(modal);
  bool ok = false;
  const int picked = result.toInt(&ok);
  if (!result.isValid() || !ok || picked < 0 || picked >= words.size()) co_return std::nullopt;
  co_return picked;
}

}  // namespace lk
