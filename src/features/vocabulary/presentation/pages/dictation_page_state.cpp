#include "features/vocabulary/presentation/pages/dictation_page_state.h"

#include "features/vocabulary/presentation/widgets/dictation_word_list_sheet.h"
#include "features/vocabulary/presentation/widgets/practice_settings_sheets.h"
#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

QCoro::Task<> runDictationOverlay(QPointer<DictationPageState> self, bool wordList) {
  if (!self || !self->bloc_ || !self->router_ || self->sheetOpen_) co_return;
  self->sheetOpen_ = true;
  const DictationPhase before = self->state().phase;
  self->add(DictationOverlayOpenedEvent{});
  if (before == DictationPhase::playing || before == DictationPhase::repeatInterval ||
      before == DictationPhase::interval) {
    // Wait for the pause to show, at most a second; then open anyway.
    AsyncCompleter<void> stopped;
    const auto settled = [bloc = self->bloc_] {
      if (!bloc) return true;
      const DictationPhase p = bloc->state().phase;
      return p == DictationPhase::paused || p == DictationPhase::failed || p == DictationPhase::completed;
    };
    if (settled()) stopped.complete();
    const QMetaObject::Connection watch =
        QObject::connect(self->bloc_.data(), &DictationBloc::stateUpdated, self.data(), [stopped, settled]() mutable {
          if (settled()) stopped.complete();
        });
    co_await stopped.waitFor(DictationPageState::kOverlayPauseWaitMs, Clock::shared());
    QObject::disconnect(watch);
  }
  if (!self || !self->pageShown()) {
    if (self) self->sheetOpen_ = false;
    co_return;
  }
  ++self->sheetsOpened_;
  Q_EMIT self->viewChanged();
  Router& router = *self->router_;
  if (wordList) {
    QCoro::Task<std::optional<int>> sheet =
        DictationWordListSheet::show(router, self->state().currentIndex, self->state().session.words);
    const std::optional<int> picked = co_await std::move(sheet);
    if (!self) co_return;
    self->sheetOpen_ = false;
    if (!self->pageShown()) co_return;
    if (picked)
      self->add(DictationWordSelectedEvent{*picked});
    else
      self->add(DictationOverlayClosedEvent{});
  } else {
    QCoro::Task<std::optional<DictationSettings>> sheet = DictationSettingsSheet::show(router, self->state().settings);
    const std::optional<DictationSettings> chosen = co_await std::move(sheet);
    if (!self) co_return;
    self->sheetOpen_ = false;
    if (!self->pageShown()) co_return;
    if (chosen)
      self->add(DictationSettingsUpdatedEvent{*chosen});
    else
      self->add(DictationOverlayClosedEvent{});
  }
}

DictationPageState::DictationPageState(DictationBloc* bloc, QObject* page, Router* router)
    : QObject(page), bloc_(bloc), page_(page), router_(router) {
  connect(bloc, &DictationBloc::stateUpdated, this, &DictationPageState::onStateUpdated);
  if (AppLifecycle* lifecycle = AppLifecycle::instance()) {
    connect(lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycle::State s) {
      if (s != AppLifecycle::State::Resumed) add(DictationLifecyclePausedEvent{});
    });
  }
}

void DictationPageState::add(DictationEvent event) {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(std::move(event));
}

bool DictationPageState::pageShown() const {
  return bloc_ && !bloc_->isClosed() && page_ && router_;
}

void DictationPageState::start() {
  if (started_) return;
  started_ = true;
  add(DictationStartedEvent{});
}
void DictationPageState::toggleReveal() { add(DictationWordRevealedEvent{}); }
void DictationPageState::togglePause() { add(DictationPauseToggledEvent{}); }
void DictationPageState::previous() { add(DictationPreviousRequestedEvent{}); }
void DictationPageState::next() { add(DictationNextRequestedEvent{}); }
void DictationPageState::retry() { add(DictationRetryRequestedEvent{}); }
void DictationPageState::skip() { add(DictationSkipRequestedEvent{}); }
void DictationPageState::openSettings() { runDictationOverlay(this, false); }
void DictationPageState::openWordList() { runDictationOverlay(this, true); }

void DictationPageState::exit() {
  if (router_ && page_ && !router_->stack().empty() && router_->stack().back()->view.data() == page_.data())
    router_->pop();
}

void DictationPageState::onStateUpdated() {
  Q_EMIT viewChanged();
  const DictationState& s = state();
  if (s.errorMessage && s.errorRevision != handledError_) {
    handledError_ = s.errorRevision;
    SnackBarMessenger::instance().show(*s.errorMessage);
  }
  if (s.completion && s.completionRevision != handledCompletion_) {
    handledCompletion_ = s.completionRevision;
    replaceWithPracticeCompletion(router_, page_, *s.completion);
  }
}

QString DictationPageState::phase() const {
  static const char* const names[] = {"ready", "playing", "repeatInterval", "interval", "paused", "failed", "completed"};
  return QString::fromLatin1(names[int(state().phase)]);
}

QString DictationPageState::statusIcon() const {
  static const char* const icons[] = {"volume_up", "graphic_eq", "replay", "hourglass_empty",
                                      "pause_circle", "volume_off", "check_circle"};
  return QString::fromLatin1(icons[int(state().phase)]);
}

QString DictationPageState::statusText() const {
  switch (state().phase) {
    case DictationPhase::ready: return QStringLiteral("准备播放");
    case DictationPhase::playing: return QStringLiteral("正在播放单词发音");
    case DictationPhase::repeatInterval: return QStringLiteral("准备再次播放");
    case DictationPhase::interval: return QStringLiteral("准备进入下一个单词");
    case DictationPhase::paused: return QStringLiteral("已暂停");
    case DictationPhase::failed: return failureText();
    case DictationPhase::completed: return QStringLiteral("本轮已完成");
  }
  return {};
}

QString DictationPageState::word() const {
  const QString w = state().session.words.value(state().currentIndex).word;
  return w.isEmpty() ? QStringLiteral("暂无单词") : w;
}

QString DictationPageState::phonetic() const { return state().session.words.value(state().currentIndex).phonetic; }

QString DictationPageState::meaning() const {
  return state().session.words.value(state().currentIndex).displayMeaning();
}

QString DictationPageState::nextLabel() const {
  return state().currentIndex + 1 == total() ? QStringLiteral("完成") : QStringLiteral("下一个单词");
}

}  // namespace lk
