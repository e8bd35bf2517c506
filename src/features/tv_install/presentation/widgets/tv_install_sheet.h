#pragma once
// The "设备扫描" sheet: find a television, connect, install the TV edition.
// At most one is open in the whole app; it cannot be closed while its
// controller is busy. Each opening builds its own TvInstallBloc over the
// app's one repository (AppDependencies) and closes it when the sheet goes.
//
// C++: co_await TvInstallSheet::show(router, adbGuideUrl, manualDownloadUrl);
// QML: TvInstallSheet.show(adbGuideUrl, manualDownloadUrl).then(…)
#include "features/tv_install/presentation/bloc/tv_install_bloc.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/network/connectivity_monitor.h"
#include "platform/router/router.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

// The open sheet's own state: the lifecycle and connectivity subscriptions,
// the one-dialog-at-a-time flag, the manual form's remembered texts and the
// help links. Lives as long as the sheet's route.
class TvInstallSheetState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by TvInstallSheet")
  Q_PROPERTY(lk::TvInstallBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY dialogOpenChanged)
  Q_PROPERTY(QString manualHost READ manualHost WRITE setManualHost NOTIFY manualChanged)
  Q_PROPERTY(QString manualPort READ manualPort WRITE setManualPort NOTIFY manualChanged)

 public:
  TvInstallSheetState(TvInstallBloc* bloc, QString adbGuideUrl, QString manualDownloadUrl, QObject* parent = nullptr);
  ~TvInstallSheetState() override;

  TvInstallBloc* bloc() const { return bloc_; }
  bool dialogOpen() const { return dialogOpen_; }
  QString manualHost() const { return manualHost_; }
  void setManualHost(const QString& text);
  QString manualPort() const { return manualPort_; }
  void setManualPort(const QString& text);

  // The sheet's buttons.
  Q_INVOKABLE void showGuide();
  Q_INVOKABLE void openAdbGuide();
  Q_INVOKABLE void openOfficialDownload();
  Q_INVOKABLE void showManualConnection();

  QCoro::Task<void> showManualConnectionTask();

 Q_SIGNALS:
  void dialogOpenChanged();
  void manualChanged();

 private:
  void onLifecycle(AppLifecycle::State state);
  void onConnectivity(const ConnectivityKinds& kinds);
  void setDialogOpen(bool open);
  QCoro::Task<void> openHelp(QString address, QString failTitle, QString closedTitle, QString closedText);

  QPointer<TvInstallBloc> bloc_;
  QString adbGuideUrl_;
  QString manualDownloadUrl_;
  bool dialogOpen_ = false;
  bool openingGuide_ = false;
  QString manualHost_;
  QString manualPort_ = QStringLiteral("5555");
  std::optional<ConnectivityKinds> lastConnectivity_;
  bool firstReportSeen_ = false;
};

class TvInstallSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Animations are off (the tips button rests). Qt 6.4 reads no system
  // setting for it, so it is ours to set.
  Q_PROPERTY(bool reducedMotion READ reducedMotion CONSTANT)

 public:
  static const QUrl kContent;
  static const QUrl kManualForm;
  static const QUrl kGuide;

  explicit TvInstallSheet(QObject* parent = nullptr);

  // Completes when the sheet has closed; at once when one is already showing.
  static QCoro::Task<void> show(Router& router, std::optional<QString> adbGuideUrl,
                                std::optional<QString> manualDownloadUrl);
  static bool isShowing();
  static bool reducedMotion();
  static void setReducedMotion(bool reduced);
  // Binds the profile list's "tv_push_install" entry to the sheet (the list
  // keeps that entry out of sight, so nothing reaches it from the profile page).
  static void bindFunctionList();

  Q_INVOKABLE QCoro::QmlTask show(const QString& adbGuideUrl, const QString& manualDownloadUrl);
};

}  // namespace lk
