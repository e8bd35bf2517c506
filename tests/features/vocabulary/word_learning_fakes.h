#pragma once
// Repositories of the learning tests: daily lists and completions kept in
// memory, word details from a table, each call recorded. Latency and failures
// are set per test; latency runs on Clock::shared() (a ManualClock in tests).
#include "features/vocabulary/domain/errors/word_study_exception.h"
#include "features/vocabulary/presentation/pages/word_learning_page_state.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "features/word_detail/domain/repositories/word_detail_repository.h"
#include "platform/time/clock.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lk::test {

// A word with every field its index gives it; meaning "意思<i>".
inline StudyWord learningWord(int i, const QString& text = {}) {
  StudyWord word;
  word.wordInfoId = 100 + i;
  word.word = text.isEmpty() ? QStringLiteral("w%1").arg(i) : text;
  word.phonetic = QStringLiteral("/w%1/").arg(i);
  word.chinese = QStringLiteral("意思%1").arg(i);
  word.audioUrl = QStringLiteral("http://127.0.0.1:9/audio/%1.wav").arg(i);
  word.sample = QStringLiteral("Sentence %1.").arg(i);
  return word;
}

inline WordDetail learningDetailOf(const StudyWord& word) { return learningWordAsDetail(word); }

// The bare word the params carry when the service sent only its text.
inline StudyWord bareWord(const QString& text, std::int64_t id = 0) {
  StudyWord word;
  word.word = text;
  word.wordInfoId = id;
  return word;
}

class FakeLearningDetails : public WordDetailRepository {
 public:
  struct Call {
    QStringList words;
    std::optional<int> planId;
    bool forceRemote = false;
  };

  void know(const WordDetail& detail) { known.insert(detail.word.trimmed().toLower(), detail); }

  QCoro::Task<WordDetailMap> getDetails(QStringList words, std::optional<int> planId, bool forceRemote) override {
    calls.push_back({words, planId, forceRemote});
    const Call call = calls.back();
    if (delayMs > 0) co_await Clock::shared().sleep(delayMs);
    if (fails && fails(call)) throw WordStudyException(500, QStringLiteral("服务繁忙"));
    WordDetailMap out;
    for (const QString& word : words) {
      const auto it = known.constFind(word.trimmed().toLower());
      if (it != known.constEnd()) out.emplace_back(word, *it);
    }
    co_return out;
  }
  QCoro::Task<std::vector<WordDetail>> getRandomDetails(QSet<QString>, int) override { co_return {}; }

  QHash<QString, WordDetail> known;
  std::vector<Call> calls;
  std::function<bool(const Call&)> fails;
  int delayMs = 0;
};

class FakeLearningStudy : public WordStudyRepository {
 public:
  struct Completion {
    int planId = 0;
    WordStudyType studyType = WordStudyType::newWords;
    QStringList words;
    int seconds = 0;
  };

  QCoro::Task<std::vector<WordBook>> getPlans() override { co_return {}; }
  QCoro::Task<int> createPlan(int, int, int) override { co_return 0; }
  QCoro::Task<int> updatePlan(int planId, int, int) override { co_return planId; }
  QCoro::Task<void> deletePlan(int) override { co_return; }
  QCoro::Task<std::vector<WordBookCategory>> getCategories() override { co_return {}; }
  QCoro::Task<WordBookPage> getBooks(int, int, int) override { co_return {}; }

  QCoro::Task<DailyWordList> getNewWords(int planId) override {
    ++newCalls;
    auto task = answer(planId, newWords, newFailure);
    co_return co_await std::move(task);
  }
  QCoro::Task<DailyWordList> getReviewWords(int planId) override {
    ++reviewCalls;
    auto task = answer(planId, reviewWords, reviewFailure);
    co_return co_await std::move(task);
  }
  QCoro::Task<void> completeDailyStudy(int planId, WordStudyType studyType, QStringList words,
                                       int seconds) override {
    completions.push_back({planId, studyType, words, seconds});
    if (delayMs > 0) co_await Clock::shared().sleep(delayMs);
    if (completionFailures > 0) {
      --completionFailures;
      throw WordStudyException(500, QStringLiteral("保存失败"));
    }
  }

  DailyWordList newWords;
  DailyWordList reviewWords;
  // Thrown by the next load of that list (and cleared), when set.
  std::optional<WordStudyException> newFailure;
  std::optional<WordStudyException> reviewFailure;
  int newCalls = 0;
  int reviewCalls = 0;
  std::vector<Completion> completions;
  int completionFailures = 0;
  int delayMs = 0;

 private:
  QCoro::Task<DailyWordList> answer(int, DailyWordList list, std::optional<WordStudyException>& failure) {
    std::optional<WordStudyException> thrown = std::exchange(failure, std::nullopt);
    if (delayMs > 0) co_await Clock::shared().sleep(delayMs);
    if (thrown) throw *thrown;
    co_return list;
  }
};

// Lets continuations queued on the event loop run.
inline void pumpLearning() {
  for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

}  // namespace lk::test
