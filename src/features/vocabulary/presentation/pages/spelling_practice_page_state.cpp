#include "features/vocabulary/presentation/pages/spelling_practice_page_state.h"

#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

SpellingPracticePageState::SpellingPracticePageState(SpellingPracticeBloc* bloc, QObject* page, Router* router)
    : QObject(page), bloc_(bloc), page_(page), router_(router) {
  connect(bloc, &SpellingPracticeBloc::stateUpdated, this, &SpellingPracticePageState::onStateUpdated);
  if (AppLifecycle* lifecycle = AppLifecycle::instance()) {
    connect(lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycle::State s) {
      if (s != AppLifecycle::State::Resumed) add(SpellingPracticeLifecyclePausedEvent{});
    });
  }
}

void SpellingPracticePageState::add(SpellingPracticeEvent event) {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(std::move(event));
}

void SpellingPracticePageState::start() {
  if (started_) return;
  started_ = true;
  add(SpellingPracticeStartedEvent{});
}
void SpellingPracticePageState::changeInput(const QString& value) { add(SpellingPracticeInputChangedEvent{value}); }
void SpellingPracticePageState::hint() { add(SpellingPracticeHintRequestedEvent{}); }
void SpellingPracticePageState::playAudio() { add(SpellingPracticeAudioRequestedEvent{}); }
void SpellingPracticePageState::skip() { add(SpellingPracticeSkipRequestedEvent{}); }

void SpellingPracticePageState::exit() {
  if (router_ && page_ && !router_->stack().empty() && router_->stack().back()->view.data() == page_.data())
    router_->pop();
}

void SpellingPracticePageState::onStateUpdated() {
  Q_EMIT viewChanged();
  const SpellingPracticeState& s = state();
  if (s.phase == SpellingPracticePhase::answering && (s.currentIndex != focusedIndex_ || !fieldFocused_)) {
    focusedIndex_ = s.currentIndex;
    Q_EMIT keyboardRequested();
  }
  if (s.errorMessage && s.errorRevision != handledError_) {
    handledError_ = s.errorRevision;
    SnackBarMessenger::instance().show(*s.errorMessage);
  }
  if (s.completion && s.completionRevision != handledCompletion_) {
    handledCompletion_ = s.completionRevision;
    replaceWithPracticeCompletion(router_, page_, *s.completion);
  }
}

QString SpellingPracticePageState::phase() const {
  switch (state().phase) {
    case SpellingPracticePhase::ready: return QStringLiteral("ready");
    case SpellingPracticePhase::answering: return QStringLiteral("answering");
    case SpellingPracticePhase::feedback: return QStringLiteral("feedback");
    case SpellingPracticePhase::completed: return QStringLiteral("completed");
  }
  return {};
}

QString SpellingPracticePageState::verdict() const {
  const SpellingPracticeState& s = state();
  if (s.phase != SpellingPracticePhase::feedback || !s.wasCorrect) return {};
  return *s.wasCorrect ? QStringLiteral("correct") : QStringLiteral("wrong");
}

QString SpellingPracticePageState::meaning() const {
  const SpellingPracticeState& s = state();
  return s.session.words.isEmpty() ? QString() : s.session.words.value(s.currentIndex).displayMeaning();
}

bool SpellingPracticePageState::hintEnabled() const {
  const SpellingPracticeState& s = state();
  return s.phase == SpellingPracticePhase::answering &&
         s.input.size() + s.hintedIndexes.size() < s.expectedLetters().size();
}

QVariantList SpellingPracticePageState::cells() const {
  const SpellingPracticeState& s = state();
  QVariantList out;
  if (s.session.words.isEmpty()) return out;
  const QString word = s.session.words.value(s.currentIndex).word;
  const QStringList shown = s.displayLetters();
  const std::optional<int> active = s.activeSlot();
  int slot = 0;
  for (QChar c : word) {
    QVariantMap cell;
    if (!spellingEnglishLetters(QString(c)).isEmpty()) {
      cell.insert(QStringLiteral("kind"), QStringLiteral("slot"));
      cell.insert(QStringLiteral("text"), shown.value(slot));
      cell.insert(QStringLiteral("slot"), slot);
      cell.insert(QStringLiteral("hinted"), s.hintedIndexes.contains(slot));
      cell.insert(QStringLiteral("active"), active == slot);
      ++slot;
    } else {
      cell.insert(QStringLiteral("kind"), c == u' ' ? QStringLiteral("gap") : QStringLiteral("char"));
      cell.insert(QStringLiteral("text"), c == u' ' ? QString() : QString(c));
      cell.insert(QStringLiteral("slot"), -1);
      cell.insert(QStringLiteral("hinted"), false);
      cell.insert(QStringLiteral("active"), false);
    }
    out << cell;
  }
  return out;
}

qreal SpellingPracticePageState::cellWidth(const QString& kind, bool large) {
  if (kind == QLatin1String("slot")) return large ? 96 : 52;
  if (kind == QLatin1String("gap")) return large ? 20 : 16;
  return large ? 40 : 24;
}

QVariantList SpellingPracticePageState::cellLines(const QVariantList& cells, qreal maxWidth, bool large) {
  constexpr qreal spacing = 8;
  QVariantList lines;
  QVariantList line;
  qreal used = 0;
  for (const QVariant& v : cells) {
    QVariantMap cell = v.toMap();
    const qreal width = cellWidth(cell.value(QStringLiteral("kind")).toString(), large);
    cell.insert(QStringLiteral("width"), width);
    const qreal needed = line.isEmpty() ? width : used + spacing + width;
    if (!line.isEmpty() && needed > maxWidth) {
      lines << QVariant(line);
      line.clear();
      used = width;
    } else {
      used = needed;
    }
    line << cell;
  }
  if (!line.isEmpty()) lines << QVariant(line);
  return lines;
}

QString SpellingPracticePageState::fieldText(const QString& text) const {
  const int free = freeSlotCount();
  const QString letters = spellingEnglishLetters(text);
  return free > 0 ? letters.left(free) : letters;
}

}  // namespace lk
