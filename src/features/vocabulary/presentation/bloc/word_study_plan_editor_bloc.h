#pragma once
// The plan editor's controller: checks the chosen pace and creates or
// updates the plan. A membership refusal of a creation is its own state (the
// sheet closes and opens the membership page); every other failure, an
// update's refusal included, is a message for the snack bar.
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <variant>

namespace lk {

struct WordStudyPlanEditorCreateEvent {
  int wordBookId = 0;
  int dailyNewWords = 0;
  int totalStudyDays = 0;
  bool operator==(const WordStudyPlanEditorCreateEvent&) const = default;
};

struct WordStudyPlanEditorUpdateEvent {
  int planId = 0;
  int dailyNewWords = 0;
  int totalStudyDays = 0;
  bool operator==(const WordStudyPlanEditorUpdateEvent&) const = default;
};

using WordStudyPlanEditorEvent = std::variant<WordStudyPlanEditorCreateEvent, WordStudyPlanEditorUpdateEvent>;

struct WordStudyPlanEditorInitialState {
  bool operator==(const WordStudyPlanEditorInitialState&) const = default;
};
struct WordStudyPlanEditorSubmittingState {
  bool operator==(const WordStudyPlanEditorSubmittingState&) const = default;
};
struct WordStudyPlanEditorSuccessState {
  int planId = 0;
  bool operator==(const WordStudyPlanEditorSuccessState&) const = default;
};
struct WordStudyPlanEditorMembershipRequiredState {
  bool operator==(const WordStudyPlanEditorMembershipRequiredState&) const = default;
};
struct WordStudyPlanEditorFailureState {
  QString message;
  // Two failures with the same text in a row are still two reports.
  int revision = 0;
  bool operator==(const WordStudyPlanEditorFailureState&) const = default;
};

using WordStudyPlanEditorState =
    std::variant<WordStudyPlanEditorInitialState, WordStudyPlanEditorSubmittingState, WordStudyPlanEditorSuccessState,
                 WordStudyPlanEditorMembershipRequiredState, WordStudyPlanEditorFailureState>;

class WordStudyPlanEditorBloc : public QObject, public Bloc<WordStudyPlanEditorEvent, WordStudyPlanEditorState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the plan sheet")
  Q_PROPERTY(bool submitting READ submitting NOTIFY viewChanged)

 public:
  explicit WordStudyPlanEditorBloc(std::shared_ptr<WordStudyRepository> repository, QObject* parent = nullptr);

  bool submitting() const { return std::holds_alternative<WordStudyPlanEditorSubmittingState>(state()); }
  Q_INVOKABLE void create(int wordBookId, int dailyNewWords, int totalStudyDays) {
    add(WordStudyPlanEditorCreateEvent{wordBookId, dailyNewWords, totalStudyDays});
  }
  Q_INVOKABLE void update(int planId, int dailyNewWords, int totalStudyDays) {
    add(WordStudyPlanEditorUpdateEvent{planId, dailyNewWords, totalStudyDays});
  }

 Q_SIGNALS:
  void viewChanged();
  void succeeded(int planId);
  void membershipRequired();
  void failed(const QString& message);

 protected:
  void onStateChanged(const WordStudyPlanEditorState& previous, const WordStudyPlanEditorState& next) override;

 private:
  QCoro::Task<> submit(bool creating, int id, int dailyNewWords, int totalStudyDays,
                       Emitter<WordStudyPlanEditorState>& emitter);
  void fail(const QString& message, Emitter<WordStudyPlanEditorState>& emitter);

  std::shared_ptr<WordStudyRepository> repository_;
  int failureRevision_ = 0;
};

}  // namespace lk
