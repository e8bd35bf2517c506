#pragma once
// The controller behind the TV install sheet: scan, connect, install,
// interrupt. Every step but the install begins a new generation, cancels the
// previous step's token and closes the repository's session; results of an
// older generation are dropped. Handlers run as their events arrive.
//
// QML reads the view properties (one NOTIFY, viewChanged) and sends events
// through the invokables named after them.
#include "features/tv_install/domain/repositories/tv_install_repository.h"
#include "features/tv_install/presentation/bloc/tv_install_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <memory>
#include <optional>

namespace lk {

class MethodChannelRegistry;

class TvInstallBloc : public QObject, public Bloc<TvInstallEvent, TvInstallState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by TvInstallSheet")
  Q_PROPERTY(bool busy READ busy NOTIFY viewChanged)
  Q_PROPERTY(bool installing READ installing NOTIFY viewChanged)
  Q_PROPERTY(bool closed READ isClosed NOTIFY viewChanged)
  Q_PROPERTY(int stage READ stageValue NOTIFY viewChanged)
  Q_PROPERTY(QString stageName READ stageName NOTIFY viewChanged)
  Q_PROPERTY(QString title READ title NOTIFY viewChanged)
  Q_PROPERTY(bool titleAlert READ titleAlert NOTIFY viewChanged)
  Q_PROPERTY(QString message READ messageLine NOTIFY viewChanged)
  Q_PROPERTY(bool offersSettings READ offersSettings NOTIFY viewChanged)
  Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY viewChanged)
  Q_PROPERTY(double progressValue READ progressValue NOTIFY viewChanged)
  Q_PROPERTY(QString byteCounter READ byteCounter NOTIFY viewChanged)
  Q_PROPERTY(bool showsInstallNote READ showsInstallNote NOTIFY viewChanged)
  Q_PROPERTY(QString rescanLabel READ rescanLabel NOTIFY viewChanged)
  Q_PROPERTY(QString deviceCountText READ deviceCountText NOTIFY viewChanged)
  // [{key, host, port, title, subtitle, button, buttonEnabled, primary, active}]
  // Rebuilt only when the list, the selection, the name or the stage changes (not on progress).
  Q_PROPERTY(QVariantList deviceRows READ deviceRows NOTIFY rowsChanged)
  Q_PROPERTY(bool canInstall READ canInstall NOTIFY viewChanged)
  Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY viewChanged)
  Q_PROPERTY(bool canConnect READ canConnect NOTIFY viewChanged)
  Q_PROPERTY(QString connectBlockedReason READ connectBlockedReason NOTIFY viewChanged)
  Q_PROPERTY(bool noWifi READ noWifi NOTIFY viewChanged)

 public:
  // `registry`: where "lk_tv_install" opens the system's network settings.
  TvInstallBloc(std::shared_ptr<TvInstallRepository> repository, MethodChannelRegistry* registry,
                QObject* parent = nullptr);
  ~TvInstallBloc() override;

  // Raises the generation, cancels the running step, closes the session, then closes.
  QCoro::Task<void> closeAndDisconnect();

  // The user's text for a failure (TvInstallException's own, else by code).
  static QString failureMessage(std::exception_ptr failure);

  bool busy() const { return state().busy(); }
  bool installing() const { return state().installing(); }
  int stageValue() const { return static_cast<int>(state().stage); }
  QString stageName() const;
  QString title() const;
  bool titleAlert() const;
  QString messageLine() const;
  bool offersSettings() const;
  bool progressKnown() const;
  double progressValue() const;
  QString byteCounter() const;
  bool showsInstallNote() const;
  QString rescanLabel() const;
  QString deviceCountText() const;
  QVariantList deviceRows() const;
  bool canInstall() const;
  QString cancelLabel() const;
  bool canConnect() const;
  QString connectBlockedReason() const;
  bool noWifi() const { return state().stage == TvInstallStage::noWifi; }

  // Events; dropped once the controller is closed.
  Q_INVOKABLE void start() { dispatch(TvInstallStartedEvent{}); }
  Q_INVOKABLE void rescan() { dispatch(TvInstallRescanEvent{}); }
  Q_INVOKABLE void connectTo(const QString& host, int port) { dispatch(TvInstallConnectEvent{{host, port}}); }
  Q_INVOKABLE void install() { dispatch(TvInstallInstallEvent{}); }
  Q_INVOKABLE void cancel() { dispatch(TvInstallCancelEvent{}); }
  Q_INVOKABLE void suspend() { dispatch(TvInstallSuspendedEvent{}); }
  Q_INVOKABLE void networkChanged(bool force) { dispatch(TvInstallNetworkChangedEvent{force}); }
  Q_INVOKABLE void openSettings() { dispatch(TvInstallOpenSettingsEvent{}); }
  void dispatch(TvInstallEvent event);

 Q_SIGNALS:
  void viewChanged();
  void rowsChanged();

 protected:
  void onStateChanged(const TvInstallState& previous, const TvInstallState& next) override;

 private:
  using StateEmitter = Emitter<TvInstallState>;
  QCoro::Task<int> begin();
  bool stale(int generation) const { return generation != generation_ || isClosed(); }
  QCoro::Task<> interrupt(QString text, bool noWifi, StateEmitter& emitter);
  QCoro::Task<> scan(StateEmitter& emitter);

  QCoro::Task<> onStarted(const TvInstallStartedEvent& event, StateEmitter& emitter);
  QCoro::Task<> onRescan(const TvInstallRescanEvent& event, StateEmitter& emitter);
  QCoro::Task<> onConnect(const TvInstallConnectEvent& event, StateEmitter& emitter);
  QCoro::Task<> onInstall(const TvInstallInstallEvent& event, StateEmitter& emitter);
  QCoro::Task<> onCancel(const TvInstallCancelEvent& event, StateEmitter& emitter);
  QCoro::Task<> onSuspended(const TvInstallSuspendedEvent& event, StateEmitter& emitter);
  QCoro::Task<> onNetworkChanged(const TvInstallNetworkChangedEvent& event, StateEmitter& emitter);
  QCoro::Task<> onOpenSettings(const TvInstallOpenSettingsEvent& event, StateEmitter& emitter);

  std::shared_ptr<TvInstallRepository> repository_;
  MethodChannelRegistry* registry_;
  AdbCancellationToken token_;
  std::optional<TvNetwork> lastNetwork_;
  std::optional<TvApkArtifact> artifact_;
  int generation_ = 0;
};

}  // namespace lk
