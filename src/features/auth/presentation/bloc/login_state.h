#pragma once
// The states of LoginBloc. LoginInitialState is the form; the others mark a
// running request or a one-shot result that is followed at once by a form
// state (except LoginSuccessState, after which the page closes).
#include <QString>

#include <optional>
#include <variant>

namespace lk {

// Field error keys; the page shows them as Chinese texts.
namespace login_field_error {
inline constexpr const char* kPhoneNumberRequired = "phoneNumberRequired";
inline constexpr const char* kPhoneNumberInvalid = "phoneNumberInvalid";
inline constexpr const char* kVerificationCodeRequired = "verificationCodeRequired";
inline constexpr const char* kVerificationCodeInvalid = "verificationCodeInvalid";
inline constexpr const char* kPasswordRequired = "passwordRequired";
}  // namespace login_field_error

struct LoginInitialState {
  bool isCodeMode = true;
  QString phoneNumber;
  QString verificationCode;
  QString password;
  int codeCountdown = 0;
  std::optional<QString> phoneNumberError;
  std::optional<QString> verificationCodeError;
  std::optional<QString> passwordError;

  bool operator==(const LoginInitialState&) const = default;

  // The fields a copy may change; errors not given are cleared, so every copy
  // (a countdown tick too) drops the errors it does not carry.
  struct Changes {
    std::optional<bool> isCodeMode = std::nullopt;
    std::optional<QString> phoneNumber = std::nullopt;
    std::optional<QString> verificationCode = std::nullopt;
    std::optional<QString> password = std::nullopt;
    std::optional<int> codeCountdown = std::nullopt;
    std::optional<QString> phoneNumberError = std::nullopt;
    std::optional<QString> verificationCodeError = std::nullopt;
    std::optional<QString> passwordError = std::nullopt;
  };
  LoginInitialState copyWith(const Changes& changes) const {
    LoginInitialState next;
    next.isCodeMode = changes.isCodeMode.value_or(isCodeMode);
    next.phoneNumber = changes.phoneNumber.value_or(phoneNumber);
    next.verificationCode = changes.verificationCode.value_or(verificationCode);
    next.password = changes.password.value_or(password);
    next.codeCountdown = changes.codeCountdown.value_or(codeCountdown);
    next.phoneNumberError = changes.phoneNumberError;
    next.verificationCodeError = changes.verificationCodeError;
    next.passwordError = changes.passwordError;
    return next;
  }
};

struct LoginLoadingState {
  bool operator==(const LoginLoadingState&) const = default;
};

struct SendingCodeState {
  bool operator==(const SendingCodeState&) const = default;
};

struct CodeSentSuccessState {
  bool operator==(const CodeSentSuccessState&) const = default;
};

struct CodeSentFailureState {
  QString message;
  bool operator==(const CodeSentFailureState&) const = default;
};

// "登录成功：" followed by the nickname.
struct LoginSuccessState {
  QString message;
  bool operator==(const LoginSuccessState&) const = default;
};

// `displayMessage` is set only when the credentials could not be stored.
struct LoginFailureState {
  QString message;
  std::optional<QString> displayMessage;
  bool operator==(const LoginFailureState&) const = default;
};

using LoginState = std::variant<LoginInitialState, LoginLoadingState, SendingCodeState, CodeSentSuccessState,
                                CodeSentFailureState, LoginSuccessState, LoginFailureState>;

}  // namespace lk
