#pragma once
// Whether the reader's first-run controls guide was completed on this
// installation: one flag in the key-value store (absent: not completed).
#include <QCoroTask>
#include <QString>

namespace lk {

class KeyValueStore;

class ReadingControlsGuideRepository {
 public:
  static inline const QString kKey = QStringLiteral("reading_controls_guide_completed_v1");

  // null: the app's shared store.
  explicit ReadingControlsGuideRepository(KeyValueStore* store = nullptr) : store_(store) {}
  virtual ~ReadingControlsGuideRepository() = default;

  virtual QCoro::Task<bool> isCompleted() const;
  // Throws when the flag cannot be stored.
  virtual QCoro::Task<void> complete() const;

 private:
  KeyValueStore& store() const;
  KeyValueStore* store_;
};

}  // namespace lk
