#pragma once
// One mpv instance: owns the handle, sets it up with scripts, config files,
// external downloaders and key bindings off, and turns mpv's events into Qt
// signals on the thread that created it (mpv works on threads of its own and
// only wakes us up). Players of every kind build on it.
//
// Options are applied in this order: the caller's, then the audio output from
// LK_MPV_AUDIO_OUTPUT when set (tests set "null"; the product never does), then
// the fixed safety options, which nothing can override.
//
// Async operations complete on the controller's thread; when the controller is
// destroyed first they fail with MpvError (code MPV_ERROR_UNINITIALIZED) on a
// later event-loop turn, so a caller's coroutine must check its own object
// still exists before touching it.
#include "platform/media/mpv_library.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace lk {

// An mpv call failed: the mpv error code and its text.
class MpvError : public std::runtime_error {
 public:
  MpvError(int code, const QString& message) : std::runtime_error(message.toStdString()), code_(code) {}
  int code() const { return code_; }
  QString message() const { return QString::fromUtf8(what()); }

 private:
  int code_;
};

class MpvPendingReply;

class MpvController : public QObject {
  Q_OBJECT

 public:
  enum class EndFileReason { Eof, Stop, Quit, Error, Redirect };
  Q_ENUM(EndFileReason)

  using Options = QList<QPair<QString, QString>>;

  // Loads libmpv and starts an instance. Throws MediaEngineError when the
  // library is missing or the instance cannot start.
  explicit MpvController(const Options& options = {}, QObject* parent = nullptr);
  ~MpvController() override;

  // Destroys the controller now and shuts its instance down on a worker
  // thread: mpv joins its threads there, which takes tens to hundreds of
  // milliseconds the UI thread need not wait. As with the destructor, no
  // signal comes after this returns and pending async operations fail. A
  // render context on the instance must be freed first.
  static void destroyInBackground(std::unique_ptr<MpvController> controller);

  // The raw handle, for the render API of video players.
  mpv_handle* handle() const { return handle_; }
  const MpvApi& api() const { return api_; }
  QString errorString(int code) const;

  // Reports every change of the property through propertyChanged (also the
  // value it has now). Observing a name twice is harmless.
  void observeProperty(const QString& name);
  // Observes every observed property afresh, so that each reports its value
  // again (a new user of the instance hears of values that did not change).
  void renewObservations();

  // Synchronous calls (mpv answers them at once for properties; commands that
  // load or seek only queue their work). They throw MpvError. They wait for
  // the engine's core, which may itself wait for this thread to take a video
  // frame (MpvRenderContext): while a file opens, ask asynchronously.
  QVariant command(const QVariantList& args);
  // A command with named arguments: {"name": "loadfile", "url": ..., ...}.
  QVariant commandNamed(const QVariantMap& args);
  void setProperty(const QString& name, const QVariant& value);
  QVariant getProperty(const QString& name) const;

  // Sets a property without waiting for the engine's core, nor for its reply
  // (a refused value is not reported). Throws MpvError only when mpv refuses
  // to queue it.
  void setPropertyQueued(const QString& name, const QVariant& value);

  // Asynchronous forms, completed from mpv's reply events. They throw MpvError.
  QCoro::Task<QVariant> commandAsync(QVariantList args);
  QCoro::Task<void> setPropertyAsync(QString name, QVariant value);
  QCoro::Task<QVariant> getPropertyAsync(QString name);

 Q_SIGNALS:
  void propertyChanged(const QString& name, const QVariant& value);
  void fileStarted(qint64 playlistEntryId);
  void fileLoaded();
  // `error` is an mpv error code (negative) when reason is Error, else 0.
  void endFile(qint64 playlistEntryId, lk::MpvController::EndFileReason reason, int error);
  void seeking();
  void playbackRestarted();
  void idle();
  void shutdown();

 private:
  static void onWakeup(void* context);
  void drainEvents();
  // Returns false when handling the event destroyed this controller.
  bool handleEvent(const mpv_event& event);
  std::shared_ptr<MpvPendingReply> addPending(quint64* id);
  // Waits for the reply of the request that `rc` answered (thrown at once when it failed).
  QCoro::Task<QVariant> awaitReply(quint64 id, std::shared_ptr<MpvPendingReply> reply, int rc);
  void failPending(int code);

  const MpvApi& api_;
  mpv_handle* handle_ = nullptr;
  std::atomic<bool> wakeupQueued_{false};
  std::vector<QString> observed_;
  std::map<quint64, std::shared_ptr<MpvPendingReply>> pending_;
  quint64 nextReplyId_ = 1;
};

// One outstanding asynchronous request (internal).
class MpvPendingReply : public QObject {
  Q_OBJECT

 public:
  int error = 0;
  QVariant result;

 Q_SIGNALS:
  void finished();
};

}  // namespace lk
