#pragma once
// The app-wide controller of the profile tab: who is signed in (cached user
// information first, then the service), the membership, the service's menu and
// the sign-out. Two generation counters and the sign-in revision make the last
// started request win: a result of an older request or session is dropped.
//
// QML reads the last loaded state (an error state is only reported, through
// errorReported) and sends refresh(), initialize(), logout().
#include "core/storage/persistent_auth_storage.h"
#include "features/auth/domain/usecases/get_user_info_use_case.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/presentation/bloc/profile_event.h"
#include "features/profile/presentation/bloc/profile_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace lk {

class ProfileBloc : public QObject, public Bloc<ProfileEvent, ProfileState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the root view")
  Q_PROPERTY(QString nickname READ nickname NOTIFY viewChanged)
  Q_PROPERTY(QString userId READ userId NOTIFY viewChanged)
  Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY viewChanged)
  Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY viewChanged)
  Q_PROPERTY(bool isVip READ isVip NOTIFY viewChanged)
  Q_PROPERTY(QString vipExpireDate READ vipExpireDate NOTIFY viewChanged)
  Q_PROPERTY(QString vipDescription READ vipDescription NOTIFY viewChanged)

 public:
  // The credential operations it uses (TokenStorageService's by default).
  struct TokenOperations {
    std::function<QCoro::Task<std::optional<QString>>()> getToken;
    std::function<QCoro::Task<std::optional<QString>>()> getUserInfo;
    std::function<QCoro::Task<>(QString, SaveUserInfoOptions)> saveUserInfo;
    static TokenOperations storage();
  };

  ProfileBloc(GetUserInfoUseCase getUserInfo, std::shared_ptr<ProfileRepository> repository,
              TokenOperations tokens = TokenOperations::storage(), QObject* parent = nullptr);
  // Over the shared API client.
  static std::unique_ptr<ProfileBloc> create();

  const std::shared_ptr<ProfileRepository>& repository() const { return repository_; }
  // The state the page draws: the last loaded state, or the signed-out look.
  ProfileLoadedState shown() const;

  QString nickname() const { return shown().nickname; }
  QString userId() const { return shown().userId; }
  QString avatarUrl() const { return shown().avatarUrl; }
  bool isLoggedIn() const { return shown().isLoggedIn; }
  bool isVip() const { return shown().isVip; }
  QString vipExpireDate() const { return shown().vipExpireDate; }
  QString vipDescription() const;

  // Sends ProfileRefreshEvent; `done` runs when it has ended.
  ProfileRefreshCompletion refresh();
  // Sends ProfileRefreshEvent and raises refreshFinished(token) when it has ended.
  Q_INVOKABLE int pullToRefresh();
  Q_INVOKABLE void initialize() { add(ProfileInitializedEvent{}); }
  Q_INVOKABLE void logout() { add(LogoutConfirmedEvent{}); }

 signals:
  void viewChanged();
  // The menu list changed (a new list, or another state).
  void menuChanged();
  void errorReported(const QString& message);
  void refreshFinished(int token);

 protected:
  void onStateChanged(const ProfileState& previous, const ProfileState& next) override;

 private:
  QCoro::Task<> onInitialized(const ProfileInitializedEvent& event, Emitter<ProfileState>& emitter);
  QCoro::Task<> onRefresh(const ProfileRefreshEvent& event, Emitter<ProfileState>& emitter);
  QCoro::Task<> onLogoutConfirmed(const LogoutConfirmedEvent& event, Emitter<ProfileState>& emitter);
  QCoro::Task<> onLoadMenuList(const LoadMenuListEvent& event, Emitter<ProfileState>& emitter);
  QCoro::Task<> loadMenuList(Emitter<ProfileState>& emitter);
  // Saves the received information for the captured session; false when the
  // store refused it because the session changed (the handler then stops).
  QCoro::Task<bool> saveUserInfo(UserInfo info, std::optional<QString> token, int revision);
  bool current(const Emitter<ProfileState>& emitter, int generation, int revision) const;
  void loadMenuIfMissing(const MenuList& menu);

  GetUserInfoUseCase getUserInfo_;
  std::shared_ptr<ProfileRepository> repository_;
  TokenOperations tokens_;
  int requestGeneration_ = 0;
  int menuGeneration_ = 0;
  int refreshTokens_ = 0;
  std::optional<ProfileLoadedState> lastLoaded_;
};

}  // namespace lk
