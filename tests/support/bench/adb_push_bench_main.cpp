// tavikora_adb_push_bench: a 50 MB file pushed to the fake television over
// loopback, beside the same bytes copied over a plain loopback TCP connection
// in the same run; prints both throughputs, their ratio and how much the
// process's resident memory grew during the push. Used by scripts/bench.
//
// Two more modes put the television and the app's client in separate
// processes, for a push over a link with a round trip beside the platform's
// own client:
//   --serve ADDRESS PORT_FILE  the fake television on ADDRESS (a free port,
//       written to PORT_FILE) until killed; prints "received PATH SHA256" for
//       every file its file service completes.
//   --push HOST PORT FILE      connects and pushes FILE; prints
//       "app push seconds: S" (the push alone, the connection already made).
#include "packages/lk_tv_install/src/adb_client/adb_client.h"
#include "tests/support/adb_test_network.h"
#include "tests/support/fake_adb_device.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint64 kPushBenchBytes = 50ll * 1024 * 1024;

qint64 pushBenchResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

// Seconds to send `bytes` over one plain loopback TCP connection.
double plainLoopbackSeconds(const QString& address, const QByteArray& block, qint64 bytes) {
  QTcpServer server;
  server.listen(QHostAddress(address), 0);
  QTcpSocket client;
  QTcpSocket* peer = nullptr;
  qint64 received = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    peer = server.nextPendingConnection();
    QObject::connect(peer, &QIODevice::readyRead, [&] { received += peer->readAll().size(); });
  });
  client.connectToHost(address, server.serverPort());
  lk::test::spinUntil([&] { return client.state() == QAbstractSocket::ConnectedState && peer; });
  QElapsedTimer timer;
  timer.start();
  qint64 written = 0;
  while (received < bytes) {
    if (written < bytes && client.bytesToWrite() < 4 * block.size()) {
      client.write(block.left(std::min<qint64>(block.size(), bytes - written)));
      written += std::min<qint64>(block.size(), bytes - written);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return double(timer.nsecsElapsed()) / 1e9;
}

constexpr char kPushBenchRemote[] = "/data/local/tmp/lk_tv_bench.apk";

// A television as a platform client meets one: no key prompt, and only a
// digest of each file kept.
lk::test::FakeAdbDeviceOptions pushBenchDeviceOptions() {
  lk::test::FakeAdbDeviceOptions options;
  options.version = lk::kAdbVersionSkipChecksum;
  options.maxPayload = lk::kAdbLargestPayload;
  options.requireAuth = false;
  options.keepFileContents = false;  // the device keeps a digest, not 50 MB beside the client
  options.keepLog = false;
  return options;
}

int serveTelevision(const QString& address, const QString& portFile) {
  lk::test::FakeAdbDeviceOptions options = pushBenchDeviceOptions();
  options.fileReceived = [](const QString& path, const QByteArray& sha256) {
    std::printf("received %s %s\n", qPrintable(path), sha256.toHex().constData());
    std::fflush(stdout);
  };
  lk::test::FakeAdbDevice device(options);
  if (!device.listen(address)) {
    std::fprintf(stderr, "adb push bench: cannot listen on %s\n", qPrintable(address));
    return 1;
  }
  QFile file(portFile + QStringLiteral(".part"));
  if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(device.endpoint().port) + "\n") < 0) return 1;
  file.close();
  QFile::remove(portFile);
  if (!file.rename(portFile)) return 1;
  return QCoreApplication::exec();
}

int pushOnce(const QString& host, int port, const QString& local) {
  lk::MethodChannelRegistry registry;
  auto identity = std::make_shared<lk::NativeAdbIdentity>(&registry);
  try {
    auto session = lk::test::await(lk::AdbClient().connect(lk::AdbEndpoint{host, port}, std::nullopt, identity, {}), 10000);
    QElapsedTimer timer;
    timer.start();
    lk::test::await(session->pushFile(local, QString::fromLatin1(kPushBenchRemote), {}, std::nullopt), 600000);
    std::printf("app push seconds: %.6f\n", double(timer.nsecsElapsed()) / 1e9);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "adb push bench: the push failed: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 4 && arguments[1] == QLatin1String("--serve")) return serveTelevision(arguments[2], arguments[3]);
  if (arguments.size() == 5 && arguments[1] == QLatin1String("--push"))
    return pushOnce(arguments[2], arguments[3].toInt(), arguments[4]);
  if (arguments.size() != 1) {
    std::fprintf(stderr, "usage: %s [--serve ADDRESS PORT_FILE | --push HOST PORT FILE]\n", argv[0]);
    return 2;
  }
  QTemporaryDir work;
  const QString local = work.path() + QStringLiteral("/package.apk");
  QByteArray block(1024 * 1024, Qt::Uninitialized);
  for (char& byte : block) byte = char(QRandomGenerator::global()->bounded(256));
  QCryptographicHash expected(QCryptographicHash::Sha256);
  {
    QFile file(local);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    for (qint64 i = 0; i < kPushBenchBytes / block.size(); ++i) {
      file.write(block);
      expected.addData(block);
    }
  }

  lk::test::AdbTestNetwork network;
  lk::test::FakeAdbDevice device(pushBenchDeviceOptions());
  if (!device.listen(network.address(2))) return 1;
  lk::MethodChannelRegistry registry;
  auto identity = std::make_shared<lk::NativeAdbIdentity>(&registry);
  auto session = lk::test::await(lk::AdbClient().connect(device.endpoint(), std::nullopt, identity, {}), 10000);

  const qint64 before = pushBenchResidentKb();
  qint64 peak = before;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, pushBenchResidentKb()); });
  sampler.start(20);
  const QString remote = QString::fromLatin1(kPushBenchRemote);
  QElapsedTimer timer;
  timer.start();
  lk::test::await(session->pushFile(local, remote, {}, std::nullopt), 600000);
  const double pushSeconds = double(timer.nsecsElapsed()) / 1e9;
  sampler.stop();
  peak = std::max(peak, pushBenchResidentKb());
  if (device.fileSha256(remote) != expected.result()) {
    std::fprintf(stderr, "adb push bench: the television's copy differs from the file\n");
    return 1;
  }

  const double plainSeconds = plainLoopbackSeconds(network.address(3), block, kPushBenchBytes);
  const double megabytes = double(kPushBenchBytes) / (1024.0 * 1024.0);
  const double pushRate = megabytes / pushSeconds;
  const double plainRate = megabytes / plainSeconds;
  std::printf("adb push of 50 MB: %.1f MB/s; plain loopback TCP: %.1f MB/s; ratio %.3f\n", pushRate, plainRate,
              pushRate / plainRate);
  std::printf("adb push memory growth: %.1f MB\n", double(peak - before) / 1024.0);
  return 0;
}
