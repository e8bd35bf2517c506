#pragma once
// The practice settings entries of the key-value store (KeyValueStore::shared(),
// asked for on every call). Reads give none for a missing entry or one of
// another kind; writes answer whether the store took the value.
#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

class DictationSettingsLocalDataSource {
 public:
  virtual ~DictationSettingsLocalDataSource() = default;
  virtual QCoro::Task<std::optional<QString>> read() = 0;
  virtual QCoro::Task<bool> write(QString text) = 0;
};

class PortableListeningSettingsLocalDataSource {
 public:
  virtual ~PortableListeningSettingsLocalDataSource() = default;
  virtual QCoro::Task<std::optional<QString>> read() = 0;
  virtual QCoro::Task<bool> write(QString text) = 0;
};

class FollowCompareSettingsLocalDataSource {
 public:
  virtual ~FollowCompareSettingsLocalDataSource() = default;
  virtual QCoro::Task<std::optional<bool>> readAutoShowAssessmentResult() = 0;
  virtual QCoro::Task<bool> writeAutoShowAssessmentResult(bool value) = 0;
};

// Text entry under one key.
class KeyValueTextEntry {
 public:
  explicit KeyValueTextEntry(QString key) : key_(std::move(key)) {}
  std::optional<QString> read() const;
  bool write(const QString& text) const;

 private:
  QString key_;
};

class DictationSettingsLocalDataSourceImpl : public DictationSettingsLocalDataSource {
 public:
  static constexpr char kKey[] = "free_practice_dictation_settings_v1";
  QCoro::Task<std::optional<QString>> read() override;
  QCoro::Task<bool> write(QString text) override;
};

class PortableListeningSettingsLocalDataSourceImpl : public PortableListeningSettingsLocalDataSource {
 public:
  static constexpr char kKey[] = "free_practice_portable_listening_settings_v1";
  QCoro::Task<std::optional<QString>> read() override;
  QCoro::Task<bool> write(QString text) override;
};

class FollowCompareSettingsLocalDataSourceImpl : public FollowCompareSettingsLocalDataSource {
 public:
  static constexpr char kKey[] = "free_practice_follow_compare_auto_show_assessment_result_v1";
  QCoro::Task<std::optional<bool>> readAutoShowAssessmentResult() override;
  QCoro::Task<bool> writeAutoShowAssessmentResult(bool value) override;
};

}  // namespace lk
