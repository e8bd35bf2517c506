#pragma once
// How far this device has come through the study-plan tab's first-use guide,
// kept in the key-value store and only ever moved forward. Not per account.
#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

// In progress order.
enum class StudyPlanGuideProgress { initial, awaitingJoin, awaitingPersonalTab, completed };

QString studyPlanGuideProgressName(StudyPlanGuideProgress progress);
// The value whose name is exactly `name`; none for anything else.
std::optional<StudyPlanGuideProgress> studyPlanGuideProgressFromName(const QString& name);

class StudyPlanGuideRepository {
 public:
  static inline const QString kStorageKey = QStringLiteral("study_plan_guide_progress_v1");

  virtual ~StudyPlanGuideRepository() = default;

  // The one instance the app uses (stateless over KeyValueStore::shared()).
  static StudyPlanGuideRepository& instance();

  // The stored progress; initial when nothing (or an unknown name) is stored.
  virtual QCoro::Task<StudyPlanGuideProgress> read();
  // Stores `progress` when it is further than the stored one; throws when the
  // store refuses the write.
  virtual QCoro::Task<> advance(StudyPlanGuideProgress progress);
};

}  // namespace lk
