#include "features/vocabulary/presentation/pages/choice_practice_page_state.h"

#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

ChoicePracticePageState::ChoicePracticePageState(ChoicePracticeBloc* bloc, QObject* page, Router* router)
    : QObject(page), bloc_(bloc), page_(page), router_(router) {
  connect(bloc, &ChoicePracticeBloc::stateUpdated, this, &ChoicePracticePageState::onStateUpdated);
  if (AppLifecycle* lifecycle = AppLifecycle::instance()) {
    connect(lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycle::State s) {
      if (s != AppLifecycle::State::Resumed) add(ChoicePracticeLifecyclePausedEvent{});
    });
  }
}

void ChoicePracticePageState::add(ChoicePracticeEvent event) {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(std::move(event));
}

void ChoicePracticePageState::start() {
  if (started_) return;
  started_ = true;
  add(ChoicePracticeStartedEvent{});
}
void ChoicePracticePageState::selectOption(int index) { add(ChoicePracticeOptionSelectedEvent{index}); }
void ChoicePracticePageState::hint() { add(ChoicePracticeHintRequestedEvent{}); }
void ChoicePracticePageState::playAudio() { add(ChoicePracticeAudioRequestedEvent{}); }
void ChoicePracticePageState::skip() { add(ChoicePracticeSkipRequestedEvent{}); }

void ChoicePracticePageState::exit() {
  if (router_ && page_ && !router_->stack().empty() && router_->stack().back()->view.data() == page_.data())
    router_->pop();
}

void ChoicePracticePageState::onStateUpdated() {
  Q_EMIT viewChanged();
  const ChoicePracticeState& s = state();
  if (s.errorMessage && s.errorRevision != handledError_) {
    handledError_ = s.errorRevision;
    SnackBarMessenger::instance().show(*s.errorMessage);
  }
  if (s.completion && s.completionRevision != handledCompletion_) {
    handledCompletion_ = s.completionRevision;
    replaceWithPracticeCompletion(router_, page_, *s.completion);
  }
}

QString ChoicePracticePageState::promptKind() const {
  return state().session.mode == PracticeModeType::listeningChoice ? QStringLiteral("bars") : QStringLiteral("text");
}

QString ChoicePracticePageState::promptText() const {
  const ChoicePracticeState& s = state();
  if (s.session.words.isEmpty()) return QString();
  const WordDetail& word = s.session.words.value(s.currentIndex);
  if (s.session.mode == PracticeModeType::cnEnChoice) {
    const QString meaning = word.chinese.isEmpty() ? word.oneLineChinese : word.chinese;
    return meaning.isEmpty() ? QStringLiteral("暂无释义") : meaning;
  }
  if (s.session.mode == PracticeModeType::enCnChoice) return word.word.isEmpty() ? QStringLiteral("暂无单词") : word.word;
  return QString();
}

QString ChoicePracticePageState::phoneticLine() const {
  const ChoicePracticeState& s = state();
  const QString phonetic = s.session.words.value(s.currentIndex).phonetic;
  return phonetic.isEmpty() ? QStringLiteral("英") : QStringLiteral("英  ") + phonetic;
}

QVariantList ChoicePracticePageState::options() const {
  const ChoicePracticeState& s = state();
  const bool feedback = s.phase == ChoicePracticePhase::feedback;
  QVariantList out;
  for (int i = 0; i < s.options.size(); ++i) {
    QString mark;
    if (feedback && i == s.correctOptionIndex)
      mark = QStringLiteral("correct");
    else if (feedback && i == s.selectedOptionIndex)
      mark = QStringLiteral("wrong");
    const bool eliminated = s.eliminatedOptionIndexes.contains(i);
    out << QVariantMap{{QStringLiteral("label"), choiceOptionLabel(s.session.mode, s.options[i])},
                       {QStringLiteral("mark"), mark},
                       {QStringLiteral("eliminated"), eliminated},
                       {QStringLiteral("tappable"), s.phase == ChoicePracticePhase::answering && !eliminated}};
  }
  return out;
}

}  // namespace lk
