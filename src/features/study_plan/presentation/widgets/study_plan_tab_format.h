#pragma once
// The study-plan tab's view rules as functions (button and badge tables,
// durations, grid columns, the guide bubble's placement), and the QML
// singleton StudyPlanTabFormat that the views bind to.
#include "features/study_plan/domain/entities/my_plan.h"
#include "features/study_plan/domain/entities/public_plan.h"

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk::studyPlanTabFormat {

struct FeaturedButton {
  QString text;
  std::optional<QColor> background;  // none: the brand colour
  QColor textColor;
  bool joins = false;  // the button sends a join
  bool operator==(const FeaturedButton&) const = default;
};
FeaturedButton featuredButton(bool joined, const std::optional<QString>& status);

// "#RRGGBB" (or without the "#"): opaque colour; none when unreadable.
std::optional<QColor> tagColor(const std::optional<QString>& text);

// "N days" below a week, else whole weeks rounded up.
QString durationText(qint64 studyTotalDays);

struct PlanBadge {
  QString text;
  QColor color;
  QString icon;  // MaterialIcon name
  bool operator==(const PlanBadge&) const = default;
};
// The hub's "继续学习" cards.
PlanBadge activePlanBadge(const MyPlan& plan);
QString activePlanSubtitle(const MyPlan& plan);
// The personal tab's plan cards.
PlanBadge myPlanBadge(const MyPlan& plan);
QString myPlanSubtitle(const MyPlan& plan);

// Plan card grids: 3 columns from 1100, 2 from 768, else 1.
int planColumnCount(double windowWidth);

// The id the detail page is opened with: a joined plan's own copy when known.
qint64 detailId(const PublicPlan& plan);

// Where the guide's bubble goes in a guide of `host` size.
struct GuideBubble {
  bool shown = false;
  double width = 0;
  double left = 0;
  bool below = true;
  double top = 0;     // when below
  double bottom = 0;  // when above: distance from the guide's bottom
  double maxHeight = 0;
  double arrowX = 0;  // from the bubble's left edge
  bool operator==(const GuideBubble&) const = default;
};
GuideBubble guideBubble(QSizeF host, QRectF target, std::optional<QRectF> card);

}  // namespace lk::studyPlanTabFormat

namespace lk {

class StudyPlanTabFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static int planColumnCount(double windowWidth) { return studyPlanTabFormat::planColumnCount(windowWidth); }
  // {shown, width, left, below, top, bottom, maxHeight, arrowX}; an empty
  // card rectangle means no card.
  Q_INVOKABLE static QVariantMap guideBubble(double width, double height, QRectF target, QRectF card);
};

}  // namespace lk
