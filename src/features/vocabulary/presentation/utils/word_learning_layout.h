#pragma once
// Sizes and placement rules of the learning screens, as functions the views
// bind to: the detail layout's choice, the tablet question layout (boxes and
// the measuring rule that balances prompt and answers in the window) and the
// summary's frame.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

struct TabletQuestionBoxes {
  qreal promptWidth = 0;
  qreal answersWidth = 0;
  // The distance from the window's side to the answers.
  qreal preferredBottomSpacing = 0;
  // The layout's least height (the window area's).
  qreal minHeight = 0;
  bool operator==(const TabletQuestionBoxes&) const = default;
};

struct AdaptiveQuestionLayoutMetrics {
  qreal width = 0;
  qreal height = 0;
  qreal promptX = 0;
  qreal promptY = 0;
  qreal answersX = 0;
  qreal answersY = 0;
  bool operator==(const AdaptiveQuestionLayoutMetrics&) const = default;
};

class WordLearningLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr qreal kSectionGap = 32;
  static constexpr qreal kMinimumBottomSpacing = 16;

  using QObject::QObject;

  // Landscape detail only in a tablet or desktop window wider than high.
  Q_INVOKABLE static bool isDetailLandscape(qreal windowWidth, qreal windowHeight);

  // From the window area's greatest width and height (none: unbounded).
  static TabletQuestionBoxes tabletQuestionBoxes(std::optional<qreal> maxWidth, std::optional<qreal> maxHeight,
                                                 bool landscape);
  // Places prompt and answers: the free height goes below the answers up to
  // preferredBottomSpacing, the rest is shared above the prompt and between
  // the two; content taller than minHeight scrolls with 16 below it.
  static AdaptiveQuestionLayoutMetrics measureTabletQuestion(std::optional<qreal> maxWidth, qreal minHeight,
                                                             QSizeF prompt, QSizeF answers,
                                                             qreal preferredBottomSpacing);

  // QML forms: {promptWidth, answersWidth, preferredBottomSpacing, minHeight}
  // and {width, height, promptX, promptY, answersX, answersY}.
  Q_INVOKABLE static QVariantMap questionBoxes(qreal maxWidth, qreal maxHeight, bool landscape);
  Q_INVOKABLE static QVariantMap questionPlacement(qreal maxWidth, qreal minHeight, qreal promptWidth,
                                                   qreal promptHeight, qreal answersWidth, qreal answersHeight,
                                                   qreal preferredBottomSpacing);

  // The summary: {isSheet, width, maxHeight}; the dialog is 680 wide and
  // min(0.88 × height, 720) high, the sheet full width up to 0.88 × height.
  Q_INVOKABLE static QVariantMap summaryFrame(qreal windowWidth, qreal windowHeight);
};

}  // namespace lk
