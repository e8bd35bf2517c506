#include "features/reading/data/services/reading_preference_storage_service.h"

#include "platform/database/database.h"

#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReadingPreferences, "lk.reading.preferences")

namespace lk {

namespace reading_preferences {

const DatabaseSchema& schema() {
  static const DatabaseSchema kSchema{
      QStringLiteral("reading_preferences"),
      DatabaseFolder::Support,
      {[](WriteTransaction& tx) {
        tx.execute(
            "CREATE TABLE ReadingPreferenceModel("
            " id INTEGER PRIMARY KEY, displayMode TEXT, updatedAt INTEGER)");
      }}};
  return kSchema;
}

}  // namespace reading_preferences

ReadingDisplayMode ReadingPreferenceStorageService::getDisplayMode() const {
  try {
    auto db = Database::open(reading_preferences::schema());
    const auto row = db->selectOne("SELECT displayMode FROM ReadingPreferenceModel WHERE id = 1");
    if (!row) return ReadingDisplayMode::imageText;
    const QString name = (*row)["displayMode"].optText("displayMode").value_or(QString());
    return reading_display_mode::fromName(name).value_or(ReadingDisplayMode::imageText);
  } catch (const std::exception& e) {
    qCWarning(lcReadingPreferences) << "display mode unreadable:" << e.what();
    return ReadingDisplayMode::imageText;
  }
}

void ReadingPreferenceStorageService::saveDisplayMode(ReadingDisplayMode mode) const {
  try {
    auto db = Database::open(reading_preferences::schema());
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
    db->write([&](WriteTransaction& tx) {
      tx.execute("INSERT OR REPLACE INTO ReadingPreferenceModel(id, displayMode, updatedAt) VALUES(1, ?, ?)",
                 {reading_display_mode::name(mode), now});
    });
  } catch (const std::exception& e) {
    qCWarning(lcReadingPreferences) << "display mode not saved:" << e.what();
  }
}

}  // namespace lk
