#pragma once
// The casting controller over a casting repository: follows the cast session
// the repository publishes and stops the cast on request. The app has no
// casting repository, so the root makes this controller only where one exists
// (Lanternkit::dlnaBloc() is null otherwise) and the video page skips its
// casting steps without it.
#include "features/video_player/domain/repositories/dlna_repository.h"
#include "features/video_player/presentation/bloc/dlna_event.h"
#include "features/video_player/presentation/bloc/dlna_state.h"
#include "platform/bloc/bloc.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <memory>

namespace lk {

class DlnaBloc : public QObject, public Bloc<DlnaEvent, DlnaState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the root where a casting repository exists")
  // What the casting panel shows: a load or stop under way, and the session's error.
  Q_PROPERTY(bool loading READ loading NOTIFY panelChanged)
  Q_PROPERTY(QString error READ error NOTIFY panelChanged)

 public:
  explicit DlnaBloc(std::shared_ptr<DlnaRepository> repository, QObject* parent = nullptr);
  ~DlnaBloc() override;

  bool loading() const { return state().session.loading; }
  QString error() const { return state().session.error.value_or(QString()); }
  // Whether the session names a renderer.
  bool hasDevice() const { return state().session.device.has_value(); }

  // The repository's release: the cast stopped without local take-over and the device search ended.
  QCoro::Task<void> release();

 Q_SIGNALS:
  // The session's loading flag or error changed.
  void panelChanged();

 protected:
  void onStateChanged(const DlnaState& previous, const DlnaState& next) override;

 private:
  QCoro::Task<> onStopCasting(const DlnaStopCastingEvent& event, Emitter<DlnaState>& emitter);
  QCoro::Task<> onSessionChanged(const DlnaSessionChangedEvent& event, Emitter<DlnaState>& emitter);

  std::shared_ptr<DlnaRepository> repository_;
};

}  // namespace lk
