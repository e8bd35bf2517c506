// The "设备扫描" sheet in the app's window at phone and desktop sizes, over
// a fake television on a loopback /24 and the sample package over https:
// scan, connect (the television asks its user, who accepts), the transfer
// and its cancel; one sheet at a time; the manual form and help links.
#include "core/di/app_dependencies.h"
#include "core/utils/link_navigator.h"
#include "features/tv_install/presentation/widgets/tv_install_sheet.h"
#include "platform/network/connectivity_monitor.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/signal_wait.h"
#include "tests/support/tv_install_bench.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace lk {
namespace {

namespace tvSample = test::tv_package_sample;
using test::FakeAdbDevice;
using test::FakeAdbDeviceOptions;
using test::FakeAdbDeviceProfile;

class TvInstallSheetTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    bench = std::make_unique<test::TvInstallBench>();
    AppDependencies::setTvInstallRepository(bench->repository());
    TvInstallSheet::setReducedMotion(true);
    ConnectivityMonitor::setShared(&connectivity);
    NavigationTargets::shared().openInBrowser = [this](const QUrl& url) {
      opened << url.toString();
      return true;
    };
  }
  void TearDown() override {
    unmount();
    NavigationTargets::shared().openInBrowser = {};
    ConnectivityMonitor::setShared(nullptr);
    TvInstallSheet::setReducedMotion(false);
    AppDependencies::setTvInstallRepository(nullptr);
    bench.reset();
    qunsetenv("TAVIKORA_DATA_DIR");
  }

  QCoro::Task<void> open(std::optional<QString> guide = QStringLiteral("https://help.example.test/adb"),
                         std::optional<QString> download = QStringLiteral("https://www.example.test/tv")) {
    return TvInstallSheet::show(router(), std::move(guide), std::move(download));
  }
  QQuickItem* sheet() { return find("tv-install-surface"); }
  TvInstallBloc* bloc() {
    QQuickItem* surface = sheet();
    return surface ? surface->property("bloc").value<TvInstallBloc*>() : nullptr;
  }
  bool waitForStage(TvInstallStage stage, int timeoutMs = 40000) {
    QElapsedTimer waited;
    waited.start();
    if (!QTest::qWaitFor([&] { return bloc() != nullptr; }, timeoutMs)) return false;
    // Woken by the controller rather than polled, so a transfer is not slowed by the waiting.
    QPointer<TvInstallBloc> current = bloc();
    return test::waitUntilSignalled(current.data(), &TvInstallBloc::viewChanged,
                                    [&] { return current && current->state().stage == stage; },
                                    int(std::max<qint64>(1, timeoutMs - waited.elapsed())));
  }
  QString text(const QString& name) {
    QQuickItem* item = find(name);
    return item ? item->property("text").toString() : QString();
  }
  bool actionEnabled(const QString& name) {
    QQuickItem* item = find(name);
    return item && item->property("actionEnabled").toBool();
  }
  // The title and body of the notice on top, closed with its button.
  QString takeNotice() {
    settle();
    QQuickItem* top = topPage();
    if (!top) return {};
    QQuickItem* title = find("title", top);
    QQuickItem* body = find("noticeText", top);
    const QString shown = (title ? title->property("text").toString() : QString()) + "|" +
                          (body ? body->property("text").toString() : QString());
    click(find("modal-confirm", top));
    settle();
    return shown;
  }
  bool isShown(const QString& name) {
    QQuickItem* item = find(name);
    return item && item->isVisible();
  }
  QString size(QSize s) const { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

  QTemporaryDir data;
  std::unique_ptr<test::TvInstallBench> bench;
  ConnectivityMonitor connectivity{ConnectivityMonitor::Source::Testing};
  QStringList opened;
};

TEST_F(TvInstallSheetTest, ScanConnectAcceptAndTransferAtBothSizes) {
  for (const QSize windowSize : {QSize(375, 812), QSize(1280, 720)}) {
    SCOPED_TRACE(size(windowSize).toStdString());
    FakeAdbDeviceOptions options;
    options.userAcceptsAfterMs = 600;
    options.profile.installAs = std::make_pair(QString::fromLatin1(tvSample::kPackageName), tvSample::kVersionCode);
    options.profile.installReplyDelayMs = 1500;
    const bool cancelled = windowSize.width() < 768;
    if (cancelled) options.syncStallAfterBytes = 256 * 1024;  // held mid-transfer until cancelled
    const auto tv = bench->startDevice(options);
    QDir(AppFolders::tempDir() + "/tv_install").removeRecursively();
    mount(windowSize);
    auto shown = open();
    ASSERT_TRUE(waitForStage(TvInstallStage::scanning, 10000));
    settle(200);
    EXPECT_FALSE(find("tv-install-close")->isEnabled());
    EXPECT_EQ(text("tv-install-status-title"), "正在扫描中...");
    saveScreenshot("tv_install_scanning_" + size(windowSize));
    // The sheet is at most 560 wide.
    EXPECT_LE(sheet()->width(), 560);

    // A second sheet opens nothing.
    const int depth = int(router().stack().size());
    test::await(open(), 2000);
    EXPECT_EQ(int(router().stack().size()), depth);

    const QString connectKey = QStringLiteral("tv-connect-%1-5555").arg(tv->endpoint().host);
    ASSERT_TRUE(waitForStage(TvInstallStage::idle));
    settle(200);
    EXPECT_EQ(text("tv-install-device-count"), "已发现 1 台设备");
    EXPECT_TRUE(find("tv-install-close")->isEnabled());
    ASSERT_TRUE(actionEnabled(connectKey));
    click(find(connectKey));
    ASSERT_TRUE(waitForStage(TvInstallStage::awaitingAuthorization, 10000));
    EXPECT_EQ(text("tv-install-status-title"), "请在电视上允许 ADB 调试授权");
    ASSERT_TRUE(waitForStage(TvInstallStage::ready, 20000));
    EXPECT_EQ(tv->promptsShown(), 1);
    settle(200);
    EXPECT_EQ(text("tv-install-status-title"), "已连接，可以下载并安装");
    EXPECT_TRUE(actionEnabled("tv-install-start"));
    saveScreenshot("tv_install_ready_" + size(windowSize));

    click(find("tv-install-start"));
    if (cancelled) {
      ASSERT_TRUE(waitForStage(TvInstallStage::transferring, 20000))
          << bloc()->stageName().toStdString() << " " << bloc()->messageLine().toStdString();
      settle(200);
      EXPECT_FALSE(find("tv-install-close")->isEnabled());
      EXPECT_TRUE(isShown("tv-install-progress"));
      EXPECT_EQ(find("tv-install-cancel")->property("label").toString(), "取消");
      saveScreenshot("tv_install_transferring_" + size(windowSize));
      click(find("tv-install-cancel"));
      ASSERT_TRUE(waitForStage(TvInstallStage::idle, 10000));
      settle(200);
      EXPECT_EQ(text("tv-install-message"), "已停止，请重新连接电视");
    } else {
      ASSERT_TRUE(waitForStage(TvInstallStage::installing, 60000))
          << bloc()->stageName().toStdString() << " " << bloc()->messageLine().toStdString();
      settle(200);
      EXPECT_FALSE(find("tv-install-close")->isEnabled());
      saveScreenshot("tv_install_installing_" + size(windowSize));
      ASSERT_TRUE(waitForStage(TvInstallStage::success, 30000))
          << bloc()->stageName().toStdString() << " " << bloc()->messageLine().toStdString();
      settle(200);
      saveScreenshot("tv_install_success_" + size(windowSize));
      EXPECT_EQ(tv->installedPackage(QString::fromLatin1(tvSample::kPackageName)),
                std::optional<QByteArray>(tvSample::packageBytes()));
    }
    EXPECT_TRUE(find("tv-install-close")->isEnabled());

    click(find("tv-install-close"));
    settle();
    test::await(std::move(shown), 5000);
    EXPECT_FALSE(TvInstallSheet::isShowing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet(); }, 5000)) << "the sheet's item goes after its closing animation";
    unmount();
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(TvInstallSheetTest, APhoneTheManualFormAndHelpLinks) {
  for (const QSize windowSize : {QSize(375, 812), QSize(1280, 720)}) {
    SCOPED_TRACE(size(windowSize).toStdString());
    // A phone that does not know the app yet is listed; connecting shows what it is.
    FakeAdbDeviceOptions phoneOptions;
    phoneOptions.profile = FakeAdbDeviceProfile::phone();
    const auto phone = bench->startDevice(phoneOptions, 3, 5556);
    mount(windowSize);
    auto shown = open(QStringLiteral("ftp://help.example.test/adb"), QStringLiteral(" https://www.example.test/tv "));
    ASSERT_TRUE(waitForStage(TvInstallStage::idle));
    settle();
    const QString connectKey = QStringLiteral("tv-connect-%1-5556").arg(phone->endpoint().host);
    ASSERT_TRUE(actionEnabled(connectKey));
    click(find(connectKey));
    ASSERT_TRUE(waitForStage(TvInstallStage::error, 20000));
    settle();
    EXPECT_EQ(text("tv-install-status-title"), "操作未完成");
    EXPECT_EQ(text("tv-install-message"), "该设备是手机或平板，已从列表移除，请选择电视设备");
    EXPECT_FALSE(isShown(connectKey));
    EXPECT_FALSE(isShown("tv-install-open-settings"));
    saveScreenshot("tv_install_error_" + size(windowSize));

    // The manual form: validation, remembered texts, then a television that is not there.
    click(find("tv-install-manual-entry"));
    settle();
    QQuickItem* host = find("tv-install-ip");
    QQuickItem* port = find("tv-install-port");
    ASSERT_TRUE(host && port);
    EXPECT_EQ(port->property("text").toString(), "5555");
    struct Entry {
      const char* host;
      const char* port;
      const char* hostError;
      const char* portError;
    };
    for (const Entry& entry : std::vector<Entry>{{"127.0.0.1", "5555", "请输入电视的局域网 IP", ""},
                                                 {"192.168.1", "0", "请输入有效的 IPv4 地址", "范围 1–65535"},
                                                 {"192.168.1.20", "70000", "", "范围 1–65535"}}) {
      host->setProperty("text", QString::fromLatin1(entry.host));
      port->setProperty("text", QString::fromLatin1(entry.port));
      click(find("modal-confirm", topPage()));
      settle(100);
      EXPECT_EQ(text("tv-install-ip-error"), QString::fromUtf8(entry.hostError)) << entry.host;
      EXPECT_EQ(text("tv-install-port-error"), QString::fromUtf8(entry.portError)) << entry.port;
    }
    auto* sheetState = find("tv-install-surface")->property("sheetState").value<TvInstallSheetState*>();
    ASSERT_TRUE(sheetState);
    sheetState->setManualHost(QStringLiteral("192.168.1.20"));
    sheetState->setManualPort(QStringLiteral("5556"));
    click(find("modal-cancel", topPage()));
    settle();
    click(find("tv-install-manual-entry"));
    settle();
    // The form is a modal above the stack: on a loaded machine it may open after the settle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("tv-install-ip") && find("tv-install-port"); }, 10000));
    EXPECT_EQ(find("tv-install-ip")->property("text").toString(), "192.168.1.20");
    EXPECT_EQ(find("tv-install-port")->property("text").toString(), "5556");
    click(find("modal-cancel", topPage()));
    settle();

    // Help links: a usable address goes to the browser (trimmed); another shows the not-yet-open notice.
    click(find("tv-install-download-entry"));
    settle();
    EXPECT_EQ(opened, QStringList{"https://www.example.test/tv"});
    click(find("tv-install-guide"));
    settle();
    click(find("tv-install-adb-guide-link"));
    EXPECT_EQ(takeNotice(), "开启 ADB 方法|ADB 教程暂未开放，请稍后再试。");
    // The tips themselves.
    click(find("modal-confirm", topPage()));
    settle();
    opened.clear();

    // No Wi-Fi: the settings button, and a form that cannot connect.
    bench->setWifi(false);
    connectivity.setConnectivityForTesting({ConnectivityKind::None});
    ASSERT_TRUE(waitForStage(TvInstallStage::noWifi, 10000));
    settle();
    EXPECT_TRUE(isShown("tv-install-open-settings"));
    click(find("tv-install-manual-entry"));
    settle();
    EXPECT_EQ(text("tv-install-manual-reason"), "请先连接Wi-Fi，再连接电视。");
    click(find("modal-cancel", topPage()));
    settle();
    bench->setWifi(true);
    connectivity.setConnectivityForTesting({ConnectivityKind::Wifi});
    ASSERT_TRUE(waitForStage(TvInstallStage::idle));
    settle();
    click(find("tv-install-close"));
    settle();
    test::await(std::move(shown), 5000);
    unmount();
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
