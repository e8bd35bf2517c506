#include "features/tv_install/presentation/bloc/tv_install_bloc.h"

#include "features/tv_install/data/services/tv_apk_cache.h"
#include "features/tv_install/presentation/tv_install_format.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "packages/lk_tv_install/src/native_platform/tv_install_platform.h"
#include "platform/storage/async_completer.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace lk {

namespace {

const QString kTvNoWifiText = QStringLiteral("请连接Wi-Fi后重新扫描");
const QString kTvNetworkChangedText = QStringLiteral("网络已变化，请重新扫描并连接电视");

// A state with only these fields set (the rest as at the start).
TvInstallState tvFreshState(TvInstallStage stage, std::optional<QString> message = std::nullopt,
                            std::optional<TvRelease> release = std::nullopt) {
  TvInstallState state;
  state.stage = stage;
  state.message = std::move(message);
  state.release = std::move(release);
  return state;
}

}  // namespace

bool TvInstallState::installing() const {
  return stage == TvInstallStage::downloading || stage == TvInstallStage::transferring ||
         stage == TvInstallStage::installing || stage == TvInstallStage::verifying;
}

bool TvInstallState::busy() const {
  return installing() || stage == TvInstallStage::loading || stage == TvInstallStage::scanning ||
         stage == TvInstallStage::connecting || stage == TvInstallStage::awaitingAuthorization;
}

TvInstallBloc::TvInstallBloc(std::shared_ptr<TvInstallRepository> repository, MethodChannelRegistry* registry,
                             QObject* parent)
    : QObject(parent), Bloc(TvInstallState{}), repository_(std::move(repository)), registry_(registry) {
  on<TvInstallStartedEvent>(&TvInstallBloc::onStarted);
  on<TvInstallRescanEvent>(&TvInstallBloc::onRescan);
  on<TvInstallConnectEvent>(&TvInstallBloc::onConnect);
  on<TvInstallInstallEvent>(&TvInstallBloc::onInstall);
  on<TvInstallCancelEvent>(&TvInstallBloc::onCancel);
  on<TvInstallSuspendedEvent>(&TvInstallBloc::onSuspended);
  on<TvInstallNetworkChangedEvent>(&TvInstallBloc::onNetworkChanged);
  on<TvInstallOpenSettingsEvent>(&TvInstallBloc::onOpenSettings);
}

TvInstallBloc::~TvInstallBloc() {
  ++generation_;
  token_.cancel();
}

void TvInstallBloc::dispatch(TvInstallEvent event) {
  if (isClosed()) return;
  add(std::move(event));
}

QCoro::Task<void> TvInstallBloc::closeAndDisconnect() {
  if (isClosed()) co_return;
  ++generation_;
  token_.cancel();
  const std::shared_ptr<TvInstallRepository> repository = repository_;
  QPointer<TvInstallBloc> self = this;
  co_await repository->disconnect();
  if (!self) co_return;
  self->close();
  Q_EMIT self->rowsChanged();
  Q_EMIT self->viewChanged();
}

QString TvInstallBloc::failureMessage(std::exception_ptr failure) {
  QString code;
  QString text;
  try {
    std::rethrow_exception(failure);
  } catch (const TvInstallException& error) {
    return error.message();
  } catch (const AdbException& error) {
    code = error.code();
    text = error.message();
  } catch (const PlatformCallException& error) {
    code = error.code();
    text = error.message();
  } catch (...) {
  }
  if (code == QLatin1String("not_tv")) return QStringLiteral("该设备是手机或平板，已从列表移除，请选择电视设备");
  if (code == QLatin1String("local_network_permission_denied"))
    return QStringLiteral("无法访问本地网络，请在系统设置中允许本地网络访问后重新扫描");
  if (code == QLatin1String("cancelled")) return QStringLiteral("操作已取消，请重新连接电视");
  if (code == QLatin1String("unsupported_tls")) return QStringLiteral("这台电视使用配对码无线调试，当前版本暂不支持");
  if (code == QLatin1String("pushFailed")) {
    if (text.contains(QLatin1String("no space"), Qt::CaseInsensitive)) return QStringLiteral("电视存储空间不足，请清理后重新连接");
    return QStringLiteral("安装包传输失败，请检查电视存储空间和网络后重新连接");
  }
  if (code == QLatin1String("timeout")) return QStringLiteral("连接或传输超时，请检查电视 ADB、授权和网络后重试");
  return QStringLiteral("无法完成操作，请检查电视 ADB、授权和网络后重新连接");
}

void TvInstallBloc::onStateChanged(const TvInstallState& previous, const TvInstallState& next) {
  if (previous.stage != next.stage || previous.devices.size() != next.devices.size() || previous.message != next.message) {
    qDebug().noquote() << QStringLiteral("tv install: %1 -> %2, %3 device(s), %4")
                              .arg(tvInstallStageText(previous.stage), tvInstallStageText(next.stage))
                              .arg(next.devices.size())
                              .arg(next.message.value_or(QString()));
  }
  if (previous.devices != next.devices || previous.selected != next.selected || previous.deviceName != next.deviceName ||
      previous.stage != next.stage)
    Q_EMIT rowsChanged();
  Q_EMIT viewChanged();
}

QCoro::Task<int> TvInstallBloc::begin() {
  const int generation = ++generation_;
  token_.cancel();
  token_ = AdbCancellationToken();
  artifact_.reset();
  const std::shared_ptr<TvInstallRepository> repository = repository_;
  co_await repository->disconnect();
  co_return generation;
}

QCoro::Task<> TvInstallBloc::interrupt(QString text, bool noWifi, StateEmitter& emitter) {
  const TvInstallStage before = state().stage;
  const bool mayStillInstall = before == TvInstallStage::installing || before == TvInstallStage::verifying ||
                               before == TvInstallStage::resultUnknown;
  const int generation = co_await begin();
  if (emitter.isDone() || stale(generation)) co_return;
  TvInstallState next = state();
  if (mayStillInstall) {
    next.stage = TvInstallStage::resultUnknown;
    next.message = QStringLiteral("安装可能仍在电视上进行，请重新连接后核验结果");
  } else if (noWifi) {
    next.stage = TvInstallStage::noWifi;
    next.message = kTvNoWifiText;
  } else {
    next.stage = TvInstallStage::idle;
    next.message = text;
  }
  next.progress.reset();
  emitter(next);
}

QCoro::Task<> TvInstallBloc::scan(StateEmitter& emitter) {
  const int generation = co_await begin();
  if (emitter.isDone() || stale(generation)) co_return;
  emitter(tvFreshState(TvInstallStage::loading));
  const std::shared_ptr<TvInstallRepository> repository = repository_;
  const AdbCancellationToken token = token_;
  std::exception_ptr failure;
  try {
    const std::optional<TvNetwork> network = co_await repository->getNetwork();
    if (emitter.isDone() || stale(generation)) co_return;
    lastNetwork_ = network;
    if (!network) {
      emitter(tvFreshState(TvInstallStage::noWifi, kTvNoWifiText));
      co_return;
    }
    const std::optional<TvRelease> release = co_await repository->refreshRelease();
    if (emitter.isDone() || stale(generation)) co_return;
    if (!release || !release->isValid()) {
      emitter(tvFreshState(TvInstallStage::error, QStringLiteral("电视推送安装暂不可用，请稍后重试")));
      co_return;
    }
    emitter(tvFreshState(TvInstallStage::scanning, std::nullopt, release));

    struct Listening {
      AsyncCompleter<> ended;
      std::exception_ptr error;
      std::shared_ptr<TvEndpointStream> stream;
    };
    auto listening = std::make_shared<Listening>();
    listening->stream = repository->scan(*network, token);
    const QPointer<TvInstallBloc> self = this;
    StateEmitter* out = &emitter;
    const std::weak_ptr<Listening> weak = listening;
    listening->stream->listen(
        {[self, out, generation, weak](const AdbEndpoint& endpoint) {
           const std::shared_ptr<Listening> live = weak.lock();
           if (!live) return;
           if (live->ended.isCompleted() || out->isDone() || !self || self->stale(generation)) {
             live->stream->cancel();
             live->ended.complete();
             return;
           }
           if (self->state().devices.contains(endpoint)) return;
           TvInstallState next = self->state();
           next.devices.append(endpoint);
           (*out)(next);
         },
         [weak](std::exception_ptr error) {
           if (const std::shared_ptr<Listening> live = weak.lock()) live->error = std::move(error);
         },
         [weak] {
           if (const std::shared_ptr<Listening> live = weak.lock()) live->ended.complete();
         }});
    const AsyncCompleter<> ended = listening->ended;
    co_await ended.future();
    if (listening->stream && !listening->stream->isClosed()) listening->stream->cancel();
    if (emitter.isDone() || stale(generation)) co_return;
    if (listening->error) std::rethrow_exception(listening->error);
    TvInstallState next = state();
    next.stage = TvInstallStage::idle;
    next.message = next.devices.isEmpty() ? std::optional<QString>(QStringLiteral("未发现设备，请检查电视 ADB 和网络"))
                                          : std::nullopt;
    emitter(next);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || emitter.isDone() || stale(generation)) co_return;
  TvInstallState next = state();
  next.stage = TvInstallStage::error;
  next.message = failureMessage(failure);
  emitter(next);
}

QCoro::Task<> TvInstallBloc::onStarted(const TvInstallStartedEvent&, StateEmitter& emitter) { co_await scan(emitter); }

QCoro::Task<> TvInstallBloc::onRescan(const TvInstallRescanEvent&, StateEmitter& emitter) {
  if (state().busy()) co_return;
  co_await scan(emitter);
}

QCoro::Task<> TvInstallBloc::onConnect(const TvInstallConnectEvent& event, StateEmitter& emitter) {
  if (state().busy() || !state().release) co_return;
  const AdbEndpoint endpoint = event.endpoint;
  const int generation = co_await begin();
  if (emitter.isDone() || stale(generation)) co_return;
  {
    TvInstallState next = state();
    next.stage = TvInstallStage::connecting;
    next.selected = endpoint;
    next.deviceName.reset();
    next.message.reset();
    next.progress.reset();
    next.bytesDone = 0;
    next.bytesTotal = 0;
    emitter(next);
  }
  if (!state().release) co_return;
  const TvRelease release = *state().release;
  const std::shared_ptr<TvInstallRepository> repository = repository_;
  const AdbCancellationToken token = token_;
  std::exception_ptr failure;
  try {
    const std::optional<TvNetwork> network = co_await repository->getNetwork();
    if (emitter.isDone() || stale(generation)) co_return;
    lastNetwork_ = network;
    if (!network) {
      TvInstallState next = state();
      next.stage = TvInstallStage::noWifi;
      next.selected.reset();
      next.message = kTvNoWifiText;
      emitter(next);
      co_return;
    }
    const QPointer<TvInstallBloc> self = this;
    StateEmitter* out = &emitter;
    const TvInstallRepository::PhaseCallback onPhase = [self, out, generation](AdbConnectionPhase phase) {
      if (phase != AdbConnectionPhase::awaitingAuthorization || out->isDone() || !self || self->stale(generation)) return;
      TvInstallState next = self->state();
      next.stage = TvInstallStage::awaitingAuthorization;
      next.message = QStringLiteral("请在电视上允许调试连接");
      (*out)(next);
    };
    const TvConnectedDevice device = co_await repository->connect(endpoint, release, token, *network, onPhase);
    if (emitter.isDone() || stale(generation)) co_return;
    const TvApkArtifact artifact = selectTvArtifact(release, device);
    artifact_ = artifact;
    const bool upToDate = device.installedVersionCode.value_or(0) >= artifact.versionCode;
    TvInstallState next = state();
    next.stage = upToDate ? TvInstallStage::success : TvInstallStage::ready;
    if (!next.devices.contains(endpoint)) next.devices.append(endpoint);
    next.deviceName = device.name.isEmpty() ? std::nullopt : std::optional<QString>(device.name);
    if (upToDate)
      next.message = QStringLiteral("电视已安装相同或更新版本");
    else if (device.previousInstallUnconfirmed)
      next.message = QStringLiteral("上次安装尚未确认，请先查看电视安装结果，再决定是否重试");
    else
      next.message.reset();
    emitter(next);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || emitter.isDone() || stale(generation)) co_return;
  co_await repository->disconnect();
  if (emitter.isDone() || stale(generation)) co_return;
  TvInstallState next = state();
  next.stage = TvInstallStage::error;
  next.message = failureMessage(failure);
  bool notTv = false;
  try {
    std::rethrow_exception(failure);
  } catch (const AdbException& error) {
    notTv = error.code() == QLatin1String("not_tv");
  } catch (...) {
  }
  if (notTv) {
    next.devices.removeIf([&](const AdbEndpoint& listed) { return listed.host == endpoint.host; });
    next.selected.reset();
  }
  emitter(next);
}

QCoro::Task<> TvInstallBloc::onInstall(const TvInstallInstallEvent&, StateEmitter& emitter) {
  if (state().stage != TvInstallStage::ready || !state().selected || !state().release || !artifact_) co_return;
  // No new step: the connection made by the connect step stays open.
  const int generation = generation_;
  const TvApkArtifact artifact = *artifact_;
  const TvRelease release = *state().release;
  const std::shared_ptr<TvInstallRepository> repository = repository_;
  const AdbCancellationToken token = token_;
  {
    TvInstallState next = state();
    next.stage = TvInstallStage::downloading;
    next.message.reset();
    next.progress.reset();
    emitter(next);
  }
  std::exception_ptr failure;
  try {
    const std::optional<TvNetwork> network = co_await repository->getNetwork();
    if (emitter.isDone() || stale(generation)) co_return;
    if (!network || network != lastNetwork_) {
      co_await interrupt(kTvNetworkChangedText, !network, emitter);
      if (emitter.isDone()) co_return;
      lastNetwork_ = network;
      co_return;
    }
    const QPointer<TvInstallBloc> self = this;
    StateEmitter* out = &emitter;
    const TvInstallRepository::ProgressCallback onProgress = [self, out, generation](const TvTaskProgress& report) {
      if (out->isDone() || !self || self->stale(generation)) return;
      TvInstallState next = self->state();
      next.stage = report.stage;
      next.bytesDone = report.bytesDone;
      next.bytesTotal = report.bytesTotal;
      next.progress = report.bytesTotal >= 1
                          ? std::optional<double>(std::clamp(static_cast<double>(report.bytesDone) /
                                                                 static_cast<double>(report.bytesTotal),
                                                             0.0, 1.0))
                          : std::nullopt;
      (*out)(next);
    };
    co_await repository->install(release, artifact, token, onProgress);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || stale(generation)) co_return;
  TvInstallState next = state();
  if (!failure) {
    next.stage = TvInstallStage::success;
    next.message = QStringLiteral("安装成功，请在电视上打开岫禾电视版");
  } else {
    bool unknown = false;
    try {
      std::rethrow_exception(failure);
    } catch (const TvInstallException& error) {
      unknown = error.resultUnknown();
    } catch (...) {
    }
    next.stage = unknown ? TvInstallStage::resultUnknown : TvInstallStage::error;
    next.message = failureMessage(failure);
  }
  next.progress.reset();
  emitter(next);
  co_await repository->disconnect();
}

QCoro::Task<> TvInstallBloc::onCancel(const TvInstallCancelEvent&, StateEmitter& emitter) {
  co_await interrupt(QStringLiteral("已停止，请重新连接电视"), false, emitter);
}

QCoro::Task<> TvInstallBloc::onSuspended(const TvInstallSuspendedEvent&, StateEmitter& emitter) {
  co_await interrupt(QStringLiteral("已暂停，请重新扫描或连接电视"), false, emitter);
}

QCoro::Task<> TvInstallBloc::onNetworkChanged(const TvInstallNetworkChangedEvent& event, StateEmitter& emitter) {
  const bool force = event.force;
  const int generation = generation_;
  const std::shared_ptr<TvInstallRepository> repository = repository_;
  std::exception_ptr failure;
  std::optional<TvNetwork> network;
  try {
    network = co_await repository->getNetwork();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || stale(generation)) co_return;
  if (failure) {
    co_await interrupt(failureMessage(failure), false, emitter);
    co_return;
  }
  if (state().stage == TvInstallStage::noWifi && network) {
    co_await scan(emitter);
    co_return;
  }
  if (!lastNetwork_) co_return;
  if (!force && network == lastNetwork_) co_return;
  lastNetwork_ = network;
  co_await interrupt(kTvNetworkChangedText, !network, emitter);
}

QCoro::Task<> TvInstallBloc::onOpenSettings(const TvInstallOpenSettingsEvent&, StateEmitter& emitter) {
  const TvInstallPlatform platform(registry_);
  bool failed = false;
  try {
    co_await platform.openNetworkSettings();
  } catch (...) {
    failed = true;
  }
  if (!failed || emitter.isDone()) co_return;
  TvInstallState next = state();
  next.message = QStringLiteral("请手动前往系统设置，检查 Wi-Fi 和本地网络权限");
  emitter(next);
}

// View properties.

QString TvInstallBloc::stageName() const { return tvInstallStageText(state().stage).section(QLatin1Char('.'), 1); }

QString TvInstallBloc::title() const { return tvInstallFormat::statusTitle(state()); }

bool TvInstallBloc::titleAlert() const {
  return state().stage == TvInstallStage::error || state().stage == TvInstallStage::resultUnknown;
}

QString TvInstallBloc::messageLine() const {
  const QString text = state().message.value_or(QString());
  return text == title() ? QString() : text;
}

bool TvInstallBloc::offersSettings() const {
  return state().stage == TvInstallStage::noWifi ||
         (state().stage == TvInstallStage::error && state().message.value_or(QString()).contains(QStringLiteral("本地网络")));
}

bool TvInstallBloc::progressKnown() const {
  const TvInstallStage stage = state().stage;
  return (stage == TvInstallStage::downloading || stage == TvInstallStage::transferring) && state().progress.has_value();
}

double TvInstallBloc::progressValue() const { return std::clamp(state().progress.value_or(0.0), 0.0, 1.0); }

QString TvInstallBloc::byteCounter() const {
  const TvInstallStage stage = state().stage;
  if ((stage != TvInstallStage::downloading && stage != TvInstallStage::transferring) || state().bytesTotal <= 0) return {};
  return tvInstallFormat::byteCounter(state().bytesDone, state().bytesTotal);
}

bool TvInstallBloc::showsInstallNote() const {
  return state().stage == TvInstallStage::installing || state().stage == TvInstallStage::verifying;
}

QString TvInstallBloc::rescanLabel() const {
  return state().stage == TvInstallStage::scanning ? QStringLiteral("扫描中") : QStringLiteral("重新扫描");
}

QString TvInstallBloc::deviceCountText() const {
  return state().devices.isEmpty() ? QString() : QStringLiteral("已发现 %1 台设备").arg(state().devices.size());
}

QVariantList TvInstallBloc::deviceRows() const {
  QVariantList rows;
  const TvInstallState& current = state();
  for (const AdbEndpoint& endpoint : current.devices) {
    const bool isSelected = current.selected && *current.selected == endpoint;
    const bool named = isSelected && current.deviceName && !current.deviceName->isEmpty();
    const tvInstallFormat::DeviceButton button = tvInstallFormat::deviceButton(current, endpoint);
    const bool active = isSelected && (current.stage == TvInstallStage::ready || current.stage == TvInstallStage::success ||
                                       current.installing());
    rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("tv-connect-%1-%2").arg(endpoint.host).arg(endpoint.port)},
                            {QStringLiteral("host"), endpoint.host},
                            {QStringLiteral("port"), endpoint.port},
                            {QStringLiteral("title"), named ? *current.deviceName : endpoint.host},
                            {QStringLiteral("subtitle"), named ? endpoint.toString() : QStringLiteral("端口 %1").arg(endpoint.port)},
                            {QStringLiteral("button"), button.label},
                            {QStringLiteral("buttonEnabled"), button.enabled},
                            {QStringLiteral("primary"), button.primary},
                            {QStringLiteral("active"), active}});
  }
  return rows;
}

bool TvInstallBloc::canInstall() const {
  return state().stage == TvInstallStage::ready && state().selected && state().release;
}

QString TvInstallBloc::cancelLabel() const {
  return showsInstallNote() ? QStringLiteral("停止等待") : QStringLiteral("取消");
}

bool TvInstallBloc::canConnect() const { return !busy() && !noWifi() && state().release.has_value() && !isClosed(); }

QString TvInstallBloc::connectBlockedReason() const {
  if (noWifi()) return QStringLiteral("请先连接Wi-Fi，再连接电视。");
  if (busy()) return QStringLiteral("请等待当前任务结束后再连接。");
  if (!state().release) return QStringLiteral("电视版配置尚未就绪，请返回后重新扫描。");
  return {};
}

}  // namespace lk
