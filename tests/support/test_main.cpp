// One main for every test executable: a GUI application on the offscreen
// platform (views and the window channel need one), then GoogleTest.
#include <QGuiApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  QtWebEngineQuick::initialize();
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
