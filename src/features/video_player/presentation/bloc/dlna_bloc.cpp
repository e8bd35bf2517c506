#include "features/video_player/presentation/bloc/dlna_bloc.h"

#include <stdexcept>

namespace lk {

DlnaStopCastingEvent::DlnaStopCastingEvent(AsyncCompleter<> stopped, bool resume)
    : completer(stopped), resumeLocal(resume) {
  dropGuard = std::shared_ptr<void>(nullptr, [stopped](void*) mutable {
    stopped.fail(std::make_exception_ptr(std::runtime_error("the casting controller closed before stopping")));
  });
}

DlnaBloc::DlnaBloc(std::shared_ptr<DlnaRepository> repository, QObject* parent)
    : QObject(parent),
      Bloc(DlnaState{repository ? repository->currentSession() : CastSession{}}),
      repository_(std::move(repository)) {
  on<DlnaStopCastingEvent>(&DlnaBloc::onStopCasting);
  on<DlnaSessionChangedEvent>(&DlnaBloc::onSessionChanged);
  if (repository_)
    connect(repository_.get(), &DlnaRepository::sessionChanged, this, [this](const CastSession& session) {
      if (!isClosed()) add(DlnaSessionChangedEvent{session});
    });
}

DlnaBloc::~DlnaBloc() {
  if (repository_) disconnect(repository_.get(), nullptr, this, nullptr);
  close();
}

QCoro::Task<void> DlnaBloc::release() {
  const std::shared_ptr<DlnaRepository> repository = repository_;
  if (repository) co_await repository->release();
}

void DlnaBloc::onStateChanged(const DlnaState& previous, const DlnaState& next) {
  if (previous.session.loading != next.session.loading || previous.session.error != next.session.error)
    Q_EMIT panelChanged();
}

QCoro::Task<> DlnaBloc::onSessionChanged(const DlnaSessionChangedEvent& event, Emitter<DlnaState>& emitter) {
  emitter(DlnaState{event.session});
  co_return;
}

QCoro::Task<> DlnaBloc::onStopCasting(const DlnaStopCastingEvent& event, Emitter<DlnaState>& emitter) {
  std::optional<AsyncCompleter<>> completer = event.completer;
  const bool resumeLocal = event.resumeLocal;
  const std::shared_ptr<DlnaRepository> repository = repository_;
  try {
    if (repository) co_await repository->stop(resumeLocal);
  } catch (...) {
    if (completer) completer->fail(std::current_exception());
    co_return;
  }
  // The stopped session also arrives through sessionChanged; taking it here
  // means a sender that waited sees it in the state at once.
  if (!emitter.isDone() && repository) emitter(DlnaState{repository->currentSession()});
  if (completer) completer->complete();
}

}  // namespace lk
