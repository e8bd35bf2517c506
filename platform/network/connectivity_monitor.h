#pragma once
// The device's connectivity as a list of kinds, read from QNetworkInformation.
//
// No guessing "offline": when no QNetworkInformation back end can be loaded,
// or the back end cannot tell (reachability Unknown), the monitor reports
// [Other], i.e. "some connection, kind unknown", so callers go on and let the
// request itself fail. [None] is reported only when the back end says the
// device is disconnected.
//
// Tests make a monitor with Source::Testing and drive it with
// setConnectivityForTesting(); ConnectivityMonitor::setShared() installs it
// for code that uses shared().
#include <QCoroTask>
#include <QList>
#include <QNetworkInformation>
#include <QObject>

namespace lk {

enum class ConnectivityKind { Wifi, Ethernet, Mobile, None, Other };
using ConnectivityKinds = QList<ConnectivityKind>;

class ConnectivityMonitor : public QObject {
  Q_OBJECT

 public:
  enum class Source { System, Testing };

  explicit ConnectivityMonitor(Source source = Source::System, QObject* parent = nullptr);
  ~ConnectivityMonitor() override;

  // The current connectivity; never empty. A System monitor loads the
  // platform back end with its first read (it brings some 2 MiB of libraries)
  // and follows it from then on.
  QCoro::Task<ConnectivityKinds> checkConnectivity();
  // The last value read or reported (before the first read: [Other]).
  ConnectivityKinds current() const { return current_; }
  bool hasBackend() const { return backend_ != nullptr; }

  // Replaces the reported connectivity (emits connectivityChanged when it
  // differs); from then on the monitor ignores the back end.
  void setConnectivityForTesting(ConnectivityKinds kinds);

  static ConnectivityKinds kindsFor(QNetworkInformation::Reachability reachability,
                                    QNetworkInformation::TransportMedium medium);

  // The monitor of the app; the caller keeps ownership of a replacement and
  // calls setShared(nullptr) before destroying it.
  static ConnectivityMonitor& shared();
  static void setShared(ConnectivityMonitor* monitor);

 signals:
  void connectivityChanged(const lk::ConnectivityKinds& kinds);

 private:
  void ensureBackend();
  void readBackend();
  void report(ConnectivityKinds kinds);

  Source source_;
  bool backendTried_ = false;
  bool driven_ = false;
  QNetworkInformation* backend_ = nullptr;
  ConnectivityKinds current_{ConnectivityKind::Other};
};

}  // namespace lk
