#pragma once
// One object of a learning report: what was learnt and how. A time item
// carries "learningDuration"; a read-aloud item carries "followReadCount" and
// "followReadDuration" instead. "extraInfo" is a JSON text (a string, not an
// object) holding {"source": <what triggered the report>}.
#include "platform/json/json_reader.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace lk {

struct LearningReportItem {
  QString resourceType;
  qint64 resourceId = 0;
  QString operateType;
  std::optional<qint64> learningDuration;
  std::optional<qint64> followReadCount;
  std::optional<qint64> followReadDuration;
  QString source;

  static LearningReportItem timeItem(QString resourceType, qint64 resourceId, QString operateType,
                                     qint64 learningDuration, QString source);
  static LearningReportItem readAloudItem(QString resourceType, qint64 resourceId, QString operateType,
                                          qint64 followReadCount, qint64 followReadDuration, QString source);

  // Keys in this order: resourceType, resourceId, operateType, then
  // learningDuration or followReadCount and followReadDuration, extraInfo.
  Json toJson() const;
  bool operator==(const LearningReportItem&) const = default;
};

}  // namespace lk
