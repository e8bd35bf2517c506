#pragma once
// The reader's settings in the key-value store, one "reading_" key each,
// shared by every book and account of the machine. Values are stored as given
// (the reader clamps sizes before saving). A missing key, or one holding
// another kind of value, reads as the default. A write the store refuses
// throws ReadingSettingsWriteException.
#include "core/error/exceptions.h"
#include "features/speech_assessment/domain/entities/assessment_difficulty.h"

#include <optional>

namespace lk {

class KeyValueStore;

class ReadingSettingsWriteException : public AppException {
 public:
  explicit ReadingSettingsWriteException(const QString& key)
      : AppException(QStringLiteral("阅读设置保存失败: ") + key) {}
};

class ReadingSettingsStorageService {
 public:
  // nullptr: KeyValueStore::shared(), looked up at each call.
  explicit ReadingSettingsStorageService(KeyValueStore* store = nullptr) : store_(store) {}

  double getPlaybackSpeed() const;                      // 1.0
  bool getShowTranslation() const;                      // true
  bool getAutoShowAssessmentResult() const;             // true
  bool getAutoPlayOnPageTurn() const;                   // true
  bool getAutoPlayEnabled() const;                      // true
  bool getAssessmentFeedbackEnabled() const;            // true
  int getAutoTurnPageDelay() const;                     // 0 seconds
  std::optional<double> getSubtitleFontSize() const;    // none: the caller's default
  std::optional<double> getSubtitlePanelHeight() const; // none: the caller's default
  AssessmentDifficulty getAssessmentDifficulty() const; // easy

  void savePlaybackSpeed(double speed) const;
  void saveShowTranslation(bool value) const;
  void saveAutoShowAssessmentResult(bool value) const;
  void saveAutoPlayOnPageTurn(bool value) const;
  void saveAutoPlayEnabled(bool value) const;
  void saveAssessmentFeedbackEnabled(bool value) const;
  void saveAutoTurnPageDelay(int seconds) const;
  void saveSubtitleFontSize(double size) const;
  void saveSubtitlePanelHeight(double height) const;
  void saveAssessmentDifficulty(AssessmentDifficulty difficulty) const;

 private:
  KeyValueStore& store() const;
  KeyValueStore* store_;
};

}  // namespace lk
