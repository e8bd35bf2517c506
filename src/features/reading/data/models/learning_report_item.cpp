#include "features/reading/data/models/learning_report_item.h"

namespace lk {

LearningReportItem LearningReportItem::timeItem(QString resourceType, qint64 resourceId, QString operateType,
                                                qint64 learningDuration, QString source) {
  LearningReportItem item;
  item.resourceType = std::move(resourceType);
  item.resourceId = resourceId;
  item.operateType = std::move(operateType);
  item.learningDuration = learningDuration;
  item.source = std::move(source);
  return item;
}

LearningReportItem LearningReportItem::readAloudItem(QString resourceType, qint64 resourceId, QString operateType,
                                                     qint64 followReadCount, qint64 followReadDuration,
                                                     QString source) {
  LearningReportItem item;
  item.resourceType = std::move(resourceType);
  item.resourceId = resourceId;
  item.operateType = std::move(operateType);
  item.followReadCount = followReadCount;
  item.followReadDuration = followReadDuration;
  item.source = std::move(source);
  return item;
}

Json LearningReportItem::toJson() const {
  Json out = Json::object();
  out["resourceType"] = toStdString(resourceType);
  out["resourceId"] = resourceId;
  out["operateType"] = toStdString(operateType);
  if (followReadCount || followReadDuration) {
    out["followReadCount"] = followReadCount.value_or(0);
    out["followReadDuration"] = followReadDuration.value_or(0);
  } else {
    out["learningDuration"] = learningDuration.value_or(0);
  }
  Json extra = Json::object();
  extra["source"] = toStdString(source);
  out["extraInfo"] = extra.dump();
  return out;
}

}  // namespace lk
