#pragma once
// Making the television's 2048-bit RSA key takes seconds under the sanitizers on
// a loaded machine, while a connection's time limits run. Tests that are not
// about the key start with a copy of one key the process made once, at the place
// the app keeps it (in the test's own data folder).
#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"
#include "runner/tv_install_channel.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk::test {

inline void placeSharedTvInstallKey() {
  static const QByteArray pem = [] {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tv/adb_identity.pem"));
    TvInstallNativeService maker(path);
    auto reply = std::make_shared<MethodReply>([](const MethodResult&) {});
    maker.handle(MethodCall{QStringLiteral("getAdbIdentity"), {}}, reply);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  ASSERT_FALSE(pem.isEmpty()) << "no television key was made";
  const QString path = TvInstallNativeService::defaultKeyPath();
  ASSERT_TRUE(AppFolders::makeOwnerOnlyFolder(QFileInfo(path).absolutePath()));
  ASSERT_TRUE(createOwnerOnlyFile(path, pem));
}

}  // namespace lk::test
