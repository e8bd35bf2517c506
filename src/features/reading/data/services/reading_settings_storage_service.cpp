#include "features/reading/data/services/reading_settings_storage_service.h"

#include "platform/storage/key_value_store.h"

#include <limits>

namespace lk {

namespace reading_settings_keys {
const QString kPlaybackSpeed = QStringLiteral("reading_playback_speed");
const QString kShowTranslation = QStringLiteral("reading_show_translation");
const QString kAutoShowAssessmentResult = QStringLiteral("reading_auto_show_assessment_result");
const QString kAutoPlayOnPageTurn = QStringLiteral("reading_auto_play_on_page_turn");
const QString kAutoPlayEnabled = QStringLiteral("reading_auto_play_enabled");
const QString kAssessmentFeedbackEnabled = QStringLiteral("reading_assessment_feedback_enabled");
const QString kAutoTurnPageDelay = QStringLiteral("reading_auto_turn_page_delay");
const QString kSubtitleFontSize = QStringLiteral("reading_subtitle_font_size");
const QString kSubtitlePanelHeight = QStringLiteral("reading_subtitle_panel_height");
const QString kAssessmentDifficulty = QStringLiteral("reading_assessment_difficulty");

void ensureWritten(bool ok, const QString& key) {
  if (!ok) throw ReadingSettingsWriteException(key);
}
}  // namespace reading_settings_keys

using namespace reading_settings_keys;

KeyValueStore& ReadingSettingsStorageService::store() const { return store_ ? *store_ : KeyValueStore::shared(); }

double ReadingSettingsStorageService::getPlaybackSpeed() const {
  return store().getDouble(kPlaybackSpeed).value_or(1.0);
}
bool ReadingSettingsStorageService::getShowTranslation() const {
  return store().getBool(kShowTranslation).value_or(true);
}
bool ReadingSettingsStorageService::getAutoShowAssessmentResult() const {
  return store().getBool(kAutoShowAssessmentResult).value_or(true);
}
bool ReadingSettingsStorageService::getAutoPlayOnPageTurn() const {
  return store().getBool(kAutoPlayOnPageTurn).value_or(true);
}
bool ReadingSettingsStorageService::getAutoPlayEnabled() const {
  return store().getBool(kAutoPlayEnabled).value_or(true);
}
bool ReadingSettingsStorageService::getAssessmentFeedbackEnabled() const {
  return store().getBool(kAssessmentFeedbackEnabled).value_or(true);
}
int ReadingSettingsStorageService::getAutoTurnPageDelay() const {
  const auto value = store().getInt(kAutoTurnPageDelay);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(*value);
}
std::optional<double> ReadingSettingsStorageService::getSubtitleFontSize() const {
  return store().getDouble(kSubtitleFontSize);
}
std::optional<double> ReadingSettingsStorageService::getSubtitlePanelHeight() const {
  return store().getDouble(kSubtitlePanelHeight);
}
AssessmentDifficulty ReadingSettingsStorageService::getAssessmentDifficulty() const {
  const auto name = store().getString(kAssessmentDifficulty);
  if (!name) return AssessmentDifficulty::easy;
  return assessment_difficulty::fromName(*name).value_or(AssessmentDifficulty::easy);
}

void ReadingSettingsStorageService::savePlaybackSpeed(double speed) const {
  ensureWritten(store().setDouble(kPlaybackSpeed, speed), kPlaybackSpeed);
}
void ReadingSettingsStorageService::saveShowTranslation(bool value) const {
  ensureWritten(store().setBool(kShowTranslation, value), kShowTranslation);
}
void ReadingSettingsStorageService::saveAutoShowAssessmentResult(bool value) const {
  ensureWritten(store().setBool(kAutoShowAssessmentResult, value), kAutoShowAssessmentResult);
}
void ReadingSettingsStorageService::saveAutoPlayOnPageTurn(bool value) const {
  ensureWritten(store().setBool(kAutoPlayOnPageTurn, value), kAutoPlayOnPageTurn);
}
void ReadingSettingsStorageService::saveAutoPlayEnabled(bool value) const {
  ensureWritten(store().setBool(kAutoPlayEnabled, value), kAutoPlayEnabled);
}
void ReadingSettingsStorageService::saveAssessmentFeedbackEnabled(bool value) const {
  ensureWritten(store().setBool(kAssessmentFeedbackEnabled, value), kAssessmentFeedbackEnabled);
}
void ReadingSettingsStorageService::saveAutoTurnPageDelay(int seconds) const {
  ensureWritten(store().setInt(kAutoTurnPageDelay, seconds), kAutoTurnPageDelay);
}
void ReadingSettingsStorageService::saveSubtitleFontSize(double size) const {
  ensureWritten(store().setDouble(kSubtitleFontSize, size), kSubtitleFontSize);
}
void ReadingSettingsStorageService::saveSubtitlePanelHeight(double height) const {
  ensureWritten(store().setDouble(kSubtitlePanelHeight, height), kSubtitlePanelHeight);
}
void ReadingSettingsStorageService::saveAssessmentDifficulty(AssessmentDifficulty difficulty) const {
  ensureWritten(store().setString(kAssessmentDifficulty, assessment_difficulty::name(difficulty)),
                kAssessmentDifficulty);
}

}  // namespace lk
