// The book-detail chain (api, repository, use case) against the fake service
// over loopback, through the configured API client.
#include "core/network/auth_interceptor.h"
#include "core/network/dio_client.h"
#include "features/reading/data/repositories/reading_repository_impl.h"
#include "features/reading/domain/usecases/get_book_detail_use_case.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/sample_books.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::envelope;
using test::FakeRequest;
using test::FakeResponse;
using test::outcomeOf;

// Remembers the request extras the interceptors saw.
class ExtraRecorder : public Interceptor {
 public:
  QCoro::Task<RequestHookResult> onRequest(RequestOptions options) override {
    extras.append(options.extra);
    co_return RequestHookResult::next(std::move(options));
  }
  QList<QVariantMap> extras;
};

class ReadingRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    recorder = std::make_shared<ExtraRecorder>();
    client->addInterceptor(recorder);
    useCase = std::make_shared<GetBookDetailUseCase>(
        std::make_shared<ReadingRepositoryImpl>(ReadingApi(*client)));
  }
  void TearDown() override {
    useCase.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }
  void answer(const Json& body) {
    fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/book/detail"),
                       [body](const FakeRequest&) { return FakeResponse::json(body); });
  }
  QCoro::Task<void> load(qint64 id) {
    co_await useCase->call(id);
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<ExtraRecorder> recorder;
  std::shared_ptr<GetBookDetailUseCase> useCase;
};

TEST_F(ReadingRepositoryTest, EveryCallAsksTheServiceWithTheBookIdAndThePopMark) {
  const BookDetail first = await(useCase->call(test::SampleBooks::kLongBookId));
  await(useCase->call(test::SampleBooks::kLongBookId));
  const auto requests = fake.requestsTo(QStringLiteral("/v2/resource/book/detail"));
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[1].query, (QList<QPair<QString, QString>>{{"bookId", "1001"}}));
  ASSERT_EQ(recorder->extras.size(), 2);
  EXPECT_EQ(recorder->extras[0].value(AuthInterceptor::kPopOnUnauthorized), QVariant(true));
  EXPECT_FALSE(recorder->extras[0].contains(AuthInterceptor::kAllowAnonymous));

  EXPECT_EQ(first.book.id, 1001);
  EXPECT_EQ(first.pages.size(), 20u);
  EXPECT_EQ(first.pointerAreas.size(), 20u);
  EXPECT_EQ(first.book.nextBookId, 1002);
  EXPECT_EQ(first.book.preBookId, std::nullopt);
}

TEST_F(ReadingRepositoryTest, RefusalsAndUnreadableAnswers) {
  const Json book = {{"book", {{"id", 5}, {"title", "t"}, {"resourceType", "picture_book"}}}};
  const struct {
    const char* name;
    Json body;
    test::Outcome expected;
  } cases[] = {
      {"refused, code 200", envelope(false, 200, "无权访问", book), {"exception", "获取绘本详情失败: 无权访问"}},
      {"refused, code 500", envelope(false, 500, "服务繁忙", nullptr), {"exception", "获取绘本详情失败: 服务繁忙"}},
      {"success with code 500", envelope(true, 500, "x", book), {"ok", {}}},
      {"success without result", envelope(true, 200, "空", nullptr), {"exception", "获取绘本详情失败: 空"}},
      {"result without book", envelope(true, 200, "ok", Json::object()), {"read", "result.book"}},
      {"not an envelope", Json::array(), {"read", ""}},
  };
  for (const auto& c : cases) {
    answer(c.body);
    EXPECT_EQ(outcomeOf(load(5)), c.expected) << c.name;
  }
}

TEST_F(ReadingRepositoryTest, MembershipRefusalAndTransportErrorsPassUnchanged) {
  answer(envelope(false, 4001, "会员专享", nullptr));
  const auto membership = outcomeOf(load(5));
  EXPECT_EQ(membership.text, "需要会员权限");
  EXPECT_NE(membership.kind, "exception");

  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/book/detail"),
                     [](const FakeRequest&) { return FakeResponse::text(QStringLiteral("oops"), 500); });
  EXPECT_EQ(outcomeOf(load(5)).kind, "http badResponse");
}

}  // namespace
}  // namespace lk
