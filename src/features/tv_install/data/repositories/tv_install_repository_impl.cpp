#include "features/tv_install/data/repositories/tv_install_repository_impl.h"

#include "core/services/menu_cache_service.h"
#include "packages/lk_tv_install/src/adb_client/adb_client.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "packages/lk_tv_install/src/native_platform/native_adb_identity.h"
#include "packages/lk_tv_install/src/native_platform/tv_install_platform.h"
#include "platform/json/json_limits.h"
#include "platform/json/json_reader.h"
#include "platform/storage/async_completer.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/clock.h"

#include <QDateTime>
#include <QDebug>

#include <chrono>
#include <deque>

namespace lk {

using namespace std::chrono_literals;

namespace {

constexpr int kTvScanLimitMs = 30000;
constexpr int kTvInspectionLimitMs = 5000;
constexpr int kTvInspectionsAtOnce = 4;
constexpr int kTvRemoteCleanupMs = 3000;

const QString kTvUnconfirmed = QStringLiteral("安装结果尚未确认，请重新连接电视核验");

QString tvMicrosNow() { return QString::number(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000); }

// The pending record as a JSON object; any other stored value is removed.
std::optional<Json> tvReadPendingRecord() {
  KeyValueStore& store = KeyValueStore::shared();
  if (!store.contains(QString::fromLatin1(kTvInstallPendingKey))) return std::nullopt;
  const std::optional<QString> text = store.getString(QString::fromLatin1(kTvInstallPendingKey));
  if (text) {
    Json parsed = parseOutsideJson(text->toUtf8());
    if (!parsed.is_discarded() && parsed.is_object()) return parsed;
  }
  store.remove(QString::fromLatin1(kTvInstallPendingKey));
  return std::nullopt;
}

bool tvRecordMatches(const Json& record, const AdbEndpoint& endpoint, const QString& packageName) {
  const auto host = record.find("host");
  const auto port = record.find("port");
  const auto package = record.find("packageName");
  return host != record.end() && host->is_string() && QString::fromStdString(host->get<std::string>()) == endpoint.host &&
         port != record.end() && port->is_number_integer() && port->get<qint64>() == endpoint.port &&
         package != record.end() && package->is_string() &&
         QString::fromStdString(package->get<std::string>()) == packageName;
}

// Ends a removal that the clean-up waits for only a little while.
QCoro::Task<void> tvRemoveRemoteFile(std::shared_ptr<AdbSession> session, QString path, AsyncCompleter<> done) {
  try {
    co_await session->removeFile(path);
  } catch (...) {
  }
  done.complete();
}

}  // namespace

struct TvInstallRepositoryImpl::State {
  std::shared_ptr<TvApkCache> cache;
  std::shared_ptr<ProfileRepository> profile;
  std::unique_ptr<TvInstallPlatform> platform;
  std::shared_ptr<NativeAdbIdentity> identity;
  AdbScanner scanner;
  std::shared_ptr<AdbSession> session;
  bool installRunning = false;
};

// One scan: the scanner's candidates, inspected at most four at a time.
struct TvScanRun : std::enable_shared_from_this<TvScanRun> {
  TvNetwork network;
  AdbCancellationToken callerToken;
  AdbCancellationToken token;
  AdbScanner scanner;
  std::weak_ptr<TvEndpointStream> stream;
  std::deque<AdbEndpoint> candidates;
  bool scannerEnded = false;
  std::exception_ptr scannerError;
  int inFlight = 0;
  int shown = 0;
  AsyncCompleter<> changed;

  void notify() {
    AsyncCompleter<> woken = changed;
    changed = AsyncCompleter<>();
    woken.complete();
  }
  QCoro::Task<void> nextChange() {
    const AsyncCompleter<> waiting = changed;
    co_await waiting.future();
  }
  void deliverError(std::exception_ptr error) {
    if (const std::shared_ptr<TvEndpointStream> open = stream.lock()) open->addError(std::move(error));
  }

  static QCoro::Task<void> inspect(std::shared_ptr<TvScanRun> run, AdbEndpoint endpoint) {
    AdbCancellationToken own;
    const std::function<void()> removeListener = run->token.addListener([own]() mutable { own.cancel(); });
    std::unique_ptr<Timer> limit = Clock::shared().createTimer();
    limit->setCallback([own]() mutable { own.cancel(); });
    limit->start(kTvInspectionLimitMs, false);
    AdbConnectOptions options;
    options.connectTimeout = 2s;
    options.operationTimeout = 2s;
    options.sourceAddress = run->network.ipv4;
    const std::optional<AdbCancellationToken> token = own;
    const AdbClient client;
    bool show = true;
    try {
      // Only the greeting: the app signs a challenge only for the television
      // the user picked (a phone is told apart when it is picked).
      co_await client.greet(endpoint, token, options);
    } catch (const AdbException& error) {
      if (error.code() == QLatin1String("local_network_permission_denied")) {
        show = false;
        if (!run->token.isCancelled()) run->deliverError(std::current_exception());
        run->token.cancel();
      } else if (error.code() == QLatin1String("protocol") || error.code() == QLatin1String("authentication")) {
        show = false;
      }
    } catch (...) {
      // Answered the probe but could not be confirmed: still listed.
    }
    limit->stop();
    removeListener();
    if (show && !run->token.isCancelled()) {
      if (const std::shared_ptr<TvEndpointStream> open = run->stream.lock()) {
        ++run->shown;
        open->add(endpoint);
      }
    }
    --run->inFlight;
    run->notify();
  }

  QCoro::Task<void> run() {
    const std::shared_ptr<TvScanRun> self = shared_from_this();
    const std::function<void()> removeCaller =
        callerToken.addListener([token = token]() mutable { token.cancel(); });
    const std::weak_ptr<TvScanRun> weak = self;
    const std::function<void()> removeWake = token.addListener([weak] {
      if (const std::shared_ptr<TvScanRun> run = weak.lock()) run->notify();
    });
    std::unique_ptr<Timer> limit = Clock::shared().createTimer();
    limit->setCallback([token = token]() mutable { token.cancel(); });
    limit->start(kTvScanLimitMs, false);

    AdbScanOptions options;
    options.ipv4 = network.ipv4;
    options.prefixLength = network.prefixLength;
    options.ports = {5555, 5556, 5557, 5558, 5559, 5560};
    options.maxHosts = 254;
    options.concurrency = 48;
    options.connectTimeout = 650ms;
    options.timeout = 25000ms;
    std::shared_ptr<AdbScan> scan;
    try {
      scan = scanner.scan(options, token);
      scan->listen({[weak](const AdbCandidate& candidate) {
                      if (const std::shared_ptr<TvScanRun> run = weak.lock()) {
                        run->candidates.push_back(candidate.endpoint);
                        run->notify();
                      }
                    },
                    [weak](const AdbException& error) {
                      if (const std::shared_ptr<TvScanRun> run = weak.lock()) {
                        run->scannerError = std::make_exception_ptr(error);
                        run->scannerEnded = true;
                        run->notify();
                      }
                    },
                    [weak] {
                      if (const std::shared_ptr<TvScanRun> run = weak.lock()) {
                        run->scannerEnded = true;
                        run->notify();
                      }
                    }});
    } catch (...) {
      scannerError = std::current_exception();
      scannerEnded = true;
    }

    while (!token.isCancelled()) {
      if (candidates.empty()) {
        if (scannerEnded) break;
        co_await nextChange();
        continue;
      }
      const AdbEndpoint next = candidates.front();
      candidates.pop_front();
      while (inFlight >= kTvInspectionsAtOnce && !token.isCancelled()) co_await nextChange();
      if (token.isCancelled()) break;
      ++inFlight;
      inspect(self, next);
    }
    if (scan) scan->cancel();
    if (scannerError && !token.isCancelled()) deliverError(scannerError);

    limit->stop();
    token.cancel();
    while (inFlight > 0) co_await nextChange();
    removeCaller();
    removeWake();
    qDebug().noquote() << QStringLiteral("tv install: scan finished, %1 shown").arg(shown);
    if (const std::shared_ptr<TvEndpointStream> open = stream.lock()) open->close();
  }
};

TvInstallRepositoryImpl::TvInstallRepositoryImpl(std::shared_ptr<TvApkCache> cache,
                                                 std::shared_ptr<ProfileRepository> profile,
                                                 MethodChannelRegistry* registry, AdbScanner scanner)
    : state_(std::make_shared<State>()) {
  state_->scanner = std::move(scanner);
  state_->cache = std::move(cache);
  state_->profile = std::move(profile);
  state_->platform = std::make_unique<TvInstallPlatform>(registry);
  state_->identity = std::make_shared<NativeAdbIdentity>(registry);
}

TvInstallRepositoryImpl::~TvInstallRepositoryImpl() {
  if (state_->session) state_->session->close();
}

QCoro::Task<std::optional<TvNetwork>> TvInstallRepositoryImpl::getNetwork() {
  const std::shared_ptr<State> state = state_;
  const std::optional<TvWifiNetwork> wifi = co_await state->platform->getWifiNetwork();
  if (!wifi) co_return std::nullopt;
  co_return TvNetwork{wifi->ipv4, wifi->prefixLength};
}

QCoro::Task<std::optional<TvRelease>> TvInstallRepositoryImpl::refreshRelease() {
  const std::shared_ptr<State> state = state_;
  const Either<std::vector<MenuItem>> menu = co_await state->profile->getMenuList();
  if (menu.isLeft()) throw TvInstallException(QStringLiteral("获取电视版配置失败，请检查网络后重新扫描"));
  MenuCacheService::instance().menuList = std::make_shared<const std::vector<MenuItem>>(menu.right());
  for (const MenuItem& item : menu.right()) {
    if (item.code == QLatin1String("tv_push_install")) {
      std::optional<TvRelease> release = item.tvInstall;
      co_return release;
    }
  }
  co_return std::nullopt;
}

std::shared_ptr<TvEndpointStream> TvInstallRepositoryImpl::scan(TvNetwork network, AdbCancellationToken token) {
  auto run = std::make_shared<TvScanRun>();
  run->network = network;
  run->callerToken = token;
  run->scanner = state_->scanner;
  auto stream = std::make_shared<TvEndpointStream>(
      [run] { run->run(); }, [scanToken = run->token]() mutable { scanToken.cancel(); });
  run->stream = stream;
  return stream;
}

QCoro::Task<TvConnectedDevice> TvInstallRepositoryImpl::connect(AdbEndpoint endpoint, TvRelease release,
                                                                AdbCancellationToken token, TvNetwork network,
                                                                PhaseCallback onPhase) {
  const std::shared_ptr<State> state = state_;
  co_await disconnect();
  AdbConnectOptions options;
  options.connectTimeout = 5s;
  options.operationTimeout = 10s;
  options.authorizationTimeout = 60s;
  options.shellTimeout = 15s;
  options.sourceAddress = network.ipv4;
  // The television shows its own prompt; the user accepts the key there.
  options.allowPublicKeyPrompt = true;
  const std::optional<AdbCancellationToken> optionalToken = token;
  const AdbClient client;
  const std::shared_ptr<AdbSession> session =
      co_await client.connect(endpoint, optionalToken, state->identity, options, onPhase);
  try {
    if (token.isCancelled()) throw adb_errors::cancelled();
    state->session = session;
    const AdbDeviceInfo info = co_await session->readDeviceInfo(optionalToken);
    qDebug().noquote() << QStringLiteral("tv install: %1 is of kind %2")
                              .arg(endpoint.toString())
                              .arg(static_cast<int>(info.deviceKind()));
    if (info.deviceKind() == AdbDeviceKind::mobile)
      throw AdbException(QStringLiteral("not_tv"), QStringLiteral("The selected device is a phone or tablet"));
    const std::optional<AdbInstalledPackage> installed =
        co_await session->getInstalledPackage(release.packageName, optionalToken);

    bool matches = false;
    bool verified = false;
    if (const std::optional<Json> record = tvReadPendingRecord()) {
      matches = tvRecordMatches(*record, endpoint, release.packageName);
      const auto version = record->find("versionCode");
      verified = matches && installed && version != record->end() && version->is_number_integer() &&
                 version->get<qint64>() == installed->versionCode;
      if (verified) KeyValueStore::shared().remove(QString::fromLatin1(kTvInstallPendingKey));
    }
    TvConnectedDevice device;
    device.endpoint = endpoint;
    QStringList name;
    if (!info.manufacturer.trimmed().isEmpty()) name << info.manufacturer;
    if (!info.model.trimmed().isEmpty()) name << info.model;
    device.name = name.join(QLatin1Char(' '));
    device.sdkInt = info.sdk;
    device.abis = info.abis;
    if (installed) device.installedVersionCode = installed->versionCode;
    device.previousInstallVerified = verified;
    device.previousInstallUnconfirmed = matches && !verified;
    co_return device;
  } catch (...) {
    session->close();
    if (state->session == session) state->session.reset();
    throw;
  }
}

QString TvInstallRepositoryImpl::installFailureText(const std::optional<QString>& failureReason) {
  const QString code = failureReason ? failureReason->section(QLatin1Char(':'), 0, 0).trimmed() : QString();
  if (code == QLatin1String("INSTALL_FAILED_INSUFFICIENT_STORAGE")) return QStringLiteral("电视存储空间不足，请清理后重试");
  if (code == QLatin1String("INSTALL_FAILED_UPDATE_INCOMPATIBLE") ||
      code == QLatin1String("INSTALL_PARSE_FAILED_INCONSISTENT_CERTIFICATES"))
    return QStringLiteral("电视上已有不同签名的版本，无法直接覆盖安装");
  if (code == QLatin1String("INSTALL_FAILED_VERSION_DOWNGRADE")) return QStringLiteral("电视已安装更新版本，无需降级安装");
  if (code == QLatin1String("INSTALL_FAILED_OLDER_SDK")) return QStringLiteral("电视系统版本过低，无法安装");
  if (code == QLatin1String("INSTALL_FAILED_NO_MATCHING_ABIS")) return QStringLiteral("安装包与电视架构不兼容");
  if (code == QLatin1String("INSTALL_FAILED_USER_RESTRICTED")) return QStringLiteral("电视禁止安装，请检查电视安装权限");
  return QStringLiteral("电视安装失败，请检查电视提示后重试");
}

QCoro::Task<void> TvInstallRepositoryImpl::install(TvRelease release, TvApkArtifact artifact, AdbCancellationToken token,
                                                   ProgressCallback onProgress) {
  const std::shared_ptr<State> state = state_;
  const std::shared_ptr<AdbSession> session = state->session;
  if (!session || session->isClosed()) throw TvInstallException(QStringLiteral("连接已断开，请重新连接电视"));
  if (state->installRunning) throw TvInstallException(QStringLiteral("上次安装任务正在结束，请稍后重新连接"));
  state->installRunning = true;

  const QString remotePath = QStringLiteral("/data/local/tmp/lk_tv_") + artifact.sha256 + QStringLiteral(".apk");
  const QString attemptId = tvMicrosNow();
  const std::optional<AdbCancellationToken> optionalToken = token;
  const std::shared_ptr<TvApkCache> cache = state->cache;
  const ProgressCallback report = onProgress ? onProgress : ProgressCallback([](const TvTaskProgress&) {});
  bool pushed = false;
  bool installStarted = false;
  bool resultKnown = false;
  bool storeOpened = false;
  std::exception_ptr failure;
  try {
    report({TvInstallStage::downloading, 0, 0});
    const TvApkCache::Progress downloadProgress = [report](qint64 received, qint64 total) {
      report({TvInstallStage::downloading, received, total});
    };
    const QString localPath = co_await cache->obtain(artifact, token, downloadProgress);
    if (token.isCancelled()) throw adb_errors::cancelled();

    report({TvInstallStage::transferring, 0, 0});
    const std::function<void(const AdbTransferProgress&)> pushProgress = [report](const AdbTransferProgress& sent) {
      report({TvInstallStage::transferring, sent.sentBytes, sent.totalBytes});
    };
    co_await session->pushFile(localPath, remotePath, pushProgress, optionalToken);
    pushed = true;
    if (token.isCancelled()) throw adb_errors::cancelled();

    storeOpened = true;
    Json record = Json::object();
    record["attemptId"] = attemptId.toStdString();
    record["host"] = session->endpoint().host.toStdString();
    record["port"] = session->endpoint().port;
    record["packageName"] = release.packageName.toStdString();
    record["versionCode"] = artifact.versionCode;
    if (!KeyValueStore::shared().setString(QString::fromLatin1(kTvInstallPendingKey),
                                           QString::fromStdString(record.dump())))
      throw TvInstallException(QStringLiteral("无法保存安装任务，请稍后重试"));
    if (token.isCancelled()) throw adb_errors::cancelled();

    installStarted = true;
    report({TvInstallStage::installing, 0, 0});
    const AdbInstallResult result = co_await session->installApk(remotePath, optionalToken);
    if (!result.success) {
      resultKnown = true;
      KeyValueStore::shared().remove(QString::fromLatin1(kTvInstallPendingKey));
      qDebug().noquote() << "tv install: the package manager refused:" << result.failureReason.value_or(QString());
      throw TvInstallException(installFailureText(result.failureReason));
    }
    report({TvInstallStage::verifying, 0, 0});
    const std::optional<AdbInstalledPackage> installed =
        co_await session->getInstalledPackage(release.packageName, optionalToken);
    if (!installed || installed->versionCode != artifact.versionCode) {
      qDebug().noquote() << QStringLiteral("tv install: expected version %1, found %2")
                                .arg(artifact.versionCode)
                                .arg(installed ? QString::number(installed->versionCode) : QStringLiteral("none"));
      throw TvInstallException(kTvUnconfirmed, true);
    }
    resultKnown = true;
    KeyValueStore::shared().remove(QString::fromLatin1(kTvInstallPendingKey));
  } catch (...) {
    failure = std::current_exception();
    // Once the television may be installing, no failure proves that it did not.
    if (installStarted && !resultKnown) failure = std::make_exception_ptr(TvInstallException(kTvUnconfirmed, true));
  }

  try {
    if (!installStarted && storeOpened) {
      const std::optional<Json> record = tvReadPendingRecord();
      const auto id = record ? record->find("attemptId") : Json::const_iterator();
      if (record && id != record->end() && id->is_string() && QString::fromStdString(id->get<std::string>()) == attemptId)
        KeyValueStore::shared().remove(QString::fromLatin1(kTvInstallPendingKey));
    }
    // After an unconfirmed installation the copy stays for the television.
    if (pushed && (!installStarted || resultKnown) && !session->isClosed()) {
      const AsyncCompleter<> removed;
      tvRemoveRemoteFile(session, remotePath, removed);
      co_await removed.waitFor(kTvRemoteCleanupMs, Clock::shared());
    }
  } catch (...) {
  }
  state->installRunning = false;
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> TvInstallRepositoryImpl::disconnect() {
  const std::shared_ptr<AdbSession> session = std::exchange(state_->session, nullptr);
  if (session) session->close();
  co_return;
}

}  // namespace lk
