#pragma once
// The events of LoginBloc: one per user action on the sign-in page, plus the
// countdown tick the controller sends itself.
#include <QString>

#include <variant>

namespace lk {

struct LoginModeSwitchedEvent {
  bool isCodeMode = true;
  bool operator==(const LoginModeSwitchedEvent&) const = default;
};

// Also carries the password form's account text.
struct PhoneNumberChangedEvent {
  QString phoneNumber;
  bool operator==(const PhoneNumberChangedEvent&) const = default;
};

struct VerificationCodeChangedEvent {
  QString verificationCode;
  bool operator==(const VerificationCodeChangedEvent&) const = default;
};

struct PasswordChangedEvent {
  QString password;
  bool operator==(const PasswordChangedEvent&) const = default;
};

struct GetVerificationCodeEvent {
  QString phoneNumber;
  bool operator==(const GetVerificationCodeEvent&) const = default;
};

struct CodeCountdownTickEvent {
  int seconds = 0;
  bool operator==(const CodeCountdownTickEvent&) const = default;
};

struct SubmitCodeLoginEvent {
  QString phoneNumber;
  QString verificationCode;
  bool operator==(const SubmitCodeLoginEvent&) const = default;
};

struct SubmitPasswordLoginEvent {
  QString phoneNumber;  // the account text
  QString password;
  bool operator==(const SubmitPasswordLoginEvent&) const = default;
};

using LoginEvent = std::variant<LoginModeSwitchedEvent, PhoneNumberChangedEvent, VerificationCodeChangedEvent,
                                PasswordChangedEvent, GetVerificationCodeEvent, CodeCountdownTickEvent,
                                SubmitCodeLoginEvent, SubmitPasswordLoginEvent>;

}  // namespace lk
