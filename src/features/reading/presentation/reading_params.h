#pragma once
// The route extra of "/reading": the picture book to open and, inside a
// study plan, the day's picture-book tasks with the one being opened. The
// navigators pass the book id alone.
#include "features/study_plan/domain/entities/plan_task_context.h"

#include <QMetaType>
#include <QtGlobal>

#include <optional>

namespace lk {

struct ReadingParams {
  qint64 bookId = 0;
  std::optional<PlanTaskContext> planTaskContext{};
  bool operator==(const ReadingParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::ReadingParams)
