#pragma once
// The user's agreement to the privacy terms, one key-value flag. Signing in
// counts as agreeing.
namespace lk {

class PrivacyConsentService {
 public:
  static constexpr const char* kAgreedKey = "privacy_consent_agreed";

  // True only when the flag holds the boolean true.
  static bool hasAgreed();
  // False when the store could not write the flag.
  static bool setAgreed();
};

}  // namespace lk
