#include "features/profile/presentation/bloc/profile_bloc.h"

#include "core/analytics/analytics_service.h"
#include "core/error/exception_text.h"
#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "core/services/menu_cache_service.h"
#include "core/storage/token_storage_service.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "features/profile/presentation/profile_formatters.h"
#include "platform/time/clock.h"

#include <QDebug>
#include <QPointer>

namespace lk {

namespace {

int profileRevision() { return AuthSessionService::instance().authSessionRevision(); }

MenuList profileCachedMenu() { return MenuCacheService::instance().menuList; }

bool profileMenuMissing(const MenuList& menu) { return !menu || menu->empty(); }

QDateTime profileNow() { return Clock::shared().now().toLocalTime(); }

}  // namespace

ProfileLoadedState ProfileLoadedState::signedOut(MenuList menu) {
  ProfileLoadedState state;
  state.nickname = QStringLiteral("点击登录");
  state.menuList = std::move(menu);
  return state;
}

ProfileLoadedState ProfileLoadedState::signedIn(const UserInfo& info, MenuList menu, const QDateTime& now) {
  ProfileLoadedState state;
  state.nickname = info.nickName;
  state.userId = info.phoneNum;
  state.avatarUrl = info.headImg;
  state.vipExpireDate = info.memberExpireDate.value_or(QString());
  state.isVip = profileFormat::isVip(state.vipExpireDate, now);
  state.isLoggedIn = true;
  state.menuList = std::move(menu);
  return state;
}

ProfileBloc::TokenOperations ProfileBloc::TokenOperations::storage() {
  TokenOperations operations;
  operations.getToken = [] { return TokenStorageService::getToken(); };
  operations.getUserInfo = [] { return TokenStorageService::getUserInfo(); };
  operations.saveUserInfo = [](QString json, SaveUserInfoOptions options) {
    return TokenStorageService::saveUserInfo(std::move(json), std::move(options));
  };
  return operations;
}

ProfileBloc::ProfileBloc(GetUserInfoUseCase getUserInfo, std::shared_ptr<ProfileRepository> repository,
                         TokenOperations tokens, QObject* parent)
    : QObject(parent),
      Bloc(ProfileInitialState{}),
      getUserInfo_(std::move(getUserInfo)),
      repository_(std::move(repository)),
      tokens_(std::move(tokens)) {
  on<ProfileInitializedEvent>(&ProfileBloc::onInitialized);
  on<ProfileRefreshEvent>(&ProfileBloc::onRefresh);
  on<LogoutConfirmedEvent>(&ProfileBloc::onLogoutConfirmed);
  on<LoadMenuListEvent>(&ProfileBloc::onLoadMenuList);
}

std::unique_ptr<ProfileBloc> ProfileBloc::create() {
  auto auth = std::make_shared<AuthRepositoryImpl>(AuthApi(DioClient::dio()), &TokenStorageService::saveToken,
                                                   AuthSessionService::instance());
  return std::make_unique<ProfileBloc>(GetUserInfoUseCase(auth),
                                       std::make_shared<ProfileRepositoryImpl>(ProfileApi(DioClient::dio())));
}

ProfileLoadedState ProfileBloc::shown() const {
  if (const auto* loaded = std::get_if<ProfileLoadedState>(&state())) return *loaded;
  if (lastLoaded_ && std::holds_alternative<ProfileErrorState>(state())) return *lastLoaded_;
  return ProfileLoadedState::signedOut(nullptr);
}

QString ProfileBloc::vipDescription() const {
  const ProfileLoadedState view = shown();
  return profileFormat::vipDescription(view.isVip, view.vipExpireDate);
}

ProfileRefreshCompletion ProfileBloc::refresh() {
  ProfileRefreshEvent event;
  add(event);
  return event.completer;
}

int ProfileBloc::pullToRefresh() {
  const int token = ++refreshTokens_;
  QPointer<ProfileBloc> self = this;
  refresh().onCompleted([self, token] {
    if (self) emit self->refreshFinished(token);
  });
  return token;
}

bool ProfileBloc::current(const Emitter<ProfileState>& emitter, int generation, int revision) const {
  return !emitter.isDone() && generation == requestGeneration_ && revision == profileRevision();
}

void ProfileBloc::loadMenuIfMissing(const MenuList& menu) {
  if (profileMenuMissing(menu)) add(LoadMenuListEvent{});
}

QCoro::Task<bool> ProfileBloc::saveUserInfo(UserInfo info, std::optional<QString> token, int revision) {
  SaveUserInfoOptions options;
  options.expireInMonths = 3;
  options.expectedToken = token;
  options.expectedSessionRevision = revision;
  const auto save = tokens_.saveUserInfo;
  const QString json = QString::fromUtf8(dumpJson(info.toJson()));
  try {
    co_await save(json, options);
  } catch (const AuthStorageSessionChangedException&) {
    co_return false;
  } catch (const TokenPersistenceException&) {
    co_return false;
  } catch (const std::exception& error) {
    qInfo("profile: the user information was not cached: %s", error.what());
  }
  co_return true;
}

QCoro::Task<> ProfileBloc::onInitialized(const ProfileInitializedEvent&, Emitter<ProfileState>& emitter) {
  const int generation = ++requestGeneration_;
  const int revision = profileRevision();
  const MenuList menu = profileCachedMenu();
  const TokenOperations tokens = tokens_;
  const GetUserInfoUseCase getUserInfo = getUserInfo_;
  try {
    const std::optional<QString> cached = co_await tokens.getUserInfo();
    if (emitter.isDone() || !current(emitter, generation, revision)) co_return;
    if (cached && !cached->isEmpty()) {
      std::optional<UserInfo> info;
      try {
        const Json json = parseJson(cached->toUtf8());
        info = UserInfo::fromJson(JsonReader(json));
      } catch (const std::exception&) {
        // An unreadable cache falls back to the service.
      }
      if (info) {
        emitter(ProfileLoadedState::signedIn(*info, menu, profileNow()));
        loadMenuIfMissing(menu);
        co_return;
      }
    }
    const std::optional<QString> token = co_await tokens.getToken();
    if (emitter.isDone() || !current(emitter, generation, revision)) co_return;
    if (!token || token->isEmpty()) {
      emitter(ProfileLoadedState::signedOut(menu));
      loadMenuIfMissing(menu);
      co_return;
    }
    const Either<UserInfo> result = co_await getUserInfo();
    if (emitter.isDone() || !current(emitter, generation, revision)) co_return;
    if (result.isLeft()) {
      emitter(ProfileLoadedState::signedOut(menu));
      loadMenuIfMissing(menu);
      co_return;
    }
    const bool saved = co_await saveUserInfo(result.right(), token, revision);
    if (!saved || emitter.isDone() || !current(emitter, generation, revision)) co_return;
    emitter(ProfileLoadedState::signedIn(result.right(), menu, profileNow()));
    loadMenuIfMissing(menu);
  } catch (const std::exception& error) {
    qInfo("profile: initialising failed: %s", error.what());
    if (emitter.isDone() || !current(emitter, generation, revision)) co_return;
    const MenuList now = profileCachedMenu();
    emitter(ProfileLoadedState::signedOut(now));
    loadMenuIfMissing(now);
  }
}

QCoro::Task<> ProfileBloc::onRefresh(const ProfileRefreshEvent& event, Emitter<ProfileState>& emitter) {
  const ProfileRefreshCompletion completer = event.completer;
  const int generation = ++requestGeneration_;
  const int revision = profileRevision();
  const MenuList menu = profileCachedMenu();
  const TokenOperations tokens = tokens_;
  const GetUserInfoUseCase getUserInfo = getUserInfo_;
  try {
    const std::optional<QString> token = co_await tokens.getToken();
    if (!emitter.isDone() && current(emitter, generation, revision)) {
      if (!token || token->isEmpty()) {
        emitter(ProfileLoadedState::signedOut(menu));
      } else {
        const Either<UserInfo> result = co_await getUserInfo();
        if (!emitter.isDone() && current(emitter, generation, revision) && result.isRight()) {
          const bool saved = co_await saveUserInfo(result.right(), token, revision);
          if (saved && !emitter.isDone() && current(emitter, generation, revision)) {
            emitter(ProfileLoadedState::signedIn(result.right(), menu, profileNow()));
          }
        }
      }
    }
  } catch (const std::exception& error) {
    qInfo("profile: refresh failed: %s", error.what());
  }
  if (!emitter.isDone() && current(emitter, generation, revision)) co_await loadMenuList(emitter);
  completer.complete();
}

QCoro::Task<> ProfileBloc::onLoadMenuList(const LoadMenuListEvent&, Emitter<ProfileState>& emitter) {
  co_await loadMenuList(emitter);
}

QCoro::Task<> ProfileBloc::loadMenuList(Emitter<ProfileState>& emitter) {
  const int generation = ++menuGeneration_;
  const int revision = profileRevision();
  if (!std::holds_alternative<ProfileLoadedState>(state())) co_return;
  const std::shared_ptr<ProfileRepository> repository = repository_;
  try {
    const Either<std::vector<MenuItem>> result = co_await repository->getMenuList();
    if (emitter.isDone() || generation != menuGeneration_ || revision != profileRevision()) co_return;
    if (result.isLeft()) co_return;
    const auto* loaded = std::get_if<ProfileLoadedState>(&state());
    if (loaded == nullptr) co_return;
    MenuList list = std::make_shared<const std::vector<MenuItem>>(result.right());
    MenuCacheService::instance().menuList = list;
    emitter(loaded->copyWith(list));
  } catch (const std::exception& error) {
    qInfo("profile: the menu did not load: %s", error.what());
  }
}

QCoro::Task<> ProfileBloc::onLogoutConfirmed(const LogoutConfirmedEvent&, Emitter<ProfileState>& emitter) {
  const int generation = ++requestGeneration_;
  ++menuGeneration_;
  std::exception_ptr failure;
  int revision = 0;
  try {
    co_await TokenStorageService::deleteToken();
    revision = profileRevision();
    co_await AnalyticsService::instance().signOff();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || generation != requestGeneration_) co_return;
  const auto& last = AuthSessionService::instance().lastChange();
  if (last && last->type == AuthSessionChangeType::signedIn) co_return;
  if (failure) {
    emitter(ProfileErrorState{QStringLiteral("退出登录失败: ") + exceptionText(failure)});
    co_return;
  }
  if (revision != profileRevision()) co_return;
  emitter(ProfileLoadedState::signedOut(profileCachedMenu()));
}

void ProfileBloc::onStateChanged(const ProfileState& previous, const ProfileState& next) {
  if (const auto* loaded = std::get_if<ProfileLoadedState>(&next)) lastLoaded_ = *loaded;
  if (const auto* error = std::get_if<ProfileErrorState>(&next)) emit errorReported(error->message);
  const auto* before = std::get_if<ProfileLoadedState>(&previous);
  const auto* after = std::get_if<ProfileLoadedState>(&next);
  if (after == nullptr) return;
  if (before == nullptr || before->menuList != after->menuList) emit menuChanged();
  emit viewChanged();
}

}  // namespace lk
