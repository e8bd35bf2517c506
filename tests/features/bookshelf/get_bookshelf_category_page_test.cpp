// Category pages addressed by sub-category code, over loopback against the
// sample catalogue (picture_book: level_a 101, level_b 102, story 103).
#include <gtest/gtest.h>

#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/domain/exceptions/bookshelf_category_request_invalidated_exception.h"
#include "features/bookshelf/domain/exceptions/bookshelf_category_unavailable_exception.h"
#include "features/bookshelf/domain/usecases/get_bookshelf_category_page.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

const QString kCategoryPagePath = QStringLiteral("/v2/resource/getCategoryDetail");

Json subCategory(qint64 id, const char* code) { return {{"id", id}, {"categoryCode", code}, {"categoryName", code}}; }

class GetBookshelfCategoryPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.start());
    BaseOptions options;
    options.baseUrl = service_.baseUrl();
    client_ = std::make_unique<HttpClient>(options);
    pages_ =
        std::make_unique<GetBookshelfCategoryPage>(std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(*client_)));
  }

  // Directory requests (page size 1) are answered at once by the sample
  // catalogue; page requests wait until release().
  void holdPages() {
    service_.overrideRouteAsync(QStringLiteral("POST"), kCategoryPagePath,
                                [this](const test::FakeRequest& request, test::FakeResponder respond) {
                                  if (request.json().value("pageSize", 0) == 1) {
                                    (*defaults_.find(QStringLiteral("POST"), kCategoryPagePath))(request,
                                                                                                 std::move(respond));
                                  } else {
                                    held_.push_back({request, std::move(respond)});
                                  }
                                });
  }
  void release() {
    for (auto& [request, respond] : std::exchange(held_, {})) {
      (*defaults_.find(QStringLiteral("POST"), kCategoryPagePath))(request, std::move(respond));
    }
  }

  // The bodies sent, in order.
  std::vector<Json> bodies() const {
    std::vector<Json> out;
    for (const auto& request : service_.requestsTo(kCategoryPagePath)) out.push_back(request.json());
    return out;
  }

  QCoro::Task<CategoryDetailResult> page(std::optional<QString> code) {
    return pages_->call(1, 10, QStringLiteral("picture_book"), std::move(code));
  }

  test::FakeService service_;
  test::FakeRouteTable defaults_ = test::FakeRouteTable::defaults();
  std::vector<std::pair<test::FakeRequest, test::FakeResponder>> held_;
  std::unique_ptr<HttpClient> client_;
  std::unique_ptr<GetBookshelfCategoryPage> pages_;
};

TEST_F(GetBookshelfCategoryPageTest, WithoutACodeOneRequest) {
  const auto result = test::await(page(std::nullopt));
  EXPECT_EQ(result.categoryCode, "picture_book");
  ASSERT_EQ(bodies().size(), 1u);
  EXPECT_EQ(bodies()[0].dump(), R"({"resourceType":"picture_book","pageNo":1,"pageSize":10})");
}

TEST_F(GetBookshelfCategoryPageTest, CallsOfOneTypeShareOneDirectoryRequest) {
  auto levelA = page(QStringLiteral("level_a"));
  auto levelB = page(QStringLiteral("level_b"));
  const auto a = test::await(std::move(levelA));
  const auto b = test::await(std::move(levelB));
  EXPECT_NE(a.books, b.books);

  auto sent = bodies();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].dump(), R"({"resourceType":"picture_book","pageNo":1,"pageSize":1})");
  std::vector<qint64> ids = {sent[1]["subCategoryId"].get<qint64>(), sent[2]["subCategoryId"].get<qint64>()};
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<qint64>{101, 102}));
  EXPECT_EQ(sent[1]["pageSize"], 10);

  // The directory stays: a later call makes only its page request.
  test::await(page(QStringLiteral("story")));
  EXPECT_EQ(bodies().size(), 4u);
  EXPECT_EQ(bodies()[3]["subCategoryId"], 103);
}

TEST_F(GetBookshelfCategoryPageTest, ACodeThatNamesNoSingleUsableSubCategoryIsUnavailable) {
  struct Case {
    const char* name;
    Json directory;
  };
  const std::vector<Case> cases = {
      {"no such code", Json::array({subCategory(101, "level_b")})},
      {"shared code", Json::array({subCategory(101, "level_a"), subCategory(102, "level_a")})},
      {"id 0", Json::array({subCategory(0, "level_a")})},
      {"negative id", Json::array({subCategory(-4, "level_a")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_.overrideRoute(QStringLiteral("POST"), kCategoryPagePath, [c](const test::FakeRequest&) {
      return test::FakeResponse::ok(
          {{"categoryInfo", {{"id", 1}, {"categoryCode", "picture_book"}, {"categoryName", "绘本"}}},
           {"subCategoryList", c.directory}});
    });
    pages_->clear();
    service_.clearLog();
    EXPECT_THROW(test::await(page(QStringLiteral("level_a"))), BookshelfCategoryUnavailableException);
    EXPECT_EQ(service_.requestCount(kCategoryPagePath), 1);  // the directory only
  }
}

TEST_F(GetBookshelfCategoryPageTest, AClearOvertakesRunningCallsOfItsScope) {
  holdPages();
  auto whole = page(QStringLiteral("level_a"));
  ASSERT_TRUE(service_.waitForRequests(kCategoryPagePath, 2));
  pages_->clear();
  release();
  EXPECT_THROW(test::await(std::move(whole)), BookshelfCategoryRequestInvalidatedException);

  // Clearing the same type overtakes too; another type's clear does not.
  auto same = page(QStringLiteral("level_b"));
  ASSERT_TRUE(service_.waitForRequests(kCategoryPagePath, 4));
  pages_->clear(QStringLiteral("picture_book"));
  release();
  EXPECT_THROW(test::await(std::move(same)), BookshelfCategoryRequestInvalidatedException);

  auto other = page(QStringLiteral("level_b"));
  ASSERT_TRUE(service_.waitForRequests(kCategoryPagePath, 6));
  pages_->clear(QStringLiteral("audio"));
  pages_->forgetDirectory(QStringLiteral("picture_book"));  // generations stay: still delivers
  release();
  EXPECT_EQ(test::await(std::move(other)).categoryCode, "picture_book");

  // A clear while the directory is on its way overtakes the call as well.
  service_.overrideRouteAsync(QStringLiteral("POST"), kCategoryPagePath,
                              [this](const test::FakeRequest& request, test::FakeResponder respond) {
                                held_.push_back({request, std::move(respond)});
                              });
  auto early = page(QStringLiteral("level_a"));
  ASSERT_TRUE(service_.waitForRequests(kCategoryPagePath, 7));
  pages_->clear();
  release();
  EXPECT_THROW(test::await(std::move(early)), BookshelfCategoryRequestInvalidatedException);
}

TEST_F(GetBookshelfCategoryPageTest, AFailedDirectoryIsAskedForAgain) {
  service_.setFault(kCategoryPagePath, test::FakeFault::httpStatus(500).times(1));
  EXPECT_THROW(test::await(page(QStringLiteral("level_a"))), HttpException);
  const auto result = test::await(page(QStringLiteral("level_a")));
  EXPECT_FALSE(result.books.empty());
  const auto sent = bodies();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1]["pageSize"], 1);
  EXPECT_EQ(sent[2]["subCategoryId"], 101);
}

}  // namespace
}  // namespace lk
