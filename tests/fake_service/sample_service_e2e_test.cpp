// The sample service program: listens, writes its port file, answers as the
// real service would for a newcomer's first run.
#include "platform/http/http_client.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/test_helpers.h"

#include <QDate>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

class SampleServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString program = qEnvironmentVariable("LK_TEST_BINARY_DIR") + "/bin/tavikora_sample_service";
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    const QString portFile = dir.filePath("port");
    process.start(program, {"--port-file", portFile});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(portFile).size() > 0; }, 10000));
    QFile file(portFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    port = file.readAll().toInt();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.canReadLine(); }, 5000));
    EXPECT_EQ(process.readLine().trimmed(), QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    lk::BaseOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    options.receiveTimeout = std::chrono::seconds(5);
    client = std::make_unique<lk::HttpClient>(options);
  }
  void TearDown() override {
    process.kill();
    process.waitForFinished();
  }
  lk::RequestOptions as(const QString& token) {
    lk::RequestOptions options;
    if (!token.isEmpty()) options.headers.set(QStringLiteral("token"), token);
    return options;
  }
  Json get(const QString& path, const QString& token = {}) {
    return lk::test::await(client->get(path, as(token))).json();
  }
  Json post(const QString& path, Json body, const QString& token = {}) {
    return lk::test::await(client->post(path, lk::RequestBody::json(std::move(body)), as(token))).json();
  }
  qint64 todaysReading(const QString& token) {
    const Json stats = get("/v2/learning/statistics?queryMonth=" + QDate::currentDate().toString("yyyy-MM"), token);
    return stats["result"]["summaryInfo"]["todayDurationStats"].value("lesson_read", qint64{0});
  }

  QTemporaryDir dir;
  QProcess process;
  int port = 0;
  std::unique_ptr<lk::HttpClient> client;
};

}  // namespace

TEST_F(SampleServiceTest, WritesThePortFileAndServesTheApi) {
  EXPECT_EQ(get("/test/echo")["code"], 200);
}

TEST_F(SampleServiceTest, AUsersRecordsNeedItsSignInAndItsReportedTimeReachesToday) {
  const QString month = "/v2/learning/statistics?queryMonth=" + QDate::currentDate().toString("yyyy-MM");
  for (const char* path : {"/v2/learning/history?page=1&pageSize=10", "/v2/word-study/plan/list",
                           "/v2/word-study/notebook/words"}) {
    EXPECT_EQ(get(path)["code"], 401) << path << ": signed out";
    EXPECT_EQ(get(path, "someone-else")["code"], 401) << path << ": an unknown token";
  }
  EXPECT_EQ(get(month)["code"], 401);

  const Json signedIn = get(QStringLiteral("/user/app/login?phoneNum=%1&verificationCode=%2")
                                .arg(lk::test::auth_sample::kPhoneNumber, lk::test::auth_sample::kCode));
  ASSERT_EQ(signedIn["code"], 200) << signedIn.dump();
  const QString token = QString::fromStdString(signedIn["result"]["token"].get<std::string>());
  EXPECT_EQ(get("/v2/word-study/plan/list", token)["code"], 200);
  const qint64 before = todaysReading(token);
  const Json report = post("/v2/learning/report",
                           Json::array({{{"resourceType", "picture_book"},
                                         {"resourceId", 1001},
                                         {"operateType", "lesson_read"},
                                         {"learningDuration", 95},
                                         {"extraInfo", "{}"}}}),
                           token);
  ASSERT_EQ(report["code"], 200) << report.dump();
  EXPECT_EQ(todaysReading(token), before + 95);
}

TEST_F(SampleServiceTest, ServesOneNoticeAndALevelACatalogOfMoreThanTwoPages) {
  const Json notice = get("/common/popup");
  ASSERT_EQ(notice["code"], 200);
  EXPECT_EQ(notice["result"]["popupType"], "notice");
  EXPECT_FALSE(notice["result"]["noticeInfo"].get<std::string>().empty());

  const Json catalog = post("/v2/resource/getCategoryDetail",
                            {{"resourceType", "picture_book"}, {"subCategoryId", 101}, {"pageNo", 3}, {"pageSize", 20}});
  ASSERT_EQ(catalog["code"], 200) << catalog.dump();
  EXPECT_GT(catalog["result"]["bookList"]["total"].get<int>(), 40);
  EXPECT_FALSE(catalog["result"]["bookList"]["items"].empty()) << "a third page";

  // Cartoon lists hold series only: a single episode's card would open nothing.
  const Json cartoons = post("/v2/resource/getCategoryDetail",
                             {{"resourceType", "cartoon"}, {"pageNo", 1}, {"pageSize", 50}});
  ASSERT_EQ(cartoons["code"], 200);
  for (const auto& item : cartoons["result"]["bookList"]["items"])
    EXPECT_EQ(item["resourceType"], "video_album") << item.dump();
}
