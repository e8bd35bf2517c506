#include "features/popup/presentation/popup_service.h"

#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "core/utils/link_navigator.h"
#include "features/popup/data/repositories/popup_repository_impl.h"
#include "features/popup/presentation/popup_notice_dialog_controller.h"
#include "platform/log/log_redaction.h"

#include <QLoggingCategory>
#include <QPointer>

namespace lk {

Q_LOGGING_CATEGORY(lcPopup, "lk.popup")

namespace {

// Only web addresses are loaded as pictures.
QString imageSource(const QString& imgUrl) {
  const QUrl url(imgUrl.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace

QCoro::Task<void> PopupService::checkAndShow(QObject* context) {
  QPointer<QObject> view(context);
  std::optional<PopupInfo> notice;
  try {
    PopupRepositoryImpl repository{PopupApi(DioClient::dio())};
    notice = co_await repository.getPopup();
  } catch (const std::exception& error) {
    // No notice is an ordinary outcome (offline, signed out): not a warning.
    qCInfo(lcPopup).noquote() << "notice not loaded:" << redactUrlQueries(QString::fromUtf8(error.what()));
    co_return;
  } catch (...) {
    qCInfo(lcPopup) << "notice not loaded";
    co_return;
  }
  if (!notice || !view) co_return;
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  showPopupNoticeDialog(*router, *notice);
}

PageSpec PopupService::noticeDialogPage(Router& router, const PopupInfo& notice) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/popup/presentation/PopupNoticeDialog.qml"));
  spec.transition = RouteTransition::Dialog;
  spec.properties = {
      {QStringLiteral("heading"), notice.isUpdateNotice() ? QStringLiteral("更新提示") : QStringLiteral("通知")},
      {QStringLiteral("noticeInfo"), notice.noticeInfo},
      {QStringLiteral("imageSource"), imageSource(notice.imgUrl)},
      {QStringLiteral("imageMode"), notice.showsImage()},
      {QStringLiteral("closeable"), notice.isCloseable()},
  };
  QPointer<Router> owner(&router);
  spec.onCreated = [owner, notice](QObject* page) {
    auto* controller = new PopupNoticeDialogController(notice, owner.data(), page);
    page->setProperty("controller", QVariant::fromValue(controller));
  };
  return spec;
}

void PopupService::showPopupNoticeDialog(Router& router, const PopupInfo& notice) {
  router.pushModal(noticeDialogPage(router, notice), RouteKind::Dialog, QStringLiteral("PopupNoticeDialog"));
}

void PopupService::openLink(const QString& linkType, const QString& url) {
  LinkNavigator::navigate(nullptr, linkType, url);
}

}  // namespace lk
