// Downloading the remote configuration from the fake service into a real
// encrypted secure-store file.
#include "core/config/flavor_config.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/app_config/data/repositories/app_config_repository.h"
#include "features/app_config/domain/app_config_parser.h"
#include "main_tavikora.h"
#include "platform/http/http_client.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

const QString kAppConfigPath = QStringLiteral("/user/app/config");

// A real store whose writes can be made to fail.
class UnwritableStore : public EncryptedFileSecureStore {
 public:
  using EncryptedFileSecureStore::EncryptedFileSecureStore;
  bool failWrites = false;
  QCoro::Task<void> write(QString key, QString value) override {
    if (failWrites) throw SecureStoreError("disk full");
    co_await EncryptedFileSecureStore::write(key, value);
  }
};

class AppConfigRepositoryTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    store = std::make_unique<UnwritableStore>(dir.filePath("secure_store.bin"));
    SecureStore::setShared(store.get());
    FlavorConfig::install(tavikoraFlavorConfig());
    ASSERT_TRUE(service.start());
    client.options().baseUrl = service.baseUrl();
    client.options().receiveTimeout = std::chrono::milliseconds(300);
  }
  void TearDown() override { SecureStore::setShared(nullptr); }

  Either<std::vector<AppConfigItem>> fetch() { return await(AppConfigRepository(AppConfigApi(client)).fetchAndSaveConfig()); }

  void answer(const Json& body, int status = 200) {
    service.overrideRoute("GET", kAppConfigPath, [body, status](const FakeRequest&) { return FakeResponse::json(body, status); });
  }

  QTemporaryDir dir;
  std::unique_ptr<UnwritableStore> store;
  test::FakeService service;
  HttpClient client;
};

TEST_F(AppConfigRepositoryTest, StoresTheSampleConfigurationWhole) {
  const auto result = fetch();
  ASSERT_TRUE(result.isRight()) << result.left().message().toStdString();
  ASSERT_FALSE(result.right().empty());
  EXPECT_EQ(result.right()[0].k, "new_app_resource_type_config");
  EXPECT_TRUE(result.right()[0].createTime.has_value());
  EXPECT_EQ(await(AppConfigStorageService::getConfigList()).size(), result.right().size());

  await(AppConfigParser::initialize());
  const auto categories = await(AppConfigParser::getResourceTypeConfig());
  ASSERT_EQ(categories.size(), 6u);
  EXPECT_EQ(categories.front()["labelClass"], "picture_book");
  EXPECT_EQ(categories.back()["labelClass"], "download");
}

TEST_F(AppConfigRepositoryTest, AnEmptyListIsStoredAndCountsAsAConfiguration) {
  answer(test::okEnvelope(Json::array()));
  ASSERT_TRUE(fetch().isRight());
  EXPECT_EQ(await(AppConfigStorageService::getConfig()), "[]");
  EXPECT_TRUE(await(AppConfigStorageService::hasLocalConfig()));

  answer(test::okEnvelope(Json::object()));
  const auto result = fetch();
  ASSERT_TRUE(result.isRight()) << "a result that is not a list reads as an empty list";
  EXPECT_TRUE(result.right().empty());
}

struct FailureCase {
  const char* name;
  std::function<void(AppConfigRepositoryTest&)> arrange;
  Failure::Kind kind;
  QString message;  // a prefix when it ends with ": "
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class AppConfigRepositoryFailureTest : public AppConfigRepositoryTest,
                                       public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AppConfigRepositoryFailureTest, FailsAndKeepsTheStoredCopy) {
  ASSERT_TRUE(fetch().isRight());
  const auto before = await(AppConfigStorageService::getConfig());

  GetParam().arrange(*this);
  const auto result = fetch();
  ASSERT_TRUE(result.isLeft());
  EXPECT_EQ(result.left().kind(), GetParam().kind);
  const QString& expected = GetParam().message;
  if (expected.endsWith(QStringLiteral(": ")))
    EXPECT_TRUE(result.left().message().startsWith(expected)) << result.left().message().toStdString();
  else
    EXPECT_EQ(result.left().message(), expected);

  store->failWrites = false;
  EXPECT_EQ(await(AppConfigStorageService::getConfig()), before);
}

Json configEnvelope(int code, bool success, const Json& result, const char* msg = "配置暂不可用") {
  Json e = test::failEnvelope(code, QString::fromUtf8(msg));
  e["success"] = success;
  e["result"] = result;
  return e;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppConfigRepositoryFailureTest,
    ::testing::Values(
        FailureCase{"refused", [](auto& t) { t.answer(configEnvelope(500, false, Json::array())); }, Failure::Kind::server,
                    QStringLiteral("配置暂不可用")},
        FailureCase{"code_not_200", [](auto& t) { t.answer(configEnvelope(201, true, Json::array())); },
                    Failure::Kind::server, QStringLiteral("配置暂不可用")},
        FailureCase{"no_result", [](auto& t) { t.answer(configEnvelope(200, true, nullptr)); }, Failure::Kind::server,
                    QStringLiteral("配置暂不可用")},
        FailureCase{"element_not_an_object", [](auto& t) { t.answer(configEnvelope(200, true, Json::array({1}))); },
                    Failure::Kind::unknown, QStringLiteral("获取App配置失败: ")},
        FailureCase{"value_not_text",
                    [](auto& t) { t.answer(configEnvelope(200, true, Json::parse(R"([{"id":1,"k":"a","v":2}])"))); },
                    Failure::Kind::unknown, QStringLiteral("获取App配置失败: ")},
        FailureCase{"storage_fails", [](auto& t) { t.store->failWrites = true; }, Failure::Kind::unknown,
                    QStringLiteral("获取App配置失败: disk full")},
        FailureCase{"nested_30000_deep",
                    [](auto& t) {
                      const QByteArray deep = R"({"code":200,"msg":"ok","success":true,"result":)" +
                                              QByteArray(30000, '[') + QByteArray(30000, ']') + "}";
                      t.service.overrideRoute("GET", kAppConfigPath, [deep](const FakeRequest&) {
                        return FakeResponse::bytes(deep, QStringLiteral("application/json"));
                      });
                    },
                    Failure::Kind::server, QStringLiteral("服务器错误: 200")},
        FailureCase{"http_500", [](auto& t) { t.service.setFault(FakeFault::httpStatus(500)); },
                    Failure::Kind::server, QStringLiteral("服务器内部错误")},
        FailureCase{"http_404", [](auto& t) { t.service.setFault(FakeFault::httpStatus(404)); },
                    Failure::Kind::server, QStringLiteral("请求的资源不存在")},
        FailureCase{"receive_timeout", [](auto& t) { t.service.setFault(FakeFault::delayBeforeHeaders(1500)); },
                    Failure::Kind::network, QStringLiteral("网络连接超时，请检查网络设置")},
        FailureCase{"unreachable",
                    [](auto& t) { t.client.options().baseUrl = QStringLiteral("http://127.0.0.1:1/l-k-prd"); },
                    Failure::Kind::unknown, QStringLiteral("未知错误: ")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
