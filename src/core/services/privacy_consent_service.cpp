#include "core/services/privacy_consent_service.h"

#include "platform/storage/key_value_store.h"

namespace lk {

bool PrivacyConsentService::hasAgreed() {
  return KeyValueStore::shared().getBool(QString::fromLatin1(kAgreedKey)) == std::optional<bool>(true);
}

bool PrivacyConsentService::setAgreed() { return KeyValueStore::shared().setBool(QString::fromLatin1(kAgreedKey), true); }

}  // namespace lk
