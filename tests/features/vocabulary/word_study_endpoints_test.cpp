// Every word-study endpoint against the fake service over loopback, through the
// configured API client: what each call sends (method, path, query and body key
// order), how answer shapes read, and what each failure means to the screens
// (message, failure kind, business code, membership flag).
#include <gtest/gtest.h>

#include <QTimer>

#include "core/network/dio_client.h"
#include "features/vocabulary/data/repositories/vocabulary_plan_selection_repository_impl.h"
#include "features/vocabulary/data/repositories/word_selection_repository_impl.h"
#include "features/vocabulary/data/repositories/word_study_repository_impl.h"
#include "features/vocabulary/domain/errors/word_study_exception.h"
#include "features/vocabulary/presentation/utils/word_study_error_message.h"
#include "features/word_detail/data/datasources/word_detail_remote_data_source.h"
#include "features/word_detail/domain/errors/word_detail_exception.h"
#include "platform/http/interceptor.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::await;
using test::discard;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

// What a failed call means to the screens.
struct Meaning {
  QString message;
  QString kind;
  std::optional<int> code;
  bool membership = false;
  bool operator==(const Meaning&) const = default;
};

void PrintTo(const Meaning& m, std::ostream* os) {
  *os << "{" << m.message.toStdString() << ", " << m.kind.toStdString() << ", "
      << (m.code ? std::to_string(*m.code) : std::string("none")) << ", " << m.membership << "}";
}

Meaning meaningOf(QCoro::Task<void> task) {
  try {
    await(std::move(task));
  } catch (...) {
    const auto error = std::current_exception();
    return {wordStudyErrorMessage(error), wordStudyErrorCode(error), wordStudyBusinessErrorCode(error),
            isWordStudyMembershipRequired(error)};
  }
  return {QStringLiteral("ok"), {}, {}, false};
}

// Puts a cancel token on every request, to cancel the one in flight.
class CancelEveryRequest : public Interceptor {
 public:
  CancelToken token;
  QCoro::Task<RequestHookResult> onRequest(RequestOptions options) override {
    options.cancelToken = token;
    co_return RequestHookResult::next(std::move(options));
  }
};

Json wordStudyEnvelope(const Json& code, const Json& msg, const Json& result) {
  return {{"code", code}, {"msg", msg}, {"result", result}, {"systemTime", 1700000000000}};
}

class WordStudyEndpointsTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    client->options().receiveTimeout = 300ms;
    cancelling = std::make_shared<CancelEveryRequest>();
    client->addInterceptor(cancelling);
    study = std::make_shared<WordStudyRepositoryImpl>(WordStudyApi(*client));
    selection = std::make_shared<WordSelectionRepositoryImpl>(WordSelectionApi(*client));
    details = std::make_shared<WordDetailRemoteDataSourceImpl>(WordDetailApi(*client));
  }
  void TearDown() override {
    details.reset();
    selection.reset();
    study.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  void answer(const QString& method, const QString& path, const Json& body) {
    fake.overrideRoute(method, path, [body](const FakeRequest&) { return FakeResponse::json(body); });
  }

  struct Endpoint {
    const char* name;
    QString method;
    QString path;
    std::function<QCoro::Task<void>()> call;
    std::string query;  // "k=v&k=v" in the order sent
    std::string body;   // exact JSON text, empty for none
  };

  std::vector<Endpoint> endpoints() {
    const WordNotebookSource video = WordNotebookSource::video(QStringLiteral("5"), QStringLiteral("12"));
    return {
        {"plans", "GET", "/v2/word-study/plan/list", [this] { return discard(study->getPlans()); }, "", ""},
        {"create plan", "POST", "/v2/word-study/plan/create",
         [this] { return discard(study->createPlan(2101, 15, 4)); }, "",
         R"({"wordBookId":2101,"dailyNewWords":15,"totalStudyDays":4})"},
        {"update plan", "POST", "/v2/word-study/plan/update",
         [this] { return discard(study->updatePlan(101, 5, 12)); }, "",
         R"({"planId":101,"dailyNewWords":5,"totalStudyDays":12})"},
        {"delete plan", "DELETE", "/v2/word-study/plan/delete/102", [this] { return study->deletePlan(102); }, "", ""},
        {"categories", "GET", "/v2/word-study/categories", [this] { return discard(study->getCategories()); }, "", ""},
        {"books", "GET", "/v2/word-study/books", [this] { return discard(study->getBooks(21, 2, 20)); },
         "categoryId=21&pageNo=2&pageSize=20", ""},
        {"new words", "GET", "/v2/word-study/daily/new-words", [this] { return discard(study->getNewWords(101)); },
         "planId=101", ""},
        {"review words", "GET", "/v2/word-study/daily/review-words",
         [this] { return discard(study->getReviewWords(101)); }, "planId=101", ""},
        {"complete review", "POST", "/v2/word-study/daily/complete",
         [this] {
           return study->completeDailyStudy(101, WordStudyType::reviewWords, {QStringLiteral("cat"), QStringLiteral("dog")},
                                            95);
         },
         "", R"({"planId":101,"studyType":2,"words":["cat","dog"],"studyDurationSeconds":95})"},
        {"complete new", "POST", "/v2/word-study/daily/complete",
         [this] { return study->completeDailyStudy(101, WordStudyType::newWords, {QStringLiteral("milk")}, 30); }, "",
         R"({"planId":101,"studyType":1,"words":["milk"],"studyDurationSeconds":30})"},
        {"plan words", "GET", "/v2/word-study/plan/101/words", [this] { return discard(selection->getPlanWords(101)); },
         "", ""},
        {"notebook", "GET", "/v2/word-study/notebook/words", [this] { return discard(selection->getNotebookWords()); },
         "type=favorite", ""},
        {"add from a video", "POST", "/v2/word-study/notebook/words",
         [this, video] { return selection->addWord(video, QStringLiteral(" Apple ")); }, "",
         R"({"word":"apple","type":"favorite","source":{"resourceType":"video","resourceId":12,"context":{"albumId":"5","episodeId":"12"}}})"},
        {"add from a word book", "POST", "/v2/word-study/notebook/words",
         [this] { return selection->addWord(WordNotebookSource::wordBook(7), QStringLiteral("Apple")); }, "",
         R"({"word":"apple","type":"favorite","source":{"resourceType":"word_book","resourceId":7}})"},
        {"remove", "POST", "/v2/word-study/notebook/words/remove",
         [this] { return selection->removeWord(QStringLiteral("Sun ")); }, "", R"({"words":["sun"]})"},
        {"status", "GET", "/v2/word-study/notebook/words/status",
         [this] { return discard(selection->isWordCollected(QStringLiteral("  Cat"))); }, "word=cat&type=favorite", ""},
        {"details with a plan", "POST", "/v2/word-study/words/details",
         [this] { return discard(details->getDetails({QStringLiteral("Cat"), QStringLiteral("cat")}, 101)); }, "",
         R"({"words":["Cat","cat"],"planId":101})"},
        {"details without a plan", "POST", "/v2/word-study/words/details",
         [this] { return discard(details->getDetails({QStringLiteral("dog")}, std::nullopt)); }, "",
         R"({"words":["dog"]})"},
    };
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<CancelEveryRequest> cancelling;
  std::shared_ptr<WordStudyRepositoryImpl> study;
  std::shared_ptr<WordSelectionRepositoryImpl> selection;
  std::shared_ptr<WordDetailRemoteDataSourceImpl> details;
};

TEST_F(WordStudyEndpointsTest, EachCallSendsItsMethodPathQueryAndBodyInOrder) {
  for (const Endpoint& e : endpoints()) {
    SCOPED_TRACE(e.name);
    fake.clearLog();
    EXPECT_EQ(meaningOf(e.call()).message, QStringLiteral("ok"));
    ASSERT_EQ(fake.requestCount(), 1);
    const FakeRequest request = *fake.lastRequest();
    EXPECT_EQ(request.method, e.method);
    EXPECT_EQ(request.path, e.path);
    QStringList query;
    for (const auto& [key, value] : request.query) query << key + QLatin1Char('=') + value;
    EXPECT_EQ(query.join(QLatin1Char('&')).toStdString(), e.query);
    EXPECT_EQ(request.body.toStdString(), e.body);
  }
}

TEST_F(WordStudyEndpointsTest, EveryFailureOfTheTransportMeansTheSameOnEveryEndpoint) {
  struct Failure {
    const char* name;
    std::function<void(const QString& path)> arrange;
    Meaning expected;
  };
  const Failure failures[] = {
      {"body code 401", [this](const QString& p) { fake.setFault(p, FakeFault::bodyCode(401)); },
       {QStringLiteral("登录已失效"), QStringLiteral("server_error"), 401, false}},
      {"body code 4001", [this](const QString& p) { fake.setFault(p, FakeFault::bodyCode(4001)); },
       {QStringLiteral("需要会员权限"), QStringLiteral("server_error"), 4001, true}},
      {"receive time-out",
       [this](const QString& p) {
         client->options().receiveTimeout = 300ms;
         fake.setFault(p, FakeFault::delayBeforeHeaders(1500));
       },
       {QStringLiteral("网络连接超时，请稍后重试"), QStringLiteral("timeout"), std::nullopt, false}},
      {"cancelled",
       [this](const QString& p) {
         fake.setFault(p, FakeFault::delayBeforeHeaders(1500));
         cancelling->token = CancelToken();
         QTimer::singleShot(50, [token = cancelling->token]() mutable { token.cancel(); });
       },
       {QStringLiteral("网络请求失败，请稍后重试"), QStringLiteral("network_error"), std::nullopt, false}},
      {"HTTP 404", [this](const QString& p) { fake.setFault(p, FakeFault::httpStatus(404)); },
       {QStringLiteral("error 404"), QStringLiteral("not_found"), 404, false}},
      {"HTTP 500", [this](const QString& p) { fake.setFault(p, FakeFault::httpStatus(500)); },
       {QStringLiteral("error 500"), QStringLiteral("server_error"), 500, false}},
      {"broken body", [this](const QString& p) { fake.setFault(p, FakeFault::brokenBody()); },
       {QStringLiteral("网络连接失败，请检查网络设置"), QStringLiteral("network_error"), std::nullopt, false}},
      {"not JSON", [this](const QString& p) { fake.setFault(p, FakeFault::brokenJson()); },
       {QStringLiteral("服务请求失败，请稍后重试"), QStringLiteral("server_error"), std::nullopt, false}},
  };
  for (const Endpoint& e : endpoints()) {
    SCOPED_TRACE(e.name);
    for (const Failure& f : failures) {
      SCOPED_TRACE(f.name);
      fake.clearFaults();
      cancelling->token = CancelToken();
      // Only the time-out case runs out of time: a loaded machine can take over 300 ms
      // to pass on a connection the service broke off.
      client->options().receiveTimeout = 30s;
      f.arrange(e.path);
      EXPECT_EQ(meaningOf(e.call()), f.expected);
    }
  }
  fake.clearFaults();
}

TEST_F(WordStudyEndpointsTest, TheSampleWorldReadsIntoTheEntities) {
  const auto plans = await(study->getPlans());
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[0].planId, 101);
  EXPECT_EQ(plans[0].id, 2101);
  EXPECT_EQ(plans[0].status, 1);
  EXPECT_TRUE(plans[0].hasJoinedPlan);
  EXPECT_EQ(plans[0].progressText(), QStringLiteral("20词/60词"));
  EXPECT_EQ(plans[1].status, 2);
  EXPECT_EQ(plans[1].progressPercentage(), 100.0);
  EXPECT_EQ(plans[0].coverUrl, fake.url("/sample/word-covers/2101.png"));

  const auto categories = await(study->getCategories());
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_TRUE(categories[0].children.empty());
  ASSERT_EQ(categories[1].children.size(), 1u);
  EXPECT_EQ(categories[1].children[0].bookCount, 45);
  const auto page = await(study->getBooks(21, 3, 20));
  EXPECT_EQ(page.total, 45);
  EXPECT_EQ(page.pageNo, 3);
  EXPECT_EQ(page.books.size(), 5u);
  const auto first = await(study->getBooks(21, 1, 20)).books.front();
  EXPECT_EQ(first.planId, 101);
  EXPECT_TRUE(first.hasJoinedPlan);
  EXPECT_EQ(first.status, 1);

  // Plans change with create, update, delete and completion.
  const int created = await(study->createPlan(2102, 6, 3));
  EXPECT_GT(created, 102);
  EXPECT_EQ(await(study->updatePlan(created, 4, 5)), created);
  auto afterCreate = await(study->getPlans());
  ASSERT_EQ(afterCreate.size(), 3u);
  EXPECT_EQ(afterCreate[2].dailyNewWords, 4);
  const auto fresh = await(study->getNewWords(created));
  ASSERT_EQ(fresh.words.size(), 4u);
  const StudyWord& word = fresh.words[0];
  EXPECT_GT(word.wordInfoId, std::int64_t(1) << 32);
  EXPECT_FALSE(word.phonicsSegments.empty());
  EXPECT_EQ(word.phonicsSegments[0].phoneticElement.contains(QLatin1Char('/')), false);
  EXPECT_TRUE(word.phonicsSegments[0].audioUrl.endsWith(QStringLiteral(".mp3")));
  QStringList studied;
  for (const auto& w : fresh.words) studied << w.word;
  await(study->completeDailyStudy(created, WordStudyType::newWords, studied, 60));
  const auto words = await(selection->getPlanWords(created));
  EXPECT_EQ(words.learnedWords(), studied);
  EXPECT_EQ(await(study->getReviewWords(created)).words.size(), 4u);
  await(study->deletePlan(created));
  EXPECT_EQ(await(study->getPlans()).size(), 2u);

  // The notebook changes with add and remove.
  EXPECT_FALSE(await(selection->isWordCollected(QStringLiteral("Moon"))));
  await(selection->addWord(WordNotebookSource::wordBook(2101), QStringLiteral("Moon")));
  EXPECT_TRUE(await(selection->isWordCollected(QStringLiteral("moon"))));
  EXPECT_EQ(await(selection->getNotebookWords()).words.front(), QStringLiteral("moon"));
  await(selection->removeWord(QStringLiteral("moon")));
  EXPECT_FALSE(await(selection->getNotebookWords()).words.contains(QStringLiteral("moon")));

  const auto fetched = await(details->getDetails({QStringLiteral("apple"), QStringLiteral("nonsense")}, std::nullopt));
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].word, QStringLiteral("apple"));
  EXPECT_TRUE(fetched[0].phonicsWords.startsWith(QLatin1Char('[')));  // sent as an array, kept as its text
}

TEST_F(WordStudyEndpointsTest, AnswerShapesOfTheStudyEndpoints) {
  const QString books = QStringLiteral("/v2/word-study/books");
  const QString plans = QStringLiteral("/v2/word-study/plan/list");
  const QString newWords = QStringLiteral("/v2/word-study/daily/new-words");
  const Json plan{{"planId", 7}, {"wordBookId", 1}};
  struct Case {
    const char* name;
    QString path;
    Json answer;
    std::function<QCoro::Task<void>()> call;
    Meaning expected;
  };
  const Meaning generic{QStringLiteral("操作失败，请稍后重试"), QStringLiteral("unknown"), std::nullopt, false};
  const Case cases[] = {
      {"code 200 without result", books, wordStudyEnvelope(200, "ok", nullptr),
       [this] { return discard(study->getBooks(1, 1, 20)); },
       {QStringLiteral("接口返回数据为空"), QStringLiteral("server_error"), 200, false}},
      {"code 500 with an empty msg", books, wordStudyEnvelope(500, "", Json::object()),
       [this] { return discard(study->getBooks(1, 1, 20)); },
       {QStringLiteral("操作失败，请稍后重试"), QStringLiteral("server_error"), 500, false}},
      {"a blank msg is shown as it is", books, wordStudyEnvelope(403, " ", Json::object()),
       [this] { return discard(study->getBooks(1, 1, 20)); },
       {QStringLiteral(" "), QStringLiteral("server_error"), 403, false}},
      {"code 404", books, wordStudyEnvelope(404, "没有这本书", nullptr),
       [this] { return discard(study->getBooks(1, 1, 20)); },
       {QStringLiteral("没有这本书"), QStringLiteral("not_found"), 404, false}},
      {"code as text", books, wordStudyEnvelope("200", "ok", Json::object()),
       [this] { return discard(study->getBooks(1, 1, 20)); }, generic},
      {"code 4001 as text in a success", books, wordStudyEnvelope("4001", "需要会员", nullptr),
       [this] { return discard(study->getBooks(1, 1, 20)); }, generic},
      {"children as an object", QStringLiteral("/v2/word-study/categories"),
       wordStudyEnvelope(200, "ok", {{"categories", Json::array({{{"categoryId", 1}, {"children", Json::object()}}})}}),
       [this] { return discard(study->getCategories()); }, generic},
      {"a refusal without plans is no empty list", plans, wordStudyEnvelope(500, "服务繁忙", nullptr),
       [this] { return discard(study->getPlans()); },
       {QStringLiteral("服务繁忙"), QStringLiteral("server_error"), 500, false}},
      {"a refusal with plans", plans, wordStudyEnvelope(500, "服务繁忙", {{"plans", Json::array({plan})}}),
       [this] { return discard(study->getPlans()); },
       {QStringLiteral("服务繁忙"), QStringLiteral("server_error"), 500, false}},
      {"create without result", QStringLiteral("/v2/word-study/plan/create"), wordStudyEnvelope(200, "ok", nullptr),
       [this] { return discard(study->createPlan(1, 1, 1)); },
       {QStringLiteral("接口返回数据为空"), QStringLiteral("server_error"), 200, false}},
      {"tenses as an array", newWords,
       wordStudyEnvelope(200, "ok", {{"words", Json::array({{{"word", "a"}, {"tenses", Json::array({"b"})}}})}}),
       [this] { return discard(study->getNewWords(1)); }, generic},
      {"a number as a letter group", newWords,
       wordStudyEnvelope(200, "ok", {{"words", Json::array({{{"word", "a"}, {"phonicsWords", R"([{"letterWord":1}])"}}})}}),
       [this] { return discard(study->getNewWords(1)); }, generic},
      {"a null body", books, nullptr, [this] { return discard(study->getBooks(1, 1, 20)); }, generic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.routes() = test::FakeRouteTable::defaults();
    const QString method = c.path == QStringLiteral("/v2/word-study/plan/create") ? QStringLiteral("POST") : QStringLiteral("GET");
    answer(method, c.path, c.answer);
    EXPECT_EQ(meaningOf(c.call()), c.expected);
  }

  fake.routes() = test::FakeRouteTable::defaults();
  answer("GET", plans, wordStudyEnvelope(200, "ok", Json::object()));
  EXPECT_TRUE(await(study->getPlans()).empty());
  answer("GET", plans,
         wordStudyEnvelope(200, "ok", {{"plans", Json::array({plan, {{"planId", 8}, {"status", 3}, {"learnedWordsCount", 5.7}}})}}));
  const auto read = await(study->getPlans());
  EXPECT_EQ(read[0].status, 1);
  EXPECT_EQ(read[1].status, 3);
  EXPECT_EQ(read[1].learnedWords, 5);
  EXPECT_EQ(read[1].progressPercentage(), 0.0);
  EXPECT_EQ(read[1].progressText(), QStringLiteral("5词/0词"));

  answer("GET", books, wordStudyEnvelope(200, "ok", {{"total", 1}, {"books", Json::array({{{"wordBookId", 3}, {"wordsCount", 120.9}}})}}));
  const auto page = await(study->getBooks(1, 4, 10));
  EXPECT_EQ(page.pageNo, 1);
  EXPECT_EQ(page.pageSize, 20);
  EXPECT_EQ(page.books[0].totalWords, 120);
  EXPECT_EQ(page.books[0].planId, std::nullopt);
  EXPECT_FALSE(page.books[0].hasJoinedPlan);
  EXPECT_EQ(page.books[0].status, 1);
  EXPECT_EQ(page.books[0].progressText(), QStringLiteral("0词/120词"));

  answer("GET", QStringLiteral("/v2/word-study/categories"),
         wordStudyEnvelope(200, "ok", {{"categories", Json::array({{{"categoryId", 1}, {"children", nullptr}}, {{"categoryId", 2}}})}}));
  for (const auto& node : await(study->getCategories())) EXPECT_TRUE(node.children.empty());

  answer("POST", QStringLiteral("/v2/word-study/plan/create"), wordStudyEnvelope(200, "ok", Json::object()));
  EXPECT_EQ(await(study->createPlan(1, 1, 1)), 0);
  answer("POST", QStringLiteral("/v2/word-study/plan/update"), wordStudyEnvelope(200, "ok", {{"planId", 99}}));
  EXPECT_EQ(await(study->updatePlan(5, 1, 1)), 99);
  fake.overrideRoute("DELETE", "/v2/word-study/plan/delete/*",
                     [](const FakeRequest&) { return FakeResponse::json(wordStudyEnvelope(200, "ok", nullptr)); });
  EXPECT_EQ(meaningOf(study->deletePlan(5)).message, QStringLiteral("ok"));

  answer("GET", newWords, wordStudyEnvelope(200, "ok", {{"words", Json::array()}}));
  EXPECT_EQ(await(study->getNewWords(1)).planId, 0);
}

TEST_F(WordStudyEndpointsTest, AnswerShapesOfTheNotebookAndDetails) {
  const QString status = QStringLiteral("/v2/word-study/notebook/words/status");
  answer("GET", status, wordStudyEnvelope(200, "ok", Json::object()));
  EXPECT_FALSE(await(selection->isWordCollected(QStringLiteral("cat"))));
  answer("GET", status, wordStudyEnvelope(200, "ok", nullptr));
  EXPECT_EQ(meaningOf(discard(selection->isWordCollected(QStringLiteral("cat")))).message,
            QStringLiteral("接口返回数据为空"));

  for (const Json& result : {Json(nullptr), Json("x"), Json::array()}) {
    answer("POST", QStringLiteral("/v2/word-study/notebook/words"), wordStudyEnvelope(200, "ok", result));
    answer("POST", QStringLiteral("/v2/word-study/notebook/words/remove"), wordStudyEnvelope(200, "ok", result));
    EXPECT_EQ(meaningOf(selection->addWord(WordNotebookSource::wordBook(1), QStringLiteral("cat"))).message,
              QStringLiteral("ok"));
    EXPECT_EQ(meaningOf(selection->removeWord(QStringLiteral("cat"))).message, QStringLiteral("ok"));
  }
  answer("POST", QStringLiteral("/v2/word-study/notebook/words/remove"), Json{{"code", 409}, {"result", nullptr}});
  try {
    await(selection->removeWord(QStringLiteral("cat")));
    ADD_FAILURE() << "succeeded";
  } catch (const WordStudyException& e) {
    EXPECT_EQ(e.code(), 409);
    EXPECT_EQ(e.message(), QString());
  }

  fake.clearLog();
  for (const QString& blank : {QString(), QStringLiteral("  \t")}) {
    EXPECT_EQ(meaningOf(selection->removeWord(blank)),
              (Meaning{QStringLiteral("单词不能为空"), QStringLiteral("server_error"), 400, false}));
    EXPECT_EQ(meaningOf(discard(selection->isWordCollected(blank))).code, 400);
    EXPECT_EQ(meaningOf(selection->addWord(WordNotebookSource::wordBook(1), blank)).code, 400);
  }
  EXPECT_EQ(fake.requestCount(), 0);

  const QString planWords = QStringLiteral("/v2/word-study/plan/*");
  answer("GET", planWords, wordStudyEnvelope(200, "ok", {{"planId", 12.0}, {"allWords", {"a"}}}));
  const auto list = await(selection->getPlanWords(12));
  EXPECT_EQ(list.planId, 12);
  EXPECT_TRUE(list.learnedGroups.empty());
  EXPECT_TRUE(list.wordsFor(PlanWordCategory::learned).isEmpty());
  EXPECT_EQ(list.wordsFor(PlanWordCategory::all), QStringList{QStringLiteral("a")});
  answer("GET", planWords,
         wordStudyEnvelope(200, "ok", {{"learnedGroups", Json::array({{{"words", {"a", "b"}}}, {{"words", {"b", "c"}}}})}}));
  EXPECT_EQ(await(selection->getPlanWords(1)).learnedWords(), (QStringList{"a", "b", "b", "c"}));
  answer("GET", planWords, wordStudyEnvelope(200, "ok", {{"planId", "12"}}));
  EXPECT_EQ(meaningOf(discard(selection->getPlanWords(12))).kind, QStringLiteral("unknown"));

  const QString detailsPath = QStringLiteral("/v2/word-study/words/details");
  for (const Json& result : {Json(nullptr), Json::object(), Json("x")}) {
    answer("POST", detailsPath, wordStudyEnvelope(200, "ok", result));
    EXPECT_TRUE(await(details->getDetails({QStringLiteral("a")}, std::nullopt)).empty());
  }
  answer("POST", detailsPath, wordStudyEnvelope(500, "查询失败", nullptr));
  try {
    await(details->getDetails({QStringLiteral("a")}, std::nullopt));
    ADD_FAILURE() << "succeeded";
  } catch (const WordDetailException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("查询失败"));
  }
  answer("POST", detailsPath, wordStudyEnvelope(200, "ok", Json::array({{{"word", "a"}, {"wordInfoId", 3.0}}})));
  EXPECT_EQ(await(details->getDetails({QStringLiteral("a")}, std::nullopt))[0].wordInfoId, 3);
  answer("POST", detailsPath, wordStudyEnvelope(200, "ok", Json::array({{{"word", "a"}, {"wordInfoId", "3"}}})));
  EXPECT_EQ(meaningOf(discard(details->getDetails({QStringLiteral("a")}, std::nullopt))).kind, QStringLiteral("unknown"));
  answer("POST", detailsPath, wordStudyEnvelope(200, "ok", Json::array({"a"})));
  EXPECT_EQ(meaningOf(discard(details->getDetails({QStringLiteral("a")}, std::nullopt))).kind, QStringLiteral("unknown"));
}

TEST_F(WordStudyEndpointsTest, TheMessageOfARefusalComesFromItsBody) {
  struct Case {
    Json body;
    Meaning expected;
  };
  const Case cases[] = {
      {{{"message", " "}, {"msg", "  请先购买会员  "}, {"code", "4001"}},
       {QStringLiteral("请先购买会员"), QStringLiteral("server_error"), 4001, true}},
      {{{"message", "已下架"}, {"msg", "x"}, {"code", 4001.5}},
       {QStringLiteral("已下架"), QStringLiteral("server_error"), std::nullopt, false}},
      {{{"message", 3}, {"code", "abc"}},
       {QStringLiteral("服务请求失败，请稍后重试"), QStringLiteral("server_error"), std::nullopt, false}},
      {Json::array(), {QStringLiteral("服务请求失败，请稍后重试"), QStringLiteral("server_error"), std::nullopt, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    fake.overrideRoute("GET", "/v2/word-study/categories",
                       [body = c.body](const FakeRequest&) { return FakeResponse::json(body, 403); });
    EXPECT_EQ(meaningOf(discard(study->getCategories())), c.expected);
  }
}

TEST_F(WordStudyEndpointsTest, TheRememberedPlanLivesInTheKeyValueStore) {
  KeyValueStore::setShared(&credentials->preferences());
  VocabularyPlanSelectionRepositoryImpl selected;
  EXPECT_EQ(selected.getSelectedPlanId(), std::nullopt);
  selected.saveSelectedPlanId(42);
  EXPECT_EQ(selected.getSelectedPlanId(), 42);
  EXPECT_EQ(credentials->preferences().getInt(QStringLiteral("vocabulary_last_selected_plan_id")), 42);
  selected.clearSelectedPlanId();
  EXPECT_EQ(selected.getSelectedPlanId(), std::nullopt);
  credentials->preferences().setString(QStringLiteral("vocabulary_last_selected_plan_id"), QStringLiteral("42"));
  EXPECT_THROW(selected.getSelectedPlanId(), VocabularyPlanSelectionException);
  KeyValueStore::setShared(nullptr);
}

}  // namespace
}  // namespace lk
