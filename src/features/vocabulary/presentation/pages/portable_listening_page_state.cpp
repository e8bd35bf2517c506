#include "features/vocabulary/presentation/pages/portable_listening_page_state.h"

#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"
#include "features/vocabulary/presentation/widgets/dictation_word_list_sheet.h"
#include "features/vocabulary/presentation/widgets/practice_settings_sheets.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "platform/frame/frame_scheduler.h"

namespace lk {

PortableListeningPageState::PortableListeningPageState(PortableListeningBloc* bloc, QObject* page, Router* router)
    : QObject(page), bloc_(bloc), page_(page), router_(router) {
  connect(bloc, &PortableListeningBloc::stateUpdated, this, &PortableListeningPageState::onStateUpdated);
  if (AppLifecycle* lifecycle = AppLifecycle::instance()) {
    lifecycle_ = lifecycle->state();
    connect(lifecycle, &AppLifecycle::stateChanged, this, &PortableListeningPageState::onLifecycleChanged);
  }
  // A completion reached under a sheet goes on once the page is on top again.
  if (router_)
    connect(router_, &Router::locationChanged, this, [this] {
      if (!completionAwaitsTop_ || !isTopPage()) return;
      completionAwaitsTop_ = false;
      openCompletion();
    });
}

void PortableListeningPageState::start() {
  if (started_ || !bloc_ || bloc_->isClosed()) return;
  started_ = true;
  bloc_->start();
}

void PortableListeningPageState::togglePause() {
  if (bloc_ && !bloc_->isClosed()) bloc_->togglePause();
}

bool PortableListeningPageState::isTopPage() const {
  return router_ && page_ && !router_->stack().empty() && router_->stack().back()->view.data() == page_.data();
}

void PortableListeningPageState::exit() {
  if (isTopPage()) router_->pop();
}

void PortableListeningPageState::openSettings() {
  if (!router_ || !bloc_) return;
  auto run = [](QPointer<PortableListeningPageState> self, QPointer<Router> router,
                PortableListeningSettings current) -> QCoro::Task<> {
    const std::optional<PortableListeningSettings> chosen = co_await PortableListeningSettingsSheet::show(*router, current);
    if (!chosen || !self || !self->bloc_ || self->bloc_->isClosed()) co_return;
    self->bloc_->add(PortableListeningSettingsUpdatedEvent{*chosen});
  };
  run(QPointer<PortableListeningPageState>(this), router_, bloc_->state().settings);
}

void PortableListeningPageState::openWordList() {
  if (!router_ || !bloc_) return;
  auto run = [](QPointer<PortableListeningPageState> self, QPointer<Router> router, int index,
                QList<WordDetail> words) -> QCoro::Task<> {
    const QString title = QStringLiteral("播放列表");
    const std::optional<int> chosen = co_await DictationWordListSheet::show(*router, index, words, title);
    if (!chosen || !self || !self->bloc_ || self->bloc_->isClosed()) co_return;
    self->bloc_->add(PortableListeningWordSelectedEvent{*chosen});
  };
  run(QPointer<PortableListeningPageState>(this), router_, bloc_->currentIndex(), bloc_->state().session.words);
}

void PortableListeningPageState::onStateUpdated() {
  if (!bloc_) return;
  const PortableListeningState& s = bloc_->state();
  if (s.errorMessage && s.errorRevision != handledError_) {
    handledError_ = s.errorRevision;
    SnackBarMessenger::instance().show(*s.errorMessage);
  }
  if (s.completion && s.completionRevision != handledCompletion_) {
    handledCompletion_ = s.completionRevision;
    if (lifecycle_ == AppLifecycle::State::Resumed) {
      openCompletion();
    } else {
      completionPending_ = true;
    }
  }
}

void PortableListeningPageState::onLifecycleChanged(AppLifecycle::State state) {
  lifecycle_ = state;
  if (state != AppLifecycle::State::Resumed || !completionPending_) return;
  completionPending_ = false;
  QPointer<PortableListeningPageState> self(this);
  FrameScheduler::shared().addPostFrameCallback([self] {
    if (self) self->openCompletion();
  });
}

void PortableListeningPageState::openCompletion() {
  if (completionOpened_ || !bloc_ || !bloc_->state().completion) return;
  if (!isTopPage()) {
    completionAwaitsTop_ = true;
    return;
  }
  completionOpened_ = true;
  replaceWithPracticeCompletion(router_, page_, *bloc_->state().completion);
}

}  // namespace lk
