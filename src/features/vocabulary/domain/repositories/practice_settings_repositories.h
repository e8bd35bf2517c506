#pragma once
// The three practice settings stores. Each reads or writes the key-value store
// afresh on every call and keeps nothing in memory. Loads never fail; a save
// of an invalid value throws std::invalid_argument before touching the store,
// and a write the store refuses throws PracticeSettingsWriteException.
#include "features/vocabulary/domain/entities/dictation_settings.h"
#include "features/vocabulary/domain/entities/portable_listening_settings.h"

#include <QCoroTask>

#include <optional>
#include <stdexcept>

namespace lk {

class PracticeSettingsWriteException : public std::runtime_error {
 public:
  PracticeSettingsWriteException() : std::runtime_error("PracticeSettingsWriteException: the settings store refused the write") {}
};

class DictationSettingsRepository {
 public:
  virtual ~DictationSettingsRepository() = default;
  // None when nothing valid is stored.
  virtual QCoro::Task<std::optional<DictationSettings>> load() = 0;
  virtual QCoro::Task<void> save(DictationSettings settings) = 0;
};

class PortableListeningSettingsRepository {
 public:
  virtual ~PortableListeningSettingsRepository() = default;
  // The standard value when nothing valid is stored.
  virtual QCoro::Task<PortableListeningSettings> load() = 0;
  virtual QCoro::Task<void> save(PortableListeningSettings settings) = 0;
};

class FollowCompareSettingsRepository {
 public:
  virtual ~FollowCompareSettingsRepository() = default;
  // True when nothing (or something else) is stored.
  virtual QCoro::Task<bool> loadAutoShowAssessmentResult() = 0;
  virtual QCoro::Task<void> saveAutoShowAssessmentResult(bool value) = 0;
};

}  // namespace lk
