// The notice dialog over the real root view: its two layouts, the forced
// update that cannot be dismissed, and the link that runs after closing.
#include "core/utils/link_navigator.h"
#include "features/popup/presentation/popup_service.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/virtual_display.h"

#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <iostream>

#include <gtest/gtest.h>

namespace lk {
namespace {

class PopupNoticeDialogTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    mount(QSize(375, 812));
    savedBrowser = NavigationTargets::shared().openInBrowser;
    NavigationTargets::shared().openInBrowser = [this](const QUrl& url) {
      browser.push_back(url.toString());
      browserOpenedWhileDialogOpen = dialogOpen();
      return true;
    };
  }
  void TearDown() override {
    NavigationTargets::shared().openInBrowser = savedBrowser;
    RootViewFixture::TearDown();
  }
  void show(const PopupInfo& notice) {
    PopupService::showPopupNoticeDialog(router(), notice);
    settle(100);
    ASSERT_TRUE(dialogOpen());
  }
  bool dialogOpen() {
    return !router().stack().empty() && router().stack().back()->info.name == QLatin1String("PopupNoticeDialog");
  }
  QString text(const char* name) {
    QQuickItem* item = find(QString::fromLatin1(name), topPage());
    return item ? item->property("text").toString() : QString();
  }
  void clickBarrier() {
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    settle(50);
  }
  void pressEscape() {
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle(50);
  }

  std::function<bool(const QUrl&)> savedBrowser;
  QStringList browser;
  bool browserOpenedWhileDialogOpen = false;
};

TEST_F(PopupNoticeDialogTest, AForcedUpdateLeavesOnlyThroughItsButton) {
  show({"updateNotice", true, "", "发现新版本，请更新", "https://app.example/download?channel=x", "external"});
  EXPECT_EQ(text("noticeHeading"), QStringLiteral("更新提示"));
  EXPECT_EQ(text("noticeText"), QStringLiteral("发现新版本，请更新"));
  saveScreenshot(QStringLiteral("popup_notice_forced_update"));
  EXPECT_FALSE(find(QStringLiteral("noticeClose"), topPage())->isVisible());
  clickBarrier();
  pressEscape();
  ASSERT_TRUE(dialogOpen());
  click(find(QStringLiteral("noticeConfirm"), topPage()));
  settle(50);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(browser, QStringList{QStringLiteral("https://app.example/download?channel=x")});
  EXPECT_FALSE(browserOpenedWhileDialogOpen) << "the dialog closes before the link opens";
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(PopupNoticeDialogTest, AClosableNoticeClosesByButtonBarrierAndBack) {
  show({"updateNotice", false, "", "可稍后更新", "", ""});
  EXPECT_EQ(text("noticeHeading"), QStringLiteral("更新提示"));
  click(find(QStringLiteral("noticeClose"), topPage()));
  settle(50);
  EXPECT_FALSE(dialogOpen());

  show({"notice", true, "", "维护通知", "", ""});
  EXPECT_EQ(text("noticeHeading"), QStringLiteral("通知"));
  clickBarrier();
  EXPECT_FALSE(dialogOpen());

  show({"notice", false, "", "维护通知", "", ""});
  pressEscape();
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(browser.isEmpty());
  EXPECT_EQ(router().stack().size(), 1u);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(PopupNoticeDialogTest, TextWinsOverAPictureAndAHalfLinkOnlyCloses) {
  show({"notice", false, "https://img.example/a.png", "文字优先", "https://x.example", ""});
  EXPECT_TRUE(find(QStringLiteral("noticeConfirm"), topPage())->isVisible());
  EXPECT_FALSE(find(QStringLiteral("noticePicture"), topPage())->isVisible());
  click(find(QStringLiteral("noticeConfirm"), topPage()));
  settle(50);
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(browser.isEmpty());

  // Both blank: text mode with an empty body.
  show({"notice", false, " ", " ", "", "webview"});
  EXPECT_TRUE(find(QStringLiteral("noticeConfirm"), topPage())->isVisible());
  click(find(QStringLiteral("noticeConfirm"), topPage()));
  settle(50);
  EXPECT_EQ(router().stack().size(), 1u) << "a link without address opens nothing";
}

TEST_F(PopupNoticeDialogTest, APictureThatCannotLoadStillOpensItsLink) {
  show({"notice", false, "https://127.0.0.1:1/missing.png", "   ", "/search?keyword=cat", "native"});
  QQuickItem* picture = find(QStringLiteral("noticePicture"), topPage());
  ASSERT_TRUE(picture && picture->isVisible());
  EXPECT_FALSE(find(QStringLiteral("noticeConfirm"), topPage())->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("noticeBrokenImage"), topPage())->isVisible(); }, 3000));
  EXPECT_EQ(picture->height(), 200);
  click(picture);
  settle(50);
  EXPECT_FALSE(dialogOpen());
  // A "native" link goes through the router, query included.
  EXPECT_EQ(router().currentLocation(), QStringLiteral("/search?keyword=cat"));
  router().pop();
  settle();

  // A picture address that is not a web address is not loaded at all.
  show({"notice", false, "file:///etc/hostname", "", "", ""});
  EXPECT_TRUE(find(QStringLiteral("noticeBrokenImage"), topPage())->isVisible());
  // The failed picture is reported by the image view itself, and only that.
  for (const QString& warning : guard.warnings())
    EXPECT_TRUE(warning.contains(QStringLiteral("QQuickImage"))) << warning.toStdString();
}

TEST_F(PopupNoticeDialogTest, MarkupInANoticeIsShownAsTextAndFetchesNothing) {
  // Another server on loopback: a picture tag in the notice must not reach it.
  QTcpServer elsewhere;
  ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHost));
  int connections = 0;
  QObject::connect(&elsewhere, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* socket = elsewhere.nextPendingConnection()) {
      ++connections;
      socket->deleteLater();
    }
  });
  const QString notice =
      QStringLiteral("维护通知<img src=\"http://127.0.0.1:%1/x.png\" width=\"1\" height=\"1\">请稍后")
          .arg(elsewhere.serverPort());
  show({"notice", false, "", notice, "", ""});
  QQuickItem* body = find(QStringLiteral("noticeText"), topPage());
  ASSERT_TRUE(body);
  EXPECT_EQ(body->property("text").toString(), notice);
  // The tag's own characters take up the lines: as markup, the body would be one short line.
  EXPECT_GE(body->property("lineCount").toInt(), 2);
  QTest::qWait(500);
  saveScreenshot(QStringLiteral("popup_notice_markup_as_text"));
  EXPECT_EQ(connections, 0);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// The blurred page behind the notice follows the window when it is resized.
// In a child on a virtual X display, where the scene graph has OpenGL and the
// blur is drawn.
TEST_F(PopupNoticeDialogTest, TheBlurredBackdropFollowsAResizedWindow) {
  if (!qEnvironmentVariableIsSet("LK_NOTICE_BLUR_CHILD")) {
    test::runOnVirtualDisplay(QStringLiteral("PopupNoticeDialogTest.TheBlurredBackdropFollowsAResizedWindow"),
                              "LK_NOTICE_BLUR_CHILD", 120000, QStringLiteral("screenshot:"));
    return;
  }
  const PopupInfo notice{"updateNotice", false, "", "可稍后更新", "", ""};
  const auto resize = [&](QSize size) {
    window->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->contentItem()->size() == QSizeF(size); }, 5000));
  };
  const auto showBlurred = [&] {
    show(notice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("noticeBackdropBlur"), topPage()); }, 10000));
    settle(300);
  };
  // Mean difference per pixel (sum of the three channels) from `reference`.
  const auto difference = [&](const QImage& reference) {
    const QImage now = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    if (now.size() != reference.size()) return 765.0;
    qint64 sum = 0;
    for (int y = 0; y < now.height(); ++y) {
      for (int x = 0; x < now.width(); ++x) {
        const QRgb a = now.pixel(x, y);
        const QRgb b = reference.pixel(x, y);
        sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
      }
    }
    return static_cast<double>(sum) / (now.width() * now.height());
  };
  const auto shot = [&](const char* name) {
    std::cout << "screenshot: " << saveScreenshot(QString::fromLatin1(name)).toStdString() << std::endl;
  };

  // The notice opened at 1280×720 is what the resized one must come to look like.
  resize(QSize(1280, 720));
  // The page behind must have come to rest before its picture is the reference: without a service
  // it ends on its error view, and a busy machine gets there seconds late.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QQuickItem* retry = find(QStringLiteral("retryButton"));
        return retry && retry->isVisible();
      },
      30000));
  settle(300);
  showBlurred();
  const QImage opened = window->grabWindow().convertToFormat(QImage::Format_RGB32);
  shot("popup_notice_backdrop_opened_1280x720");
  click(find(QStringLiteral("noticeClose"), topPage()));
  settle();

  resize(QSize(375, 812));
  showBlurred();
  shot("popup_notice_backdrop_375x812");
  resize(QSize(1280, 720));
  double last = 0;
  // Each look reads the picture back from the software renderer: on a busy machine a few
  // seconds apiece.
  EXPECT_TRUE(QTest::qWaitFor([&] { return (last = difference(opened)) < 2.0; }, 30000))
      << "the backdrop still shows the page at its old width: " << last;
  shot("popup_notice_backdrop_resized_1280x720");
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
