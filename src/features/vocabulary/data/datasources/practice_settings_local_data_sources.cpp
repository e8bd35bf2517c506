#include "features/vocabulary/data/datasources/practice_settings_local_data_sources.h"

#include "platform/storage/key_value_store.h"

namespace lk {

std::optional<QString> KeyValueTextEntry::read() const { return KeyValueStore::shared().getString(key_); }

bool KeyValueTextEntry::write(const QString& text) const { return KeyValueStore::shared().setString(key_, text); }

QCoro::Task<std::optional<QString>> DictationSettingsLocalDataSourceImpl::read() {
  co_return KeyValueTextEntry(QString::fromLatin1(kKey)).read();
}

QCoro::Task<bool> DictationSettingsLocalDataSourceImpl::write(QString text) {
  co_return KeyValueTextEntry(QString::fromLatin1(kKey)).write(text);
}

QCoro::Task<std::optional<QString>> PortableListeningSettingsLocalDataSourceImpl::read() {
  co_return KeyValueTextEntry(QString::fromLatin1(kKey)).read();
}

QCoro::Task<bool> PortableListeningSettingsLocalDataSourceImpl::write(QString text) {
  co_return KeyValueTextEntry(QString::fromLatin1(kKey)).write(text);
}

QCoro::Task<std::optional<bool>> FollowCompareSettingsLocalDataSourceImpl::readAutoShowAssessmentResult() {
  co_return KeyValueStore::shared().getBool(QString::fromLatin1(kKey));
}

QCoro::Task<bool> FollowCompareSettingsLocalDataSourceImpl::writeAutoShowAssessmentResult(bool value) {
  co_return KeyValueStore::shared().setBool(QString::fromLatin1(kKey), value);
}

}  // namespace lk
