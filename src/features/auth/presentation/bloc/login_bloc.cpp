#include "features/auth/presentation/bloc/login_bloc.h"

#include "core/constants/app_strings.h"
#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"
#include "features/auth/data/datasources/auth_api.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/phone_number_format.h"
#include "platform/time/clock.h"

namespace lk {

namespace {

const QString kLoginFailedSnack = QStringLiteral("登录失败");

QString key(const char* text) { return QString::fromLatin1(text); }

}  // namespace

LoginBloc::Dependencies LoginBloc::Dependencies::over(HttpClient& client) {
  auto repository = std::make_shared<AuthRepositoryImpl>(AuthApi(client), &TokenStorageService::saveToken,
                                                         AuthSessionService::instance());
  Dependencies deps;
  deps.sendCode = std::make_shared<SendCodeUseCase>(repository);
  deps.loginWithCode = std::make_shared<LoginWithCodeUseCase>(repository);
  deps.loginWithPassword = std::make_shared<LoginWithPasswordUseCase>(repository);
  deps.saveUserInfo = &TokenStorageService::saveUserInfo;
  deps.session = &AuthSessionService::instance();
  return deps;
}

LoginBloc::LoginBloc(QObject* parent) : LoginBloc(Dependencies::over(DioClient::dio()), parent) {}

LoginBloc::LoginBloc(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      Bloc(LoginInitialState{}),
      sendCodeUseCase_(std::move(dependencies.sendCode)),
      loginWithCodeUseCase_(std::move(dependencies.loginWithCode)),
      loginWithPasswordUseCase_(std::move(dependencies.loginWithPassword)),
      saveUserInfo_(std::move(dependencies.saveUserInfo)),
      session_(dependencies.session ? dependencies.session : &AuthSessionService::instance()) {
  on<LoginModeSwitchedEvent>(&LoginBloc::onModeSwitched);
  on<PhoneNumberChangedEvent>(&LoginBloc::onPhoneNumberChanged);
  on<VerificationCodeChangedEvent>(&LoginBloc::onVerificationCodeChanged);
  on<PasswordChangedEvent>(&LoginBloc::onPasswordChanged);
  on<CodeCountdownTickEvent>(&LoginBloc::onCountdownTick);
  on<GetVerificationCodeEvent>(&LoginBloc::onGetVerificationCode);
  on<SubmitCodeLoginEvent>(&LoginBloc::onSubmitCodeLogin);
  on<SubmitPasswordLoginEvent>(&LoginBloc::onSubmitPasswordLogin);
}

LoginBloc::~LoginBloc() { close(); }

void LoginBloc::close() {
  countdownTimer_.reset();
  Bloc::close();
}

// --- view ---

int LoginBloc::codeCountdown() const { return form() ? form()->codeCountdown : 0; }

QString LoginBloc::codeButtonText() const {
  const int seconds = codeCountdown();
  return seconds == 0 ? QStringLiteral("获取验证码") : AppStrings::resendCode(seconds);
}

bool LoginBloc::codeButtonEnabled() const { return codeCountdown() == 0 && !codeFormBusy(); }

bool LoginBloc::codeFormBusy() const {
  return std::holds_alternative<LoginLoadingState>(state()) || std::holds_alternative<SendingCodeState>(state());
}

bool LoginBloc::passwordFormBusy() const { return std::holds_alternative<LoginLoadingState>(state()); }

QString LoginBloc::phoneNumberErrorText() const {
  return form() ? fieldErrorText(form()->phoneNumberError) : QString();
}

QString LoginBloc::verificationCodeErrorText() const {
  return form() ? fieldErrorText(form()->verificationCodeError) : QString();
}

QString LoginBloc::passwordErrorText() const { return form() ? fieldErrorText(form()->passwordError) : QString(); }

QString LoginBloc::fieldErrorText(const std::optional<QString>& errorKey) {
  if (!errorKey) return QString();
  if (*errorKey == key(login_field_error::kPhoneNumberRequired)) return QStringLiteral("请输入手机号码");
  if (*errorKey == key(login_field_error::kPhoneNumberInvalid)) return QStringLiteral("请输入正确的手机号码");
  if (*errorKey == key(login_field_error::kVerificationCodeRequired)) return QStringLiteral("请输入验证码");
  if (*errorKey == key(login_field_error::kVerificationCodeInvalid)) return QStringLiteral("验证码格式不正确");
  if (*errorKey == key(login_field_error::kPasswordRequired)) return QStringLiteral("请输入密码");
  return *errorKey;
}

void LoginBloc::onStateChanged(const LoginState& previous, const LoginState& next) {
  (void)previous;
  if (const auto* nextForm = std::get_if<LoginInitialState>(&next)) lastForm_ = *nextForm;
  Q_EMIT viewChanged();
  if (std::holds_alternative<CodeSentSuccessState>(next)) {
    Q_EMIT codeSent();
  } else if (const auto* sendFailure = std::get_if<CodeSentFailureState>(&next)) {
    Q_EMIT codeSendFailed(sendFailure->message);
  } else if (const auto* success = std::get_if<LoginSuccessState>(&next)) {
    Q_EMIT loginSucceeded(success->message);
  } else if (const auto* failure = std::get_if<LoginFailureState>(&next)) {
    Q_EMIT loginFailed(failure->message, failure->displayMessage.value_or(kLoginFailedSnack));
  }
}

// --- form ---

void LoginBloc::updateForm(const LoginState& current, Emitter<LoginState>& emitter,
                           const LoginInitialState::Changes& changes) {
  if (const auto* form = std::get_if<LoginInitialState>(&current)) emitter(form->copyWith(changes));
}

std::optional<QString> LoginBloc::validatePhoneNumber(const QString& phoneNumber) {
  if (phoneNumber.isEmpty()) return key(login_field_error::kPhoneNumberRequired);
  if (!PhoneNumberFormat::isMainlandMobile(phoneNumber)) return key(login_field_error::kPhoneNumberInvalid);
  return std::nullopt;
}

std::optional<QString> LoginBloc::validateVerificationCode(const QString& code) {
  if (code.isEmpty()) return key(login_field_error::kVerificationCodeRequired);
  if (!PhoneNumberFormat::isSmsCode(code)) return key(login_field_error::kVerificationCodeInvalid);
  return std::nullopt;
}

QCoro::Task<> LoginBloc::onModeSwitched(const LoginModeSwitchedEvent& event, Emitter<LoginState>& emitter) {
  updateForm(state(), emitter, {.isCodeMode = event.isCodeMode});
  co_return;
}

QCoro::Task<> LoginBloc::onPhoneNumberChanged(const PhoneNumberChangedEvent& event, Emitter<LoginState>& emitter) {
  updateForm(state(), emitter, {.phoneNumber = event.phoneNumber});
  co_return;
}

QCoro::Task<> LoginBloc::onVerificationCodeChanged(const VerificationCodeChangedEvent& event,
                                                   Emitter<LoginState>& emitter) {
  updateForm(state(), emitter, {.verificationCode = event.verificationCode});
  co_return;
}

QCoro::Task<> LoginBloc::onPasswordChanged(const PasswordChangedEvent& event, Emitter<LoginState>& emitter) {
  updateForm(state(), emitter, {.password = event.password});
  co_return;
}

QCoro::Task<> LoginBloc::onCountdownTick(const CodeCountdownTickEvent& event, Emitter<LoginState>& emitter) {
  updateForm(state(), emitter, {.codeCountdown = event.seconds});
  co_return;
}

// --- SMS code and countdown ---

QCoro::Task<> LoginBloc::onGetVerificationCode(const GetVerificationCodeEvent& event, Emitter<LoginState>& emitter) {
  if (const auto error = validatePhoneNumber(event.phoneNumber)) {
    updateForm(state(), emitter, {.phoneNumberError = error});
    co_return;
  }
  emitter(SendingCodeState{});
  const auto sendCode = sendCodeUseCase_;
  const Either<Unit> result = co_await (*sendCode)(event.phoneNumber);
  if (emitter.isDone()) co_return;
  if (result.isLeft()) {
    emitter(CodeSentFailureState{result.left().message()});
    emitter(LoginInitialState{});
    co_return;
  }
  emitter(CodeSentSuccessState{});
  LoginInitialState counting;
  counting.codeCountdown = kCodeCountdownSeconds;
  emitter(counting);
  startCountdown();
}

void LoginBloc::startCountdown() {
  countdownTimer_ = Clock::shared().createTimer();
  countdownTimer_->setCallback([this] { onCountdownTimer(); });
  countdownTimer_->start(1000, true);
}

void LoginBloc::onCountdownTimer() {
  const LoginInitialState* current = form();
  if (current == nullptr || isClosed()) {
    countdownTimer_.reset();
    return;
  }
  const int next = current->codeCountdown - 1;
  if (next > 0) {
    add(CodeCountdownTickEvent{next});
  } else {
    countdownTimer_.reset();
    add(CodeCountdownTickEvent{0});
  }
}

// --- sign-in ---

QCoro::Task<> LoginBloc::onSubmitCodeLogin(const SubmitCodeLoginEvent& event, Emitter<LoginState>& emitter) {
  if (std::holds_alternative<LoginLoadingState>(state())) co_return;
  const auto phoneError = validatePhoneNumber(event.phoneNumber);
  const auto codeError = validateVerificationCode(event.verificationCode);
  if (phoneError || codeError) {
    updateForm(state(), emitter, {.phoneNumberError = phoneError, .verificationCodeError = codeError});
    co_return;
  }
  emitter(LoginLoadingState{});
  const auto login = loginWithCodeUseCase_;
  Either<LoginResponse> result = co_await (*login)(event.phoneNumber, event.verificationCode);
  if (emitter.isDone()) co_return;
  co_await handleLoginResult(std::move(result), emitter);
}

QCoro::Task<> LoginBloc::onSubmitPasswordLogin(const SubmitPasswordLoginEvent& event, Emitter<LoginState>& emitter) {
  if (std::holds_alternative<LoginLoadingState>(state())) co_return;
  std::optional<QString> accountError;
  std::optional<QString> passwordError;
  if (event.phoneNumber.isEmpty()) accountError = key(login_field_error::kPhoneNumberRequired);
  if (event.password.isEmpty()) passwordError = key(login_field_error::kPasswordRequired);
  if (accountError || passwordError) {
    updateForm(state(), emitter, {.phoneNumberError = accountError, .passwordError = passwordError});
    co_return;
  }
  emitter(LoginLoadingState{});
  const auto login = loginWithPasswordUseCase_;
  Either<LoginResponse> result = co_await (*login)(event.phoneNumber, event.password);
  if (emitter.isDone()) co_return;
  co_await handleLoginResult(std::move(result), emitter);
}

QCoro::Task<> LoginBloc::handleLoginResult(Either<LoginResponse> result, Emitter<LoginState>& emitter) {
  if (result.isRight()) {
    co_await finishLogin(result.right(), emitter);
    co_return;
  }
  const Failure& failure = result.left();
  if (!failure.is<AuthSessionChangedFailure>()) {
    std::optional<QString> displayMessage;
    if (failure.is<TokenPersistenceFailure>()) displayMessage = failure.message();
    emitter(LoginFailureState{failure.message(), displayMessage});
  }
  emitter(LoginInitialState{});
}

QCoro::Task<> LoginBloc::finishLogin(LoginResponse response, Emitter<LoginState>& emitter) {
  if (emitter.isDone()) co_return;
  AuthSessionService* session = session_;
  const int revision = session->authSessionRevision();
  const QString profile = QString::fromUtf8(dumpJson(response.userInfo().toJson()));
  const auto saveUserInfo = saveUserInfo_;
  // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
  SaveUserInfoOptions options;
  options.expireInMonths = 3;
  options.expectedToken = response.token;
  options.expectedSessionRevision = revision;
  bool sessionChanged = false;
  bool notPersisted = false;
  try {
    co_await saveUserInfo(profile, options);
  } catch (const AuthStorageSessionChangedException&) {
    sessionChanged = true;
  } catch (const TokenPersistenceException&) {
    notPersisted = true;
  } catch (const std::exception&) {
    // The profile cache is optional: the sign-in stands without it.
  }
  if (emitter.isDone()) co_return;
  if (sessionChanged) {
    emitter(LoginInitialState{});
    co_return;
  }
  if (notPersisted) {
    const QString message = TokenPersistenceFailure().message();
    emitter(LoginFailureState{message, message});
    emitter(LoginInitialState{});
    co_return;
  }
  if (session->authSessionRevision() == revision) {
    emitter(LoginSuccessState{QStringLiteral("登录成功：") + response.nickName});
  } else {
    emitter(LoginInitialState{});
  }
}

}  // namespace lk
