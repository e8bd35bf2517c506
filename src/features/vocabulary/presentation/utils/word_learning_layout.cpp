#include "features/vocabulary/presentation/utils/word_learning_layout.h"

#include <QSizeF>

#include <algorithm>

namespace lk {

bool WordLearningLayout::isDetailLandscape(qreal windowWidth, qreal windowHeight) {
  return windowWidth >= 768 && windowWidth > windowHeight;
}

TabletQuestionBoxes WordLearningLayout::tabletQuestionBoxes(std::optional<qreal> maxWidth,
                                                            std::optional<qreal> maxHeight, bool landscape) {
  const qreal available = maxWidth ? *maxWidth - 32 : 1000;
  TabletQuestionBoxes boxes;
  boxes.promptWidth = std::min(available, landscape ? qreal(900) : qreal(680));
  boxes.answersWidth = std::min(available, landscape ? qreal(1000) : qreal(680));
  boxes.preferredBottomSpacing = maxWidth ? (*maxWidth - boxes.answersWidth) / 2 : 16;
  boxes.minHeight = maxHeight && *maxHeight > 0 ? *maxHeight : 0;
  return boxes;
}

AdaptiveQuestionLayoutMetrics WordLearningLayout::measureTabletQuestion(std::optional<qreal> maxWidth,
                                                                        qreal minHeight, QSizeF prompt,
                                                                        QSizeF answers,
                                                                        qreal preferredBottomSpacing) {
  const qreal content = prompt.height() + kSectionGap + answers.height();
  const qreal height = std::max(minHeight, content + kMinimumBottomSpacing);
  const qreal free = std::max(height - content, kMinimumBottomSpacing);
  const qreal bottom = std::min(preferredBottomSpacing, free);
  const qreal top = (free - bottom) / 2;
  AdaptiveQuestionLayoutMetrics metrics;
  metrics.width = maxWidth ? *maxWidth : std::max(prompt.width(), answers.width());
  metrics.height = height;
  metrics.promptY = top;
  metrics.answersY = top + prompt.height() + kSectionGap + top;
  metrics.promptX = (metrics.width - prompt.width()) / 2;
  metrics.answersX = (metrics.width - answers.width()) / 2;
  return metrics;
}

QVariantMap WordLearningLayout::questionBoxes(qreal maxWidth, qreal maxHeight, bool landscape) {
  const TabletQuestionBoxes boxes = tabletQuestionBoxes(maxWidth, maxHeight, landscape);
  return {{QStringLiteral("promptWidth"), boxes.promptWidth},
          {QStringLiteral("answersWidth"), boxes.answersWidth},
          {QStringLiteral("preferredBottomSpacing"), boxes.preferredBottomSpacing},
          {QStringLiteral("minHeight"), boxes.minHeight}};
}

QVariantMap WordLearningLayout::questionPlacement(qreal maxWidth, qreal minHeight, qreal promptWidth,
                                                  qreal promptHeight, qreal answersWidth, qreal answersHeight,
                                                  qreal preferredBottomSpacing) {
  const AdaptiveQuestionLayoutMetrics m =
      measureTabletQuestion(maxWidth, minHeight, QSizeF(promptWidth, promptHeight),
                            QSizeF(answersWidth, answersHeight), preferredBottomSpacing);
  return {{QStringLiteral("width"), m.width},     {QStringLiteral("height"), m.height},
          {QStringLiteral("promptX"), m.promptX}, {QStringLiteral("promptY"), m.promptY},
          {QStringLiteral("answersX"), m.answersX}, {QStringLiteral("answersY"), m.answersY}};
}

QVariantMap WordLearningLayout::summaryFrame(qreal windowWidth, qreal windowHeight) {
  const bool sheet = windowWidth < 768;
  return {{QStringLiteral("isSheet"), sheet},
          {QStringLiteral("width"), sheet ? windowWidth : qreal(680)},
          {QStringLiteral("maxHeight"), sheet ? 0.88 * windowHeight : std::min(0.88 * windowHeight, qreal(720))}};
}

}  // namespace lk
