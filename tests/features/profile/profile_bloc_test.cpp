// The profile controller over the real sign-in and profile repositories, the
// real credential store and the fake service: cached and fresh user
// information, the menu, and which results of overtaken requests are dropped.
#include "features/profile/presentation/bloc/profile_bloc.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/network/dio_client.h"
#include "main_tavikora.h"
#include "core/services/auth_session_service.h"
#include "core/services/menu_cache_service.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::await;
using test::envelope;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;
namespace sample = test::auth_sample;

const QString kUserInfoPath = QStringLiteral("/user/info");
const QString kMenuPath = QStringLiteral("/v2/user/tavik/menu/list");

class ProfileBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    FlavorConfig::install(tavikoraFlavorConfig());
    Clock::setShared(&clock);
    MenuCacheService::instance().menuList.reset();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    credentials.reset();
    MenuCacheService::instance().menuList.reset();
    Clock::setShared(nullptr);
    DataDirTest::TearDown();
  }

  void makeBloc(ProfileBloc::TokenOperations tokens = ProfileBloc::TokenOperations::storage()) {
    auto auth = std::make_shared<AuthRepositoryImpl>(AuthApi(*client), &TokenStorageService::saveToken,
                                                     AuthSessionService::instance());
    bloc = std::make_unique<ProfileBloc>(GetUserInfoUseCase(auth),
                                         std::make_shared<ProfileRepositoryImpl>(ProfileApi(*client)), tokens);
    QObject::connect(bloc.get(), &ProfileBloc::viewChanged, [this] { emitted.push_back(bloc->state()); });
  }
  void signIn(const char* token) { await(TokenStorageService::saveToken(QString::fromUtf8(token))); }
  void cacheMenu() {
    MenuItem item;
    item.code = QStringLiteral("help_center");
    MenuCacheService::instance().menuList = std::make_shared<const std::vector<MenuItem>>(std::vector<MenuItem>{item});
  }
  const ProfileLoadedState* loaded() const { return std::get_if<ProfileLoadedState>(&bloc->state()); }
  bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
  // Holds every "/user/info" request until the test answers it.
  void holdUserInfo() {
    fake.overrideRouteAsync(QStringLiteral("GET"), kUserInfoPath, [this](const FakeRequest& request, FakeResponder respond) {
      heldUserInfo.push_back({request.header(QStringLiteral("token")), respond});
    });
  }
  void answerUserInfo(int index, const char* nickName) {
    Json user = {{"headImg", ""}, {"memberExpireDate", nullptr}, {"nickName", nickName}, {"phoneNum", "13700000009"}};
    heldUserInfo[index].second(FakeResponse::json(envelope(true, 200, "ok", user)));
  }

  ManualClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0), Qt::UTC)};
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<ProfileBloc> bloc;
  std::vector<ProfileState> emitted;
  std::vector<std::pair<QString, FakeResponder>> heldUserInfo;
};

TEST_F(ProfileBlocTest, InitialiseReadsTheCacheFirst) {
  signIn(sample::kPasswordToken);
  await(TokenStorageService::saveUserInfo(
      QStringLiteral(R"({"headImg":"","memberExpireDate":"2030-01-05","nickName":"缓存","phoneNum":"13700000001"})")));
  cacheMenu();
  makeBloc();
  bloc->initialize();
  ASSERT_TRUE(waitFor([&] { return loaded() != nullptr; }));
  EXPECT_EQ(loaded()->nickname, QStringLiteral("缓存"));
  EXPECT_TRUE(loaded()->isVip);
  EXPECT_EQ(loaded()->menuList, MenuCacheService::instance().menuList);
  QTest::qWait(100);
  EXPECT_EQ(fake.requestCount(kUserInfoPath), 0);
  EXPECT_EQ(fake.requestCount(kMenuPath), 0);

  // Unreadable cached information goes on with the token and the service; a missing menu is loaded.
  MenuCacheService::instance().menuList.reset();
  await(TokenStorageService::saveUserInfo(QStringLiteral("{not json")));
  bloc->initialize();
  ASSERT_TRUE(waitFor([&] { return loaded()->nickname == QString::fromUtf8(sample::kPasswordNickName); }));
  EXPECT_EQ(loaded()->vipExpireDate, QString::fromUtf8(sample::kPasswordMemberExpireDate));
  EXPECT_TRUE(loaded()->isVip);
  EXPECT_EQ(loaded()->userId, QStringLiteral("13700000001"));
  ASSERT_TRUE(waitFor([&] { return loaded()->menuList && !loaded()->menuList->empty(); }));
  EXPECT_EQ(MenuCacheService::instance().menuList, loaded()->menuList);
  // The fresh information was cached for the next start.
  EXPECT_TRUE(await(TokenStorageService::getUserInfo())->contains(QStringLiteral("阅读家")));
}

TEST_F(ProfileBlocTest, AFailedUserInfoSignsOutOnInitialiseButKeepsTheUserOnRefresh) {
  signIn(sample::kPasswordToken);
  makeBloc();
  ProfileRefreshCompletion done = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return done.isCompleted(); }));
  ASSERT_TRUE(loaded()->isLoggedIn);

  fake.setFault(kUserInfoPath, test::FakeFault::httpStatus(500));
  done = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return done.isCompleted(); }));
  EXPECT_TRUE(loaded()->isLoggedIn);

  // Cached information that does not read goes on to the service, which fails.
  await(TokenStorageService::saveUserInfo(QStringLiteral("{}")));
  bloc->initialize();
  ASSERT_TRUE(waitFor([&] { return !loaded()->isLoggedIn; }));
  EXPECT_EQ(loaded()->nickname, QStringLiteral("点击登录"));
}

TEST_F(ProfileBlocTest, RefreshWhileSignedOutStillReloadsTheMenu) {
  cacheMenu();
  makeBloc();
  const ProfileRefreshCompletion done = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return done.isCompleted(); }));
  EXPECT_EQ(*loaded(), ProfileLoadedState::signedOut(loaded()->menuList));
  EXPECT_EQ(fake.requestCount(kMenuPath), 1);
  EXPECT_EQ(loaded()->menuList->size(), 11u);
  EXPECT_EQ(fake.requestCount(kUserInfoPath), 0);
}

TEST_F(ProfileBlocTest, OnlyTheLastOfTwoRefreshesCounts) {
  signIn(sample::kPasswordToken);
  makeBloc();
  holdUserInfo();
  const ProfileRefreshCompletion first = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return heldUserInfo.size() == 1; }));
  const ProfileRefreshCompletion second = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return heldUserInfo.size() == 2; }));
  answerUserInfo(1, "第二次");
  ASSERT_TRUE(waitFor([&] { return second.isCompleted(); }));
  answerUserInfo(0, "第一次");
  ASSERT_TRUE(waitFor([&] { return first.isCompleted(); }));
  QTest::qWait(50);
  EXPECT_EQ(loaded()->nickname, QStringLiteral("第二次"));
  for (const ProfileState& state : emitted) {
    if (const auto* shown = std::get_if<ProfileLoadedState>(&state)) {
      EXPECT_NE(shown->nickname, QStringLiteral("第一次"));
    }
  }
}

TEST_F(ProfileBlocTest, LogoutDropsARefreshInFlight) {
  signIn(sample::kPasswordToken);
  makeBloc();
  holdUserInfo();
  const ProfileRefreshCompletion refresh = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return heldUserInfo.size() == 1; }));
  bloc->logout();
  ASSERT_TRUE(waitFor([&] { return loaded() != nullptr && !loaded()->isLoggedIn; }));
  answerUserInfo(0, "迟到");
  ASSERT_TRUE(waitFor([&] { return refresh.isCompleted(); }));
  QTest::qWait(50);
  EXPECT_FALSE(loaded()->isLoggedIn);
  EXPECT_EQ(await(TokenStorageService::getToken()), std::nullopt);
}

TEST_F(ProfileBlocTest, ASignInDuringTheLogoutKeepsTheNewSession) {
  signIn(sample::kPasswordToken);
  makeBloc();
  const ProfileRefreshCompletion done = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return done.isCompleted(); }));
  const std::size_t before = emitted.size();
  // Another part of the app signs a user in as soon as the sign-out is announced.
  bool signedInAgain = false;
  const auto connection = QObject::connect(&AuthSessionService::instance(), &AuthSessionService::changed, [&] {
    if (!signedInAgain && AuthSessionService::instance().lastChange()->type == AuthSessionChangeType::signedOut) {
      signedInAgain = true;
      AuthSessionService::instance().notifySignedIn();
    }
  });
  bloc->logout();
  ASSERT_TRUE(waitFor([&] { return signedInAgain; }));
  QTest::qWait(100);
  QObject::disconnect(connection);
  EXPECT_EQ(emitted.size(), before);
  EXPECT_TRUE(loaded()->isLoggedIn);
}

TEST_F(ProfileBlocTest, ARefusedSaveEmitsNothing) {
  signIn(sample::kPasswordToken);
  ProfileBloc::TokenOperations tokens = ProfileBloc::TokenOperations::storage();
  tokens.saveUserInfo = [](QString, SaveUserInfoOptions) -> QCoro::Task<> {
    throw AuthStorageSessionChangedException();
    co_return;
  };
  makeBloc(tokens);
  bloc->initialize();
  ASSERT_TRUE(waitFor([&] { return fake.requestCount(kUserInfoPath) == 1; }));
  const ProfileRefreshCompletion done = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return done.isCompleted(); }));
  EXPECT_TRUE(std::holds_alternative<ProfileInitialState>(bloc->state()));
  EXPECT_TRUE(emitted.empty());
}

TEST_F(ProfileBlocTest, ALateMenuLandsOnTheStateShownThen) {
  signIn(sample::kPasswordToken);
  makeBloc();
  Json menu = Json::array({{{"code", "help_center"}, {"name", "帮助"}, {"navigateType", "webview"}, {"sort", 1}}});
  std::vector<FakeResponder> heldMenus;
  fake.overrideRouteAsync(QStringLiteral("GET"), kMenuPath,
                          [&](const FakeRequest&, FakeResponder respond) { heldMenus.push_back(respond); });
  bloc->initialize();  // signed in from the service; the empty cache asks for the menu
  ASSERT_TRUE(waitFor([&] { return heldMenus.size() == 1; }));
  ASSERT_TRUE(loaded()->isLoggedIn);
  // A refresh replaces the state meanwhile; its own menu load raises the menu generation only at its end.
  holdUserInfo();
  const ProfileRefreshCompletion refresh = bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return heldUserInfo.size() == 1; }));
  answerUserInfo(0, "新昵称");
  ASSERT_TRUE(waitFor([&] { return loaded()->nickname == QStringLiteral("新昵称") && heldMenus.size() == 2; }));
  // The first menu reply is now outdated by the refresh's own menu load: dropped.
  heldMenus[0](FakeResponse::json(envelope(true, 200, "ok", menu)));
  QTest::qWait(100);
  EXPECT_FALSE(loaded()->menuList);
  heldMenus[1](FakeResponse::json(envelope(true, 200, "ok", menu)));
  ASSERT_TRUE(waitFor([&] { return refresh.isCompleted(); }));
  ASSERT_TRUE(loaded()->menuList);
  EXPECT_EQ(loaded()->menuList->at(0).code, QStringLiteral("help_center"));
  EXPECT_EQ(loaded()->nickname, QStringLiteral("新昵称"));

  // The newest menu load lands on top of a state that replaced the one it started on.
  cacheMenu();
  bloc->add(LoadMenuListEvent{});
  ASSERT_TRUE(waitFor([&] { return heldMenus.size() == 3; }));
  await(TokenStorageService::saveUserInfo(
      QStringLiteral(R"({"headImg":"","memberExpireDate":null,"nickName":"缓存","phoneNum":"1"})")));
  bloc->initialize();  // from the cache, with the cached menu: no menu load of its own
  ASSERT_TRUE(waitFor([&] { return loaded()->nickname == QStringLiteral("缓存"); }));
  EXPECT_EQ(loaded()->menuList, MenuCacheService::instance().menuList);
  Json later = Json::array({{{"code", "about_us"}, {"name", "关于"}, {"navigateType", "webview"}, {"sort", 1}}});
  heldMenus[2](FakeResponse::json(envelope(true, 200, "ok", later)));
  ASSERT_TRUE(waitFor([&] { return loaded()->menuList->at(0).code == QStringLiteral("about_us"); }));
  EXPECT_EQ(loaded()->nickname, QStringLiteral("缓存"));
  EXPECT_EQ(MenuCacheService::instance().menuList, loaded()->menuList);
}

}  // namespace
}  // namespace lk
