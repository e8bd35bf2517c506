// Loading session words' details on demand, shared and queued.
#include "features/vocabulary/presentation/utils/word_detail_preloader.h"
#include "features/word_detail/domain/errors/word_detail_exception.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::practiceDetail;
using test::pumpPractice;

struct PreloadOutcome {
  bool done = false;
  std::optional<WordDetail> detail;
  std::exception_ptr error;
};

QCoro::Task<void> runEnsure(WordDetailPreloader& preloader, FreePracticeSessionParams session, qsizetype index,
                            std::shared_ptr<PreloadOutcome> out) {
  try {
    out->detail = co_await preloader.ensureIndex(std::move(session), index);
  } catch (...) {
    out->error = std::current_exception();
  }
  out->done = true;
}

FreePracticeSessionParams preloadSession(const QStringList& words) {
  FreePracticeSessionParams session;
  for (const QString& w : words) session.words.push_back(practiceWordPlaceholder(w));
  return session;
}

class WordDetailPreloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* w : {"apple", "cat", "dog", "egg", "sun", "tree"}) details->know(practiceDetail(QString::fromLatin1(w)));
  }
  std::shared_ptr<PreloadOutcome> ensure(WordDetailPreloader& preloader, const FreePracticeSessionParams& session,
                                         qsizetype index) {
    auto out = std::make_shared<PreloadOutcome>();
    runEnsure(preloader, session, index, out);
    return out;
  }
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
};

TEST_F(WordDetailPreloaderTest, ResolvedWordsAnswerAtOnceAndIndexesOutsideTheSessionFail) {
  WordDetailPreloader preloader(details);
  FreePracticeSessionParams session = preloadSession({QStringLiteral("Apple"), QStringLiteral("ghost")});
  session.words[0] = practiceDetail(QStringLiteral("Apple"));
  session.resolvedDetailWords.insert(QStringLiteral("ghost"));
  EXPECT_EQ(test::await(preloader.ensureIndex(session, 0)), session.words[0]);
  EXPECT_EQ(test::await(preloader.ensureIndex(session, 1)), session.words[1]);
  EXPECT_THROW(test::await(preloader.ensureIndex(session, -1)), PracticeWordIndexError);
  EXPECT_THROW(test::await(preloader.ensureIndex(session, 2)), PracticeWordIndexError);
  EXPECT_TRUE(details->calls.empty());
}

TEST_F(WordDetailPreloaderTest, CaseVariantsShareOneRequestSpelledAsTheFirstCaller) {
  WordDetailPreloader preloader(details);
  details->gate.arm();
  const FreePracticeSessionParams session = preloadSession({QStringLiteral("Cat"), QStringLiteral(" cat")});
  auto first = ensure(preloader, session, 0);
  auto second = ensure(preloader, session, 1);
  pumpPractice();
  EXPECT_EQ(details->calls.size(), 1u);
  EXPECT_EQ(details->calls[0].words, QStringList{QStringLiteral("Cat")});
  EXPECT_EQ(details->calls[0].planId, std::nullopt);
  EXPECT_FALSE(details->calls[0].forceRemote);
  details->gate.openNext();
  pumpPractice();
  ASSERT_TRUE(first->detail && second->detail);
  EXPECT_EQ(first->detail->word, QStringLiteral("Cat"));
  EXPECT_EQ(second->detail->word, QStringLiteral("Cat"));
  EXPECT_EQ(preloader.inFlightCount(), 0);
  const FreePracticeSessionParams merged = session.mergeDetail(*first->detail);
  EXPECT_EQ(merged.words[1].word, QStringLiteral(" cat"));
  EXPECT_EQ(merged.words[1].wordInfoId, 1);
}

TEST_F(WordDetailPreloaderTest, FailuresAreNotKeptAndAQueueGoesOnPastThem) {
  WordDetailPreloader preloader(details, true);
  details->gate.arm();
  const FreePracticeSessionParams session = preloadSession({QStringLiteral("ghost"), QStringLiteral("dog")});
  auto missing = ensure(preloader, session, 0);
  auto behind = ensure(preloader, session, 1);
  pumpPractice();
  EXPECT_EQ(details->calls.size(), 1u);  // one at a time
  details->gate.openNext();
  pumpPractice();
  ASSERT_TRUE(missing->done);
  ASSERT_TRUE(missing->error);
  try {
    std::rethrow_exception(missing->error);
  } catch (const WordDetailException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("暂无该单词详情"));
  } catch (...) {
    ADD_FAILURE() << "another failure";
  }
  EXPECT_EQ(details->calls.size(), 2u);
  details->gate.openNext();
  pumpPractice();
  ASSERT_TRUE(behind->detail);
  EXPECT_EQ(behind->detail->word, QStringLiteral("dog"));

  // The failed word is asked again on the next call.
  details->failure = std::make_exception_ptr(std::runtime_error("offline"));
  auto again = ensure(preloader, session, 0);
  pumpPractice();
  details->gate.openNext();
  pumpPractice();
  EXPECT_EQ(details->calls.size(), 3u);
  ASSERT_TRUE(again->error);
  EXPECT_EQ(preloader.inFlightCount(), 0);
}

TEST_F(WordDetailPreloaderTest, PreloadAheadLoadsFiveWordsFurtherOn) {
  WordDetailPreloader preloader(details);
  const QStringList six{QStringLiteral("apple"), QStringLiteral("cat"), QStringLiteral("dog"),
                        QStringLiteral("egg"),   QStringLiteral("sun"), QStringLiteral("tree")};
  const auto ahead = test::await(preloader.preloadAhead(preloadSession(six), 0));
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->word, QStringLiteral("tree"));
  EXPECT_EQ(test::await(preloader.preloadAhead(preloadSession(six.mid(0, 5)), 0)), std::nullopt);
  EXPECT_EQ(details->calls.size(), 1u);
}

}  // namespace
}  // namespace lk
