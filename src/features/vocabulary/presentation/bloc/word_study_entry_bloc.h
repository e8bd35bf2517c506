#pragma once
// The controller of the "今日学习" sheet: loads the plan's new words and review
// words together, lets either list be retried, and counts membership refusals
// (the sheet closes and opens the membership page once per count).
#include "features/vocabulary/domain/entities/daily_word.h"
#include "features/vocabulary/domain/entities/word_learning_params.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <variant>

namespace lk {

struct WordStudyEntryLoadEvent {
  bool operator==(const WordStudyEntryLoadEvent&) const = default;
};
struct WordStudyEntryRetryEvent {
  WordStudyType studyType = WordStudyType::newWords;
  bool operator==(const WordStudyEntryRetryEvent&) const = default;
};
using WordStudyEntryEvent = std::variant<WordStudyEntryLoadEvent, WordStudyEntryRetryEvent>;

struct WordStudyEntryState {
  bool isLoadingNewWords = true;
  bool isLoadingReviewWords = true;
  std::optional<DailyWordList> newWords;
  std::optional<DailyWordList> reviewWords;
  std::optional<QString> newWordsError;
  std::optional<QString> reviewWordsError;
  int membershipRevision = 0;

  bool operator==(const WordStudyEntryState&) const = default;
};

class WordStudyEntryBloc : public QObject, public Bloc<WordStudyEntryEvent, WordStudyEntryState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WordStudyEntrySheet.show")
  Q_PROPERTY(bool isLoadingNewWords READ isLoadingNewWords NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingReviewWords READ isLoadingReviewWords NOTIFY viewChanged)
  Q_PROPERTY(int newWordsCount READ newWordsCount NOTIFY viewChanged)
  Q_PROPERTY(int reviewWordsCount READ reviewWordsCount NOTIFY viewChanged)
  Q_PROPERTY(QString newWordsError READ newWordsError NOTIFY viewChanged)
  Q_PROPERTY(QString reviewWordsError READ reviewWordsError NOTIFY viewChanged)

 public:
  WordStudyEntryBloc(std::shared_ptr<WordStudyRepository> repository, int planId, QObject* parent = nullptr);

  int planId() const { return planId_; }
  bool isLoadingNewWords() const { return state().isLoadingNewWords; }
  bool isLoadingReviewWords() const { return state().isLoadingReviewWords; }
  int newWordsCount() const { return state().newWords ? int(state().newWords->words.size()) : 0; }
  int reviewWordsCount() const { return state().reviewWords ? int(state().reviewWords->words.size()) : 0; }
  QString newWordsError() const { return state().newWordsError.value_or(QString()); }
  QString reviewWordsError() const { return state().reviewWordsError.value_or(QString()); }

  // The params a tap on the tile of `studyType` closes the sheet with; none
  // while that tile is not enabled (loading, failed or empty).
  std::optional<WordLearningParams> paramsFor(WordStudyType studyType) const;

  Q_INVOKABLE void load() { add(WordStudyEntryLoadEvent{}); }
  // 1: new words, 2: review words.
  Q_INVOKABLE void retry(int studyType);
  // The params of that tile as a QVariant, or an invalid one.
  Q_INVOKABLE QVariant learningParams(int studyType) const;

 Q_SIGNALS:
  void viewChanged();
  void membershipRequired();

 protected:
  void onStateChanged(const WordStudyEntryState& previous, const WordStudyEntryState& next) override;

 private:
  struct LoadResult {
    WordStudyType studyType = WordStudyType::newWords;
    std::optional<DailyWordList> words;
    std::optional<QString> errorMessage;
    bool membershipRequired = false;
  };

  QCoro::Task<> onLoad(const WordStudyEntryLoadEvent& event, Emitter<WordStudyEntryState>& emitter);
  QCoro::Task<> onRetry(const WordStudyEntryRetryEvent& event, Emitter<WordStudyEntryState>& emitter);
  static QCoro::Task<LoadResult> loadWords(std::shared_ptr<WordStudyRepository> repository, int planId,
                                           WordStudyType studyType);
  static void applyResult(WordStudyEntryState& state, const LoadResult& result);

  std::shared_ptr<WordStudyRepository> repository_;
  int planId_;
};

}  // namespace lk
