// The program's identity in a running process: its window shows the program's
// icon, and the application object carries the name, organisation, version
// and icon that the desktop and Qt's standard folders read.
#include "runner/program_identity.h"
#include "runner/win32_window.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

// The five pictures are there and show the logo: its green frame around the
// white book, not an empty or placeholder picture.
void expectTheProgramIcon(const QIcon& icon) {
  ASSERT_FALSE(icon.isNull());
  QList<int> sizes;
  for (const QSize& size : icon.availableSizes()) sizes << size.width();
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (QList<int>{16, 32, 48, 128, 256}));
  const QImage picture = icon.pixmap(QSize(48, 48)).toImage();
  ASSERT_EQ(picture.size(), QSize(48, 48));
  const QColor frame = picture.pixelColor(6, 24);
  EXPECT_EQ(frame.alpha(), 255);
  EXPECT_GT(frame.green(), frame.red() + 60) << "the logo's green";
  const QColor page = picture.pixelColor(14, 24);
  EXPECT_GT(page.lightness(), 230) << "the book's white page";
}

TEST(ProgramIdentityTest, TheOpenWindowCarriesTheProgramIcon) {
  ASSERT_TRUE(QGuiApplication::windowIcon().isNull()) << "the window's own icon, not the application's";
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(QStringLiteral("岫禾分级阅读"), {10, 10}, {1280, 720}));
  window.ShowMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.WindowHandle()));
  expectTheProgramIcon(window.WindowHandle()->icon());
}

TEST(ProgramIdentityTest, TheApplicationReportsTheProgramsNameOrganisationVersionAndIcon) {
  const QString name = QGuiApplication::applicationName();
  const QString organisation = QGuiApplication::organizationName();
  const QString version = QGuiApplication::applicationVersion();
  const QIcon icon = QGuiApplication::windowIcon();

  ApplyProgramIdentity();
  EXPECT_EQ(QGuiApplication::applicationName(), "tavikora_reader");
  EXPECT_EQ(QGuiApplication::organizationName(), "com.tavikora");
  EXPECT_EQ(QGuiApplication::applicationVersion(), "2.5.15+4");
  expectTheProgramIcon(QGuiApplication::windowIcon());
  // Any other window of the program shows it too.
  QQuickWindow other;
  expectTheProgramIcon(other.icon());

  QGuiApplication::setApplicationName(name);
  QGuiApplication::setOrganizationName(organisation);
  QGuiApplication::setApplicationVersion(version);
  QGuiApplication::setWindowIcon(icon);
}

}  // namespace
}  // namespace lk
