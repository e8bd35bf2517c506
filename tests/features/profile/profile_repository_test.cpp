// The profile repository against the fake service over loopback, through the
// configured API client: what each operation sends, how menu replies read and
// which Failure each refusal, transport error or unreadable reply gives.
#include "features/profile/data/repositories/profile_repository_impl.h"

#include <gtest/gtest.h>

#include "core/network/dio_client.h"
#include "main_tavikora.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <chrono>

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::await;
using test::envelope;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

Json profileMenuEntry(const char* code, Json sort, const char* navigateType = "native") {
  return {{"code", code}, {"name", std::string("名称") + code}, {"navigateType", navigateType}, {"sort", sort}};
}

Json validRelease() {
  return {{"packageName", "com.tavikora.tv"},
          {"versionName", "2.1.5"},
          {"minSdk", 21},
          {"artifacts", Json::array({{{"abi", "arm64-v8a"},
                                      {"url", "https://cdn.example.test/tv.apk"},
                                      {"versionCode", 215},
                                      {"sizeBytes", 1000},
                                      {"sha256", std::string(64, 'a')}}})}};
}

// "ok: <codes>" or "<kind>: <message>", for tables.
QString describe(const Either<std::vector<MenuItem>>& result) {
  if (result.isRight()) {
    QStringList codes;
    for (const MenuItem& item : result.right()) codes << item.code;
    return QStringLiteral("ok: ") + codes.join(',');
  }
  return QString::number(static_cast<int>(result.left().kind())) + QStringLiteral(": ") + result.left().message();
}

QString describe(const Either<QString>& result) {
  if (result.isRight()) return QStringLiteral("ok: ") + result.right();
  return QString::number(static_cast<int>(result.left().kind())) + QStringLiteral(": ") + result.left().message();
}

const QString kServer = QString::number(static_cast<int>(Failure::Kind::server));
const QString kNetwork = QString::number(static_cast<int>(Failure::Kind::network));
const QString kUnknown = QString::number(static_cast<int>(Failure::Kind::unknown));

class ProfileRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    FlavorConfig::install(tavikoraFlavorConfig());
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_unique<ProfileRepositoryImpl>(ProfileApi(*client));
  }
  void TearDown() override {
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }
  void answer(const QString& method, const QString& path, const Json& body) {
    fake.overrideRoute(method, path, [body](const FakeRequest&) { return FakeResponse::json(body); });
  }
  void answerMenu(const Json& body) { answer(QStringLiteral("GET"), QStringLiteral("/v2/user/tavik/menu/list"), body); }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<ProfileRepositoryImpl> repository;
};

TEST_F(ProfileRepositoryTest, EachOperationSendsItsRequest) {
  EXPECT_TRUE(await(repository->getMenuList()).isRight());
  EXPECT_EQ(fake.lastRequest()->method, QStringLiteral("GET"));
  EXPECT_EQ(fake.lastRequest()->path, QStringLiteral("/v2/user/tavik/menu/list"));
  EXPECT_EQ(fake.lastRequest()->header(QStringLiteral("token")), QStringLiteral("tok-1"));

  EXPECT_TRUE(await(repository->deleteUser()).isRight());
  EXPECT_EQ(fake.lastRequest()->method, QStringLiteral("GET"));
  EXPECT_EQ(fake.lastRequest()->path, QStringLiteral("/user/tavik/deleteUser"));

  // The code goes as given (inner space included), encoded by the client, before codeType.
  answer(QStringLiteral("POST"), QStringLiteral("/invite/redeemCode"), envelope(true, 200, "兑换成功", nullptr));
  EXPECT_EQ(describe(await(repository->redeemInviteCode(QStringLiteral("LK 20&24")))), QStringLiteral("ok: 兑换成功"));
  const FakeRequest redeem = *fake.lastRequest();
  EXPECT_EQ(redeem.method, QStringLiteral("POST"));
  EXPECT_EQ(redeem.path, QStringLiteral("/invite/redeemCode"));
  EXPECT_EQ(redeem.query, (QList<QPair<QString, QString>>{{"inviteCode", "LK 20&24"}, {"codeType", "inviteCode"}}));
  EXPECT_TRUE(redeem.body.isEmpty());
}

TEST_F(ProfileRepositoryTest, MenuRepliesReadAsTheServiceSentThem) {
  struct Case {
    const char* name;
    Json body;
    QString expected;
  };
  Json withTypos = Json::array({profileMenuEntry("a", 3, "WebView"), profileMenuEntry("b", 2.9, "external_browser"),
                                profileMenuEntry("c", 1, "external")});
  const Case cases[] = {
      {"sorted ascending, truncated sort", envelope(true, 200, "ok", withTypos), "ok: c,b,a"},
      {"object instead of array", envelope(true, 200, "ok", Json::object({{"x", 1}})), "ok: "},
      {"null result", envelope(true, 200, "菜单为空", nullptr), kServer + ": 菜单为空"},
      {"refused with code 200", envelope(false, 200, "拒绝", Json::array()), kServer + ": 拒绝"},
      {"success with another code", envelope(true, 500, "服务异常", Json::array()), kServer + ": 服务异常"},
      {"entry without code",
       envelope(true, 200, "ok", Json::array({profileMenuEntry("a", 1), {{"name", "n"}, {"navigateType", "native"}, {"sort", 2}}})),
       kUnknown + ": 获取菜单列表失败: "},
      {"sort as text", envelope(true, 200, "ok", Json::array({profileMenuEntry("a", "1")})),
       kUnknown + ": 获取菜单列表失败: "},
      {"element not an object", envelope(true, 200, "ok", Json::array({"a"})), kUnknown + ": 获取菜单列表失败: "},
      {"mistyped envelope", Json{{"code", 200}, {"msg", 1}, {"success", true}, {"systemTime", 1}},
       kUnknown + ": 获取菜单列表失败: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerMenu(c.body);
    EXPECT_TRUE(describe(await(repository->getMenuList())).startsWith(c.expected)) << describe(await(repository->getMenuList())).toStdString();
  }

  answerMenu(envelope(true, 200, "ok", withTypos));
  const auto items = await(repository->getMenuList()).right();
  EXPECT_EQ(items[0].navigateType, NavigateType::external_browser);
  EXPECT_EQ(items[1].navigateType, NavigateType::native_page);  // "external_browser" is not a known text
  EXPECT_EQ(items[1].sort, 2);
  EXPECT_EQ(items[2].navigateType, NavigateType::native_page);  // letter case counts
  EXPECT_FALSE(items[2].needAuditPopUp);
  EXPECT_FALSE(items[2].url.has_value());
}

TEST_F(ProfileRepositoryTest, TheTvReleaseNeverFailsAnEntry) {
  Json entries = Json::array();
  const Json releases[] = {validRelease(), Json::array(), Json{{"packageName", "x"}}, nullptr};
  int sort = 0;
  for (const Json& release : releases) {
    Json entry = profileMenuEntry("tv_push_install", sort++);
    entry["tvInstall"] = release;
    entry["needAuditPopUp"] = true;
    entry["adbGuideUrl"] = "https://example.test/adb";
    entries.push_back(entry);
  }
  entries.push_back(profileMenuEntry("no_release", sort));
  answerMenu(envelope(true, 200, "ok", entries));
  const auto result = await(repository->getMenuList());
  ASSERT_TRUE(result.isRight());
  const auto& items = result.right();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].tvInstall, parseTvRelease(validRelease()));
  EXPECT_TRUE(items[0].needAuditPopUp);
  EXPECT_EQ(items[0].adbGuideUrl, QStringLiteral("https://example.test/adb"));
  for (std::size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].tvInstall.has_value()) << i;

  // The model writes the release object itself back.
  const MenuItemDto dto = MenuItemDto::fromJson(JsonReader(entries[0]));
  EXPECT_EQ(dto.toJson()["tvInstall"], validRelease());
  EXPECT_EQ(MenuItemDto::fromJson(JsonReader(dto.toJson())), dto);
}

TEST_F(ProfileRepositoryTest, FailuresOfDeletionAndRedemption) {
  struct Operation {
    const char* name;
    QString method;
    QString path;
    std::function<QCoro::Task<Either<QString>>()> call;
    QString prefix;
  };
  const Operation operations[] = {
      {"delete", "GET", "/user/tavik/deleteUser", [&] { return repository->deleteUser(); }, "注销账号失败: "},
      {"redeem", "POST", "/invite/redeemCode", [&] { return repository->redeemInviteCode("LK2024"); }, "兑换邀请码失败: "},
  };
  for (const Operation& op : operations) {
    SCOPED_TRACE(op.name);
    struct Case {
      const char* name;
      std::function<void()> arrange;
      QString expected;
    };
    const Case cases[] = {
        {"refused", [&] { answer(op.method, op.path, envelope(false, 200, "邀请码无效", nullptr)); }, kServer + ": 邀请码无效"},
        {"other code", [&] { answer(op.method, op.path, envelope(true, 201, "处理中", nullptr)); }, kServer + ": 处理中"},
        {"accepted", [&] { answer(op.method, op.path, envelope(true, 200, "", Json::array())); }, "ok: "},
        {"membership refusal", [&] { fake.setFault(op.path, FakeFault::bodyCode(4001)); }, kNetwork + ": 网络请求失败: 需要会员权限"},
        {"empty body", [&] { fake.overrideRoute(op.method, op.path, [](const FakeRequest&) { return FakeResponse::json(nullptr); }); },
         kUnknown + ": " + op.prefix},
        {"time-out", [&] { fake.setFault(op.path, FakeFault::delayBeforeHeaders(2000)); }, kNetwork + ": 网络请求失败: "},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      fake.routes() = test::FakeRouteTable::defaults();
      fake.clearFaults();
      // A bodiless POST may never report its head as sent, so the wait for
      // the reply can run on the connect timer: bound both.
      client->options().connectTimeout = 300ms;
      client->options().receiveTimeout = 300ms;
      c.arrange();
      const QString got = describe(await(op.call()));
      EXPECT_TRUE(got.startsWith(c.expected)) << got.toStdString();
    }
    fake.clearFaults();
  }
}

TEST_F(ProfileRepositoryTest, TheMenuFailsAsANetworkFailureOnATransportError) {
  fake.setFault(QStringLiteral("/v2/user/tavik/menu/list"), FakeFault::httpStatus(503));
  EXPECT_TRUE(describe(await(repository->getMenuList())).startsWith(kNetwork + ": 网络请求失败: "));
}

}  // namespace
}  // namespace lk
