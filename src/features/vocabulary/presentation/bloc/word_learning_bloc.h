#pragma once
// One daily learning session: each word's detail card, then a question on its
// meaning among up to four choices; wrongly answered words come back in review
// passes (at most twice), and the finished day is reported to the service.
// The first ten details are fetched fresh before the session starts, later
// ones one word at a time, five words ahead of the learner. The advance 600 ms
// after an answer and the session time run on Clock::shared().
#include "features/vocabulary/domain/entities/word_learning_params.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "features/vocabulary/presentation/bloc/word_learning_state.h"
#include "features/word_detail/domain/repositories/word_detail_repository.h"
#include "platform/bloc/bloc.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace lk {

template <typename T>
class SharedTask;
class Timer;

class WordLearningBloc : public QObject, public Bloc<WordLearningEvent, WordLearningState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the word learning route")

 public:
  // A uniform random index below `bound` (bound > 0); shuffles the choices.
  using RandomIndex = std::function<std::size_t(std::size_t bound)>;

  static constexpr int kAdvanceDelayMs = 600;
  static constexpr int kInitialDetailCount = 10;
  static constexpr int kPreloadDistance = 5;

  WordLearningBloc(std::shared_ptr<WordStudyRepository> studyRepository, WordLearningParams params,
                   std::shared_ptr<WordDetailRepository> detailRepository, RandomIndex random = {},
                   QObject* parent = nullptr);
  ~WordLearningBloc() override;

  const WordLearningParams& params() const { return params_; }

  // Cancels the pending advance and stops the session time, then closes.
  void close();

  // The key of a word within a session: trimmed, lower case.
  static QString normalizeWord(const QString& word);

 Q_SIGNALS:
  // After every change of the state.
  void stateUpdated();

 protected:
  void onStateChanged(const WordLearningState& previous, const WordLearningState& next) override;

 private:
  using DetailRequest = SharedTask<WordDetail>;

  QCoro::Task<> onStarted(const WordLearningStartedEvent& event, Emitter<WordLearningState>& emitter);
  QCoro::Task<> onShowQuestion(const WordLearningShowQuestionEvent& event, Emitter<WordLearningState>& emitter);
  QCoro::Task<> onSelectAnswer(const WordLearningSelectAnswerEvent& event, Emitter<WordLearningState>& emitter);
  QCoro::Task<> onAdvance(const WordLearningAdvanceEvent& event, Emitter<WordLearningState>& emitter);
  QCoro::Task<> onDetailPreloaded(const WordLearningDetailPreloadedEvent& event,
                                  Emitter<WordLearningState>& emitter);
  QCoro::Task<> onRetryCompletion(const WordLearningRetryCompletionEvent& event,
                                  Emitter<WordLearningState>& emitter);

  void resetSession();
  void initializeWords();
  void mergeDetails(const WordDetailMap& details);
  void mergeDetail(const WordDetail& detail);
  StudyWord wordForKey(const QString& key) const;
  std::vector<StudyWord> originalWords() const;
  WordLearningActiveState buildCurrentState(std::map<std::int64_t, int> errorCounts = {}) const;
  std::vector<StudyWord> buildAnswerOptions(const StudyWord& current);
  void shuffle(std::vector<StudyWord>& words);
  void scheduleAdvance();
  void schedulePreloadAhead();
  std::shared_ptr<DetailRequest> requestDetail(const QString& key);
  void forgetRequest(const QString& key, const std::shared_ptr<DetailRequest>& request);
  QCoro::Task<> startNextRoundOrComplete(const WordLearningActiveState& answered, Emitter<WordLearningState>& emitter);
  QCoro::Task<> submitCompletion(WordLearningActiveState summary, Emitter<WordLearningState>& emitter);
  void stopStopwatch();

  std::shared_ptr<WordStudyRepository> studyRepository_;
  std::shared_ptr<WordDetailRepository> detailRepository_;
  WordLearningParams params_;
  RandomIndex random_;

  QStringList wordKeys_;
  QHash<QString, QString> wordTexts_;
  QHash<QString, std::int64_t> wordIds_;
  QHash<QString, StudyWord> studyWords_;
  QStringList roundKeys_;
  int currentIndex_ = 0;
  int wrongWordRound_ = 0;
  QStringList wrongKeysA_;
  QStringList wrongKeysB_;
  bool collectIntoA_ = true;
  QHash<QString, std::shared_ptr<DetailRequest>> pendingDetails_;
  std::optional<qint64> stopwatchStartedAt_;
  qint64 stopwatchElapsed_ = 0;
  std::optional<int> studyDurationSeconds_;
  std::unique_ptr<Timer> advanceTimer_;
  // Raised by every start: a handler of an older session drops its result.
  int session_ = 0;
};

}  // namespace lk
