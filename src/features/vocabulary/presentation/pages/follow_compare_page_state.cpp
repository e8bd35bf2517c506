#include "features/vocabulary/presentation/pages/follow_compare_page_state.h"

#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/router/router.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/modal_content.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

const QUrl FollowComparePageState::kResultModal(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/FollowCompareAssessmentModal.qml"));
const QString FollowComparePageState::kResultModalName = QStringLiteral("follow-compare-assessment");

FollowComparePageState::FollowComparePageState(FollowCompareBloc* bloc, QObject* page, Router* router)
    : QObject(page), bloc_(bloc), page_(page), router_(router) {
  connect(bloc, &FollowCompareBloc::stateUpdated, this, &FollowComparePageState::onStateUpdated);
  if (AppLifecycle* lifecycle = AppLifecycle::instance()) {
    connect(lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycle::State s) {
      if (s != AppLifecycle::State::Resumed && bloc_ && !bloc_->isClosed()) bloc_->lifecyclePaused();
    });
  }
}

void FollowComparePageState::start() {
  if (started_ || !bloc_ || bloc_->isClosed()) return;
  started_ = true;
  bloc_->start();
}

bool FollowComparePageState::isTopPage() const {
  return router_ && page_ && !router_->stack().empty() && router_->stack().back()->view.data() == page_.data();
}

void FollowComparePageState::exit() {
  if (isTopPage()) router_->pop();
}

void FollowComparePageState::onStateUpdated() {
  if (!bloc_) return;
  const FollowCompareState& s = bloc_->state();
  if (s.errorRevision == seenError_ && s.membershipRevision == seenMembership_ &&
      s.completionRevision == seenCompletion_ && s.showAssessmentResultPanel == seenPanel_)
    return;
  seenError_ = s.errorRevision;
  seenMembership_ = s.membershipRevision;
  seenCompletion_ = s.completionRevision;
  seenPanel_ = s.showAssessmentResultPanel;

  if (s.membershipRevision != handledMembership_) {
    handledMembership_ = s.membershipRevision;
    if (router_) router_->push(QStringLiteral("/membership-purchase"));
    return;
  }
  if (s.showAssessmentResultPanel && !resultPanelOpen_) openResultPanel();
  if (s.errorMessage && s.errorRevision != handledError_) {
    handledError_ = s.errorRevision;
    SnackBarMessenger::instance().show(*s.errorMessage);
  }
  if (s.completion && s.completionRevision != handledCompletion_) {
    handledCompletion_ = s.completionRevision;
    replaceWithPracticeCompletion(router_, page_, *s.completion);
  }
}

void FollowComparePageState::openResultPanel() {
  if (resultPanelOpen_ || !router_ || !page_ || !bloc_) return;
  resultPanelOpen_ = true;
  AdaptiveModalOptions options;
  options.maxWidth = 480;
  options.name = kResultModalName;
  ModalContent content =
      ModalContent::fromUrl(kResultModal, {{QStringLiteral("bloc"), QVariant::fromValue<QObject*>(bloc_.data())}});
  auto run = [](QPointer<FollowComparePageState> self, QCoro::Task<QVariant> modal) -> QCoro::Task<> {
    try {
      co_await std::move(modal);
    } catch (...) {
      // A modal that could not be shown counts as closed.
    }
    if (!self) co_return;
    self->resultPanelOpen_ = false;
    if (self->bloc_ && !self->bloc_->isClosed()) self->bloc_->resultPanelClosed();
  };
  run(QPointer<FollowComparePageState>(this), AdaptiveModals::showAdaptiveModal(*router_, content, options));
}

}  // namespace lk
