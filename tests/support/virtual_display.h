#pragma once
// Runs test cases of this executable again in a child process on a fresh Xvfb
// display, where Qt Quick has (Mesa's software) OpenGL on the basic render
// loop and the video player draws through libmpv's render API. Fails, never
// skips, when Xvfb or the child cannot run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <iostream>

namespace lk::test {

// `filter` is the child's --gtest_filter; `childVariable` is set to 1 in the
// child so that the case knows it runs there. Lines of the child's output that
// start with `echoPrefix` are echoed (screenshots it saved, for instance).
inline void runOnVirtualDisplay(const QString& filter, const char* childVariable, int timeoutMs,
                                const QString& echoPrefix = QString()) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is missing (scripts/install-deps)";
  QProcess server;
  server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
  // It prints the display's number once it serves; on a loaded machine that has taken over 15 s.
  ASSERT_TRUE(server.waitForStarted(30000) && server.waitForReadyRead(60000))
      << "Xvfb did not start: " << server.readAllStandardError().toStdString();
  const QString display = QString::fromLatin1(server.readAllStandardOutput()).trimmed();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", ":" + display);
  env.insert("QSG_RENDER_LOOP", "basic");
  env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
  env.insert("LK_MPV_VIDEO_OUTPUT", "libmpv");
  env.insert(QString::fromLatin1(childVariable), "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
  const bool finished = child.waitForFinished(timeoutMs);
  const QString output = QString::fromUtf8(child.readAll());
  if (!echoPrefix.isEmpty())
    for (const QString& line : output.split('\n'))
      if (line.startsWith(echoPrefix)) std::cout << line.toStdString() << std::endl;
  EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  if (!finished) {
    child.kill();
    child.waitForFinished(5000);
  }
  server.terminate();
  server.waitForFinished(5000);
}

}  // namespace lk::test
