#pragma once
// The tasks of one resource type of one study-plan day, and the one being
// done. The reader and the two players step through it and complete the
// target task when it finishes. A context is identified by its task list
// object: copies made by copyWithIndex share the list, and two contexts are
// equal when they share the list and point at the same task.
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

struct PlanTaskItem {
  qint64 taskId = 0;      // sent to the service when the task is completed
  qint64 resourceId = 0;  // the book, video or song id
  QString title;
  std::optional<QString> coverUrl;
  bool isCompleted = false;

  bool operator==(const PlanTaskItem&) const = default;
};

struct PlanTaskContext {
  std::shared_ptr<const std::vector<PlanTaskItem>> tasks = std::make_shared<const std::vector<PlanTaskItem>>();
  int targetEpisodeIndex = 0;

  PlanTaskContext() = default;
  PlanTaskContext(std::vector<PlanTaskItem> items, int target)
      : tasks(std::make_shared<const std::vector<PlanTaskItem>>(std::move(items))), targetEpisodeIndex(target) {}

  // The same task list with another target; the index is not checked.
  PlanTaskContext copyWithIndex(int index) const {
    PlanTaskContext copy = *this;
    copy.targetEpisodeIndex = index;
    return copy;
  }
  // The target task, when the index lies inside the list.
  const PlanTaskItem* target() const {
    if (!tasks || targetEpisodeIndex < 0 || targetEpisodeIndex >= static_cast<int>(tasks->size())) return nullptr;
    return &(*tasks)[static_cast<size_t>(targetEpisodeIndex)];
  }

  bool operator==(const PlanTaskContext& other) const {
    return tasks == other.tasks && targetEpisodeIndex == other.targetEpisodeIndex;
  }
};

}  // namespace lk
