#include "features/study_plan/data/repositories/study_plan_guide_repository.h"

#include "core/error/exceptions.h"
#include "platform/storage/key_value_store.h"

namespace lk {

namespace {

constexpr StudyPlanGuideProgress kGuideProgressOrder[] = {
    StudyPlanGuideProgress::initial, StudyPlanGuideProgress::awaitingJoin,
    StudyPlanGuideProgress::awaitingPersonalTab, StudyPlanGuideProgress::completed};

StudyPlanGuideProgress guideReadProgress(const KeyValueStore& store) {
  const std::optional<QString> stored = store.getString(StudyPlanGuideRepository::kStorageKey);
  if (!stored) return StudyPlanGuideProgress::initial;
  return studyPlanGuideProgressFromName(*stored).value_or(StudyPlanGuideProgress::initial);
}

}  // namespace

QString studyPlanGuideProgressName(StudyPlanGuideProgress progress) {
  switch (progress) {
    case StudyPlanGuideProgress::initial:
      return QStringLiteral("initial");
    case StudyPlanGuideProgress::awaitingJoin:
      return QStringLiteral("awaitingJoin");
    case StudyPlanGuideProgress::awaitingPersonalTab:
      return QStringLiteral("awaitingPersonalTab");
    case StudyPlanGuideProgress::completed:
      return QStringLiteral("completed");
  }
  return QStringLiteral("initial");
}

std::optional<StudyPlanGuideProgress> studyPlanGuideProgressFromName(const QString& name) {
  for (StudyPlanGuideProgress progress : kGuideProgressOrder)
    if (studyPlanGuideProgressName(progress) == name) return progress;
  return std::nullopt;
}

StudyPlanGuideRepository& StudyPlanGuideRepository::instance() {
  static StudyPlanGuideRepository repository;
  return repository;
}

QCoro::Task<StudyPlanGuideProgress> StudyPlanGuideRepository::read() {
  const StudyPlanGuideProgress progress = guideReadProgress(KeyValueStore::shared());
  co_return progress;
}

QCoro::Task<> StudyPlanGuideRepository::advance(StudyPlanGuideProgress progress) {
  KeyValueStore& store = KeyValueStore::shared();
  if (guideReadProgress(store) >= progress) co_return;
  if (!store.setString(kStorageKey, studyPlanGuideProgressName(progress)))
    throw AppException(QStringLiteral("保存引导进度失败"));
}

}  // namespace lk
