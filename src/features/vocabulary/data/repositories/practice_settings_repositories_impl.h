#pragma once
// The practice settings stores over their key-value entries. The two settings
// values are compact JSON objects with a "version" of 1 (keys in the written
// order); the follow-compare flag is a boolean entry. Reading is lenient: a
// number is cut toward zero, anything unreadable falls back (dictation: none,
// portable listening: its standard value, follow-compare: true).
#include "features/vocabulary/data/datasources/practice_settings_local_data_sources.h"
#include "features/vocabulary/domain/repositories/practice_settings_repositories.h"

#include <memory>

namespace lk {

// The stored texts, exactly as written.
QString dictationSettingsJsonText(const DictationSettings& settings);
QString portableListeningSettingsJsonText(const PortableListeningSettings& settings);
// The stored texts read back; none for anything that is not a valid version-1 entry.
std::optional<DictationSettings> parseDictationSettingsText(const QString& text);
std::optional<PortableListeningSettings> parsePortableListeningSettingsText(const QString& text);

class DictationSettingsRepositoryImpl : public DictationSettingsRepository {
 public:
  explicit DictationSettingsRepositoryImpl(std::shared_ptr<DictationSettingsLocalDataSource> source =
                                               std::make_shared<DictationSettingsLocalDataSourceImpl>());
  QCoro::Task<std::optional<DictationSettings>> load() override;
  QCoro::Task<void> save(DictationSettings settings) override;

 private:
  std::shared_ptr<DictationSettingsLocalDataSource> source_;
};

class PortableListeningSettingsRepositoryImpl : public PortableListeningSettingsRepository {
 public:
  explicit PortableListeningSettingsRepositoryImpl(
      std::shared_ptr<PortableListeningSettingsLocalDataSource> source =
          std::make_shared<PortableListeningSettingsLocalDataSourceImpl>());
  QCoro::Task<PortableListeningSettings> load() override;
  QCoro::Task<void> save(PortableListeningSettings settings) override;

 private:
  std::shared_ptr<PortableListeningSettingsLocalDataSource> source_;
};

class FollowCompareSettingsRepositoryImpl : public FollowCompareSettingsRepository {
 public:
  explicit FollowCompareSettingsRepositoryImpl(std::shared_ptr<FollowCompareSettingsLocalDataSource> source =
                                                   std::make_shared<FollowCompareSettingsLocalDataSourceImpl>());
  QCoro::Task<bool> loadAutoShowAssessmentResult() override;
  QCoro::Task<void> saveAutoShowAssessmentResult(bool value) override;

 private:
  std::shared_ptr<FollowCompareSettingsLocalDataSource> source_;
};

}  // namespace lk
