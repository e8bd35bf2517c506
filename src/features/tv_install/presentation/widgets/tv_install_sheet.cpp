#include "features/tv_install/presentation/widgets/tv_install_sheet.h"

#include "app/routes/app_router.h"
#include "core/di/app_dependencies.h"
#include "core/services/app_host.h"
#include "core/utils/link_navigator.h"
#include "features/profile/presentation/widgets/function_list_controller.h"
#include "features/tv_install/presentation/tv_install_format.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/modal_content.h"

#include <QPointer>

namespace lk {

namespace {

bool& tvInstallSheetShowing() {
  static bool showing = false;
  return showing;
}

}  // namespace

const QUrl TvInstallSheet::kContent(
    QStringLiteral("qrc:/Tavikora/features/tv_install/presentation/widgets/TvInstallSheetView.qml"));
const QUrl TvInstallSheet::kManualForm(
    QStringLiteral("qrc:/Tavikora/features/tv_install/presentation/widgets/TvManualConnectionForm.qml"));
const QUrl TvInstallSheet::kGuide(
    QStringLiteral("qrc:/Tavikora/features/tv_install/presentation/widgets/TvInstallGuide.qml"));

TvInstallSheetState::TvInstallSheetState(TvInstallBloc* bloc, QString adbGuideUrl, QString manualDownloadUrl,
                                         QObject* parent)
    : QObject(parent), bloc_(bloc), adbGuideUrl_(std::move(adbGuideUrl)), manualDownloadUrl_(std::move(manualDownloadUrl)) {
  connect(AppLifecycle::instance(), &AppLifecycle::stateChanged, this, &TvInstallSheetState::onLifecycle);
  connect(&ConnectivityMonitor::shared(), &ConnectivityMonitor::connectivityChanged, this,
          &TvInstallSheetState::onConnectivity);
}

TvInstallSheetState::~TvInstallSheetState() = default;

void TvInstallSheetState::onLifecycle(AppLifecycle::State state) {
  if (!bloc_) return;
  switch (state) {
    case AppLifecycle::State::Paused:
    case AppLifecycle::State::Hidden:
    case AppLifecycle::State::Detached: bloc_->suspend(); break;
    case AppLifecycle::State::Resumed: bloc_->networkChanged(false); break;
    case AppLifecycle::State::Inactive: break;
  }
}

void TvInstallSheetState::onConnectivity(const ConnectivityKinds& kinds) {
  // Repeated equal reports count once.
  if (lastConnectivity_ && *lastConnectivity_ == kinds) return;
  lastConnectivity_ = kinds;
  const bool force = firstReportSeen_;
  firstReportSeen_ = true;
  if (bloc_) bloc_->networkChanged(force);
}

void TvInstallSheetState::setManualHost(const QString& text) {
  if (text == manualHost_) return;
  manualHost_ = text;
  Q_EMIT manualChanged();
}

void TvInstallSheetState::setManualPort(const QString& text) {
  if (text == manualPort_) return;
  manualPort_ = text;
  Q_EMIT manualChanged();
}

void TvInstallSheetState::setDialogOpen(bool open) {
  if (open == dialogOpen_) return;
  dialogOpen_ = open;
  Q_EMIT dialogOpenChanged();
}

void TvInstallSheetState::showGuide() {
  if (dialogOpen_) return;
  setDialogOpen(true);
  QPointer<TvInstallSheetState> self = this;
  [](QPointer<TvInstallSheetState> state) -> QCoro::Task<void> {
    const ModalContent guide = ModalContent::fromUrl(
        TvInstallSheet::kGuide, {{QStringLiteral("sheetState"), QVariant::fromValue<QObject*>(state.data())}});
    co_await AdaptiveModals::showAdaptiveNotice(AppRouter::router(), QStringLiteral("安装提示"), guide);
    if (state) state->setDialogOpen(false);
  }(self);
}

QCoro::Task<void> TvInstallSheetState::openHelp(QString address, QString failTitle, QString closedTitle,
                                                QString closedText) {
  // Named: g++ 12 may destroy a temporary built inside co_await twice.
  if (tvInstallFormat::isUsableHelpUrl(address)) {
    if (LinkNavigator::openInBrowser(address.trimmed())) co_return;
    const ModalContent failed = ModalContent::fromText(QStringLiteral("请检查浏览器和网络后重试。"));
    co_await AdaptiveModals::showAdaptiveNotice(AppRouter::router(), failTitle, failed);
    co_return;
  }
  const ModalContent notOpen = ModalContent::fromText(closedText);
  co_await AdaptiveModals::showAdaptiveNotice(AppRouter::router(), closedTitle, notOpen);
}

void TvInstallSheetState::openAdbGuide() {
  if (openingGuide_) return;
  openingGuide_ = true;
  QPointer<TvInstallSheetState> self = this;
  [](QPointer<TvInstallSheetState> state, QString address) -> QCoro::Task<void> {
    co_await state->openHelp(address, QStringLiteral("无法打开 ADB 教程"), QStringLiteral("开启 ADB 方法"),
                             QStringLiteral("ADB 教程暂未开放，请稍后再试。"));
    if (state) state->openingGuide_ = false;
  }(self, adbGuideUrl_);
}

void TvInstallSheetState::openOfficialDownload() {
  if (dialogOpen_ || !bloc_ || bloc_->isClosed() || bloc_->busy()) return;
  setDialogOpen(true);
  QPointer<TvInstallSheetState> self = this;
  [](QPointer<TvInstallSheetState> state, QString address) -> QCoro::Task<void> {
    co_await state->openHelp(address, QStringLiteral("无法打开官网"), QStringLiteral("官网下载"),
                             QStringLiteral("官网下载页面暂未开放，请稍后再试。"));
    if (state) state->setDialogOpen(false);
  }(self, manualDownloadUrl_);
}

void TvInstallSheetState::showManualConnection() { showManualConnectionTask(); }

QCoro::Task<void> TvInstallSheetState::showManualConnectionTask() {
  if (dialogOpen_ || !bloc_ || bloc_->isClosed() || bloc_->busy()) co_return;
  setDialogOpen(true);
  QPointer<TvInstallSheetState> self = this;
  const ModalContent form = ModalContent::fromUrl(
      TvInstallSheet::kManualForm, {{QStringLiteral("sheetState"), QVariant::fromValue<QObject*>(this)}});
  AdaptiveModalOptions options;
  options.name = QStringLiteral("tv-install-manual");
  const QVariant result = co_await AdaptiveModals::showAdaptiveModal(AppRouter::router(), form, options);
  if (!self) co_return;
  const QVariantMap endpoint = result.toMap();
  TvInstallBloc* bloc = self->bloc_;
  if (!endpoint.isEmpty() && bloc && bloc->canConnect())
    bloc->connectTo(endpoint.value(QStringLiteral("host")).toString(), endpoint.value(QStringLiteral("port")).toInt());
  self->setDialogOpen(false);
}

TvInstallSheet::TvInstallSheet(QObject* parent) : QObject(parent) { ensureQmlTaskType(); }

bool TvInstallSheet::isShowing() { return tvInstallSheetShowing(); }

namespace {
bool& tvInstallReducedMotion() {
  static bool reduced = false;
  return reduced;
}
}  // namespace

bool TvInstallSheet::reducedMotion() { return tvInstallReducedMotion(); }
void TvInstallSheet::setReducedMotion(bool reduced) { tvInstallReducedMotion() = reduced; }

QCoro::Task<void> TvInstallSheet::show(Router& router, std::optional<QString> adbGuideUrl,
                                       std::optional<QString> manualDownloadUrl) {
  if (tvInstallSheetShowing()) co_return;
  tvInstallSheetShowing() = true;
  struct ShowingFlag {
    ~ShowingFlag() { tvInstallSheetShowing() = false; }
  } clearWhenDone;
  const std::shared_ptr<TvInstallRepository> repository = AppDependencies::tvInstallRepository();
  QPointer<TvInstallBloc> bloc = new TvInstallBloc(repository, AppHost::channels());
  QPointer<TvInstallSheetState> sheetState =
      new TvInstallSheetState(bloc, adbGuideUrl.value_or(QString()), manualDownloadUrl.value_or(QString()));
  const ModalContent content = ModalContent::fromUrl(
      kContent, {{QStringLiteral("sheetState"), QVariant::fromValue<QObject*>(sheetState.data())}});
  AdaptiveModalOptions options;
  options.barrierDismissible = false;
  options.enableDrag = false;
  options.maxWidth = 560;
  options.name = QStringLiteral("tv-install-sheet");
  PageSpec spec = AdaptiveModals::createAdaptiveModalRoute(content, options, AdaptiveModals::currentWindowWidth());
  // The route owns both, so they live until the sheet's exit has played.
  spec.onCreated = [bloc, sheetState](QObject* created) {
    if (bloc) bloc->setParent(created);
    if (sheetState) sheetState->setParent(created);
  };
  const RouteKind kind = spec.transition == RouteTransition::Sheet ? RouteKind::Sheet : RouteKind::Dialog;
  bloc->start();
  co_await router.pushModal(std::move(spec), kind, options.name);
  if (bloc) {
    // Stops whatever step runs and closes the television's session.
    co_await bloc->closeAndDisconnect();
    if (bloc && !bloc->parent()) delete bloc.data();
  }
  if (sheetState && !sheetState->parent()) delete sheetState.data();
}

QCoro::QmlTask TvInstallSheet::show(const QString& adbGuideUrl, const QString& manualDownloadUrl) {
  return [](QString guide, QString download) -> QCoro::Task<QVariant> {
    co_await TvInstallSheet::show(AppRouter::router(), guide, download);
    co_return QVariant();
  }(adbGuideUrl, manualDownloadUrl);
}

// The function list's hook is bound when the library loads.
const bool kTvInstallSheetBound = (TvInstallSheet::bindFunctionList(), true);

void TvInstallSheet::bindFunctionList() {
  FunctionListController::setTvInstallAction(
      [](QObject* view, MenuItem item, FunctionListController::Reload reload) -> QCoro::Task<> {
        QPointer<QObject> list = view;
        co_await TvInstallSheet::show(AppRouter::router(), item.adbGuideUrl, item.manualDownloadUrl);
        if (list && reload) reload();
      });
}

}  // namespace lk
