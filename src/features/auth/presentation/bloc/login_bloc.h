#pragma once
// The state controller of the sign-in page: the form's mode, texts and field
// errors, the SMS resend countdown, code requests and both sign-ins.
//
// QML reads the view properties below (raised in onStateChanged) and sends
// events through the Q_INVOKABLE methods named after them. The one-shot
// states (code sent or not, signed in, sign-in failed) each reach the page
// once, as the signal raised when the controller enters that state.
//
// Requests run through use cases held in shared_ptrs; a handler copies the
// pointer into its own frame before it waits, so a page closed mid-request
// destroys the controller safely and the late answer is dropped.
#include "core/storage/persistent_auth_storage.h"
#include "features/auth/data/models/login_response.h"
#include "features/auth/domain/usecases/login_with_code_use_case.h"
#include "features/auth/domain/usecases/login_with_password_use_case.h"
#include "features/auth/domain/usecases/send_code_use_case.h"
#include "features/auth/presentation/bloc/login_event.h"
#include "features/auth/presentation/bloc/login_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace lk {

class AuthSessionService;
class HttpClient;
class Timer;

class LoginBloc : public QObject, public Bloc<LoginEvent, LoginState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Built by the sign-in route")
  // The mode of the form shown; while a request runs, the mode of the last form state.
  Q_PROPERTY(bool isCodeMode READ isCodeMode NOTIFY viewChanged)
  // Seconds left before a new code may be requested (0 outside the form state).
  Q_PROPERTY(int codeCountdown READ codeCountdown NOTIFY viewChanged)
  Q_PROPERTY(QString codeButtonText READ codeButtonText NOTIFY viewChanged)
  Q_PROPERTY(bool codeButtonEnabled READ codeButtonEnabled NOTIFY viewChanged)
  // A request of the code form runs (a sign-in or a code request).
  Q_PROPERTY(bool codeFormBusy READ codeFormBusy NOTIFY viewChanged)
  // A sign-in runs.
  Q_PROPERTY(bool passwordFormBusy READ passwordFormBusy NOTIFY viewChanged)
  // Field errors as shown (empty: none).
  Q_PROPERTY(QString phoneNumberErrorText READ phoneNumberErrorText NOTIFY viewChanged)
  Q_PROPERTY(QString verificationCodeErrorText READ verificationCodeErrorText NOTIFY viewChanged)
  Q_PROPERTY(QString passwordErrorText READ passwordErrorText NOTIFY viewChanged)

 public:
  struct Dependencies {
    std::shared_ptr<SendCodeUseCase> sendCode;
    std::shared_ptr<LoginWithCodeUseCase> loginWithCode;
    std::shared_ptr<LoginWithPasswordUseCase> loginWithPassword;
    // Normally TokenStorageService::saveUserInfo.
    std::function<QCoro::Task<>(QString userInfoJson, SaveUserInfoOptions options)> saveUserInfo;
    AuthSessionService* session = nullptr;

    // The sign-in service client over `client` (which must outlive the
    // controller's requests), the app's credential store and session.
    static Dependencies over(HttpClient& client);
  };

  static constexpr int kCodeCountdownSeconds = 60;

  // Over the app's API client (DioClient::dio()).
  explicit LoginBloc(QObject* parent = nullptr);
  LoginBloc(Dependencies dependencies, QObject* parent = nullptr);
  ~LoginBloc() override;

  // Stops the resend countdown, then closes.
  void close();

  bool isCodeMode() const { return lastForm_.isCodeMode; }
  int codeCountdown() const;
  QString codeButtonText() const;
  bool codeButtonEnabled() const;
  bool codeFormBusy() const;
  bool passwordFormBusy() const;
  QString phoneNumberErrorText() const;
  QString verificationCodeErrorText() const;
  QString passwordErrorText() const;

  // The text a field error key is shown as; other texts unchanged, none as "".
  static QString fieldErrorText(const std::optional<QString>& key);

  Q_INVOKABLE void switchLoginMode(bool isCodeMode) { add(LoginModeSwitchedEvent{isCodeMode}); }
  Q_INVOKABLE void changePhoneNumber(const QString& phoneNumber) { add(PhoneNumberChangedEvent{phoneNumber}); }
  Q_INVOKABLE void changeVerificationCode(const QString& code) { add(VerificationCodeChangedEvent{code}); }
  Q_INVOKABLE void changePassword(const QString& password) { add(PasswordChangedEvent{password}); }
  Q_INVOKABLE void getVerificationCode(const QString& phoneNumber) { add(GetVerificationCodeEvent{phoneNumber}); }
  Q_INVOKABLE void submitCodeLogin(const QString& phoneNumber, const QString& code) {
    add(SubmitCodeLoginEvent{phoneNumber, code});
  }
  Q_INVOKABLE void submitPasswordLogin(const QString& account, const QString& password) {
    add(SubmitPasswordLoginEvent{account, password});
  }

 Q_SIGNALS:
  void viewChanged();
  void codeSent();
  void codeSendFailed(const QString& message);
  void loginSucceeded(const QString& message);
  // `snackText`: the storage failure's own text, else "登录失败".
  void loginFailed(const QString& message, const QString& snackText);

 protected:
  void onStateChanged(const LoginState& previous, const LoginState& next) override;

 private:
  const LoginInitialState* form() const { return std::get_if<LoginInitialState>(&state()); }
  // Copies the form state with `changes` when it is current.
  static void updateForm(const LoginState& current, Emitter<LoginState>& emitter,
                         const LoginInitialState::Changes& changes);
  static std::optional<QString> validatePhoneNumber(const QString& phoneNumber);
  static std::optional<QString> validateVerificationCode(const QString& code);

  QCoro::Task<> onModeSwitched(const LoginModeSwitchedEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> onPhoneNumberChanged(const PhoneNumberChangedEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> onVerificationCodeChanged(const VerificationCodeChangedEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> onPasswordChanged(const PasswordChangedEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> onCountdownTick(const CodeCountdownTickEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> onGetVerificationCode(const GetVerificationCodeEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> onSubmitCodeLogin(const SubmitCodeLoginEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> onSubmitPasswordLogin(const SubmitPasswordLoginEvent& event, Emitter<LoginState>& emitter);
  QCoro::Task<> handleLoginResult(Either<LoginResponse> result, Emitter<LoginState>& emitter);
  QCoro::Task<> finishLogin(LoginResponse response, Emitter<LoginState>& emitter);

  void startCountdown();
  void onCountdownTimer();

  std::shared_ptr<SendCodeUseCase> sendCodeUseCase_;
  std::shared_ptr<LoginWithCodeUseCase> loginWithCodeUseCase_;
  std::shared_ptr<LoginWithPasswordUseCase> loginWithPasswordUseCase_;
  std::function<QCoro::Task<>(QString, SaveUserInfoOptions)> saveUserInfo_;
  AuthSessionService* session_;
  std::unique_ptr<Timer> countdownTimer_;
  LoginInitialState lastForm_;  // the mode shown while another state is current
};

}  // namespace lk
