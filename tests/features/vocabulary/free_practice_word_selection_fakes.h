#pragma once
// Repositories of the word selection tests: plans, notebook, plan words and
// details from tables, each call recorded. A call can be held at a gate until
// the test opens it, so tests decide the order in which answers arrive.
#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"
#include "features/vocabulary/domain/errors/word_study_exception.h"
#include "features/vocabulary/domain/repositories/word_selection_repository.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "platform/storage/async_completer.h"

#include <QCoreApplication>
#include <QHash>

#include <deque>
#include <exception>
#include <map>
#include <optional>

namespace lk::test {

// Holds calls until opened; a gate that is not armed lets calls through.
class PracticeGate {
 public:
  void arm() { armed_ = true; }
  QCoro::Task<void> pass() {
    if (!armed_) co_return;
    AsyncCompleter<void> ticket;
    waiting_.push_back(ticket);
    co_await ticket.future();
  }
  // Lets the oldest held call go on.
  void openNext() {
    if (waiting_.empty()) return;
    AsyncCompleter<void> next = waiting_.front();
    waiting_.pop_front();
    next.complete();
  }
  int held() const { return int(waiting_.size()); }

 private:
  bool armed_ = false;
  std::deque<AsyncCompleter<void>> waiting_;
};

inline WordBook practicePlan(int id, std::optional<int> planId, const QString& name = {}) {
  WordBook book;
  book.id = id;
  book.planId = planId;
  book.name = name.isEmpty() ? QStringLiteral("词书%1").arg(id) : name;
  return book;
}

inline WordDetail practiceDetail(const QString& word, const QString& chinese = {}, const QString& audio = {}) {
  WordDetail detail;
  detail.wordInfoId = 1;
  detail.word = word;
  detail.chinese = chinese.isEmpty() ? QStringLiteral("义") + word : chinese;
  detail.audioUrl = audio.isNull() ? QStringLiteral("http://127.0.0.1:9/") + word + QStringLiteral(".wav") : audio;
  return detail;
}

class FakePracticeStudy : public WordStudyRepository {
 public:
  QCoro::Task<std::vector<WordBook>> getPlans() override {
    ++planCalls;
    co_await gate.pass();
    if (failure) std::rethrow_exception(failure);
    std::vector<WordBook> answer = plans;  // a copy: co_return moves from what it is given
    co_return answer;
  }
  QCoro::Task<int> createPlan(int, int, int) override { co_return 0; }
  QCoro::Task<int> updatePlan(int planId, int, int) override { co_return planId; }
  QCoro::Task<void> deletePlan(int) override { co_return; }
  QCoro::Task<std::vector<WordBookCategory>> getCategories() override { co_return {}; }
  QCoro::Task<WordBookPage> getBooks(int, int, int) override { co_return {}; }
  QCoro::Task<DailyWordList> getNewWords(int) override { co_return {}; }
  QCoro::Task<DailyWordList> getReviewWords(int) override { co_return {}; }
  QCoro::Task<void> completeDailyStudy(int, WordStudyType, QStringList, int) override { co_return; }

  std::vector<WordBook> plans;
  std::exception_ptr failure;
  int planCalls = 0;
  PracticeGate gate;
};

class FakePracticeSelection : public WordSelectionRepository {
 public:
  QCoro::Task<PlanWordList> getPlanWords(int planId) override {
    planWordCalls.push_back(planId);
    co_await gate.pass();
    if (const auto it = planFailures.find(planId); it != planFailures.end()) std::rethrow_exception(it->second);
    PlanWordList answer = lists[planId];
    co_return answer;
  }
  QCoro::Task<NotebookWordList> getNotebookWords() override {
    if (notebookFailure) std::rethrow_exception(notebookFailure);
    NotebookWordList list;
    list.words = notebook;
    list.total = int(notebook.size());
    co_return list;
  }

  std::map<int, PlanWordList> lists;
  std::map<int, std::exception_ptr> planFailures;
  QStringList notebook;
  std::exception_ptr notebookFailure;
  std::vector<int> planWordCalls;
  PracticeGate gate;
};

class FakePracticeDetails : public WordDetailRepository {
 public:
  struct Call {
    QStringList words;
    std::optional<int> planId;
    bool forceRemote = false;
  };
  void know(const WordDetail& detail) { known.insert(detail.word.trimmed().toLower(), detail); }

  QCoro::Task<WordDetailMap> getDetails(QStringList words, std::optional<int> planId, bool forceRemote) override {
    calls.push_back({words, planId, forceRemote});
    co_await gate.pass();
    if (failure) std::rethrow_exception(failure);
    WordDetailMap out;
    for (const QString& word : words) {
      const auto it = known.constFind(word.trimmed().toLower());
      if (it != known.constEnd()) out.emplace_back(it->word, *it);
    }
    co_return out;
  }
  QCoro::Task<std::vector<WordDetail>> getRandomDetails(QSet<QString> excluded, int maxCount) override {
    randomExcluded.push_back(excluded);
    std::vector<WordDetail> out;
    for (const WordDetail& d : cached)
      if (!excluded.contains(d.word) && int(out.size()) < maxCount) out.push_back(d);
    co_return out;
  }

  QHash<QString, WordDetail> known;
  std::vector<WordDetail> cached;  // what getRandomDetails offers
  std::vector<Call> calls;
  std::vector<QSet<QString>> randomExcluded;
  std::exception_ptr failure;
  PracticeGate gate;
};

// The dictation settings entry kept in memory; writes can be refused.
class MemoryDictationSettingsSource : public DictationSettingsLocalDataSource {
 public:
  QCoro::Task<std::optional<QString>> read() override {
    ++reads;
    std::optional<QString> answer = text;
    co_return answer;
  }
  QCoro::Task<bool> write(QString value) override {
    if (refuseWrites) co_return false;
    text = value;
    co_return true;
  }
  std::optional<QString> text;
  bool refuseWrites = false;
  int reads = 0;
};

inline void pumpPractice() {
  for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
}

}  // namespace lk::test
