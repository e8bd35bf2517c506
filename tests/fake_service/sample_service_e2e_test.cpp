// The sample service program: listens, writes its port file, answers.
#include "platform/http/http_client.h"
#include "tests/support/test_helpers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(SampleServiceTest, WritesThePortFileAndServesTheApi) {
  const QString program = qEnvironmentVariable("LK_TEST_BINARY_DIR") + "/bin/tavikora_sample_service";
  ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
  QTemporaryDir dir;
  const QString portFile = dir.filePath("port");
  QProcess process;
  process.start(program, {"--port-file", portFile});
  ASSERT_TRUE(process.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(portFile).size() > 0; }, 10000));
  QFile file(portFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const int port = file.readAll().toInt();
  ASSERT_GT(port, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return process.canReadLine(); }, 5000));
  EXPECT_EQ(process.readLine().trimmed(), QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());

  lk::BaseOptions options;
  options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
  options.receiveTimeout = std::chrono::seconds(5);
  lk::HttpClient client(options);
  const lk::HttpResponse r = lk::test::await(client.get("/test/echo"));
  EXPECT_EQ(r.json()["code"], 200);

  process.kill();
  process.waitForFinished();
}
