#include "platform/media/mpv_controller.h"

#include "platform/log/log_redaction.h"
#include "platform/media/mpv_node.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>

#include <utility>

namespace lk {

Q_LOGGING_CATEGORY(lcMpv, "lk.media.mpv")

namespace {

// Options that keep the engine from reading configuration, running scripts,
// calling external downloaders or reacting to keys. They cannot be overridden.
const MpvController::Options& requiredSafetyOptions() {
  static const MpvController::Options options = {
      {QStringLiteral("config"), QStringLiteral("no")},
      {QStringLiteral("load-scripts"), QStringLiteral("no")},
      {QStringLiteral("ytdl"), QStringLiteral("no")},
      {QStringLiteral("input-default-bindings"), QStringLiteral("no")},
      {QStringLiteral("input-vo-keyboard"), QStringLiteral("no")},
      {QStringLiteral("terminal"), QStringLiteral("no")},
      {QStringLiteral("resume-playback"), QStringLiteral("no")},
      {QStringLiteral("idle"), QStringLiteral("yes")},
  };
  return options;
}

// Built-in scripts and bindings of some libmpv versions only; unknown names are skipped.
const MpvController::Options& optionalSafetyOptions() {
  static const MpvController::Options options = {
      {QStringLiteral("input-builtin-bindings"), QStringLiteral("no")},
      {QStringLiteral("input-media-keys"), QStringLiteral("no")},
      {QStringLiteral("osc"), QStringLiteral("no")},
      {QStringLiteral("load-stats-overlay"), QStringLiteral("no")},
      {QStringLiteral("load-osd-console"), QStringLiteral("no")},
      {QStringLiteral("load-auto-profiles"), QStringLiteral("no")},
  };
  return options;
}

MpvController::EndFileReason endReason(int reason) {
  switch (reason) {
    case MPV_END_FILE_REASON_EOF:
      return MpvController::EndFileReason::Eof;
    case MPV_END_FILE_REASON_QUIT:
      return MpvController::EndFileReason::Quit;
    case MPV_END_FILE_REASON_ERROR:
      return MpvController::EndFileReason::Error;
    case MPV_END_FILE_REASON_REDIRECT:
      return MpvController::EndFileReason::Redirect;
    default:
      return MpvController::EndFileReason::Stop;
  }
}

}  // namespace

MpvController::MpvController(const Options& options, QObject* parent) : QObject(parent), api_(MpvLibrary::api()) {
  handle_ = api_.create();
  if (!handle_) throw MediaEngineError(QStringLiteral("媒体引擎无法创建实例"));

  const auto set = [this](const QString& name, const QString& value) {
    return api_.set_option_string(handle_, name.toUtf8().constData(), value.toUtf8().constData());
  };
  const auto fail = [this](const QString& what) {
    api_.terminate_destroy(handle_);
    handle_ = nullptr;
    throw MediaEngineError(what);
  };
  for (const auto& [name, value] : options) {
    if (const int rc = set(name, value); rc < 0)
      fail(QStringLiteral("媒体引擎选项 %1 无效: %2").arg(name, errorString(rc)));
  }
  const QString audioOutput = qEnvironmentVariable("LK_MPV_AUDIO_OUTPUT");
  if (!audioOutput.isEmpty()) {
    if (const int rc = set(QStringLiteral("ao"), audioOutput); rc < 0)
      fail(QStringLiteral("媒体引擎音频输出 %1 无效: %2").arg(audioOutput, errorString(rc)));
  }
  for (const auto& [name, value] : requiredSafetyOptions()) {
    if (const int rc = set(name, value); rc < 0)
      fail(QStringLiteral("媒体引擎选项 %1 无效: %2").arg(name, errorString(rc)));
  }
  for (const auto& [name, value] : optionalSafetyOptions()) {
    if (const int rc = set(name, value); rc < 0) qCDebug(lcMpv) << "option not supported:" << name;
  }
  if (const int rc = api_.initialize(handle_); rc < 0)
    fail(QStringLiteral("媒体引擎无法启动: %1").arg(errorString(rc)));
  api_.request_log_messages(handle_, "error");
  api_.set_wakeup_callback(handle_, &MpvController::onWakeup, this);
}

MpvController::~MpvController() {
  if (!handle_) return;
  // After this returns mpv never calls onWakeup again (it holds a lock around both).
  api_.set_wakeup_callback(handle_, nullptr, nullptr);
  failPending(MPV_ERROR_UNINITIALIZED);
  api_.terminate_destroy(handle_);
  handle_ = nullptr;
}

void MpvController::destroyInBackground(std::unique_ptr<MpvController> controller) {
  if (!controller) return;
  // Without an application the pool is not waited for at exit: shut down here.
  if (!controller->handle_ || !QCoreApplication::instance()) return;
  const MpvApi* api = &controller->api_;
  mpv_handle* handle = std::exchange(controller->handle_, nullptr);
  api->set_wakeup_callback(handle, nullptr, nullptr);
  controller->failPending(MPV_ERROR_UNINITIALIZED);
  controller.reset();
  // The application waits for the global pool before it goes.
  QThreadPool::globalInstance()->start([api, handle] { api->terminate_destroy(handle); });
}

QString MpvController::errorString(int code) const { return QString::fromUtf8(api_.error_string(code)); }

void MpvController::onWakeup(void* context) {
  auto* self = static_cast<MpvController*>(context);
  if (self->wakeupQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(self, &MpvController::drainEvents, Qt::QueuedConnection);
}

void MpvController::drainEvents() {
  wakeupQueued_ = false;
  QPointer<MpvController> self(this);
  while (self && handle_) {
    const mpv_event* event = api_.wait_event(handle_, 0);
    if (!event || event->event_id == MPV_EVENT_NONE) return;
    if (!handleEvent(*event)) return;
  }
}

bool MpvController::handleEvent(const mpv_event& event) {
  QPointer<MpvController> self(this);
  switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* property = static_cast<const mpv_event_property*>(event.data);
      QVariant value;
      if (property->format == MPV_FORMAT_NODE && property->data)
        value = MpvResultNode::toVariant(*static_cast<const mpv_node*>(property->data));
      Q_EMIT propertyChanged(QString::fromUtf8(property->name), value);
      break;
    }
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_GET_PROPERTY_REPLY: {
      const auto found = pending_.find(event.reply_userdata);
      if (found == pending_.end()) break;
      std::shared_ptr<MpvPendingReply> reply = found->second;
      pending_.erase(found);
      reply->error = event.error;
      if (event.event_id == MPV_EVENT_COMMAND_REPLY && event.data && event.error >= 0)
        reply->result = MpvResultNode::toVariant(static_cast<const mpv_event_command*>(event.data)->result);
      if (event.event_id == MPV_EVENT_GET_PROPERTY_REPLY && event.data && event.error >= 0) {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (property->format == MPV_FORMAT_NODE && property->data)
          reply->result = MpvResultNode::toVariant(*static_cast<const mpv_node*>(property->data));
      }
      Q_EMIT reply->finished();
      break;
    }
    case MPV_EVENT_START_FILE:
      Q_EMIT fileStarted(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id);
      break;
    case MPV_EVENT_FILE_LOADED:
      Q_EMIT fileLoaded();
      break;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      const EndFileReason reason = endReason(end->reason);
      Q_EMIT endFile(end->playlist_entry_id, reason, reason == EndFileReason::Error ? end->error : 0);
      break;
    }
    case MPV_EVENT_SEEK:
      Q_EMIT seeking();
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      Q_EMIT playbackRestarted();
      break;
    case MPV_EVENT_IDLE:
      Q_EMIT idle();
      break;
    case MPV_EVENT_SHUTDOWN:
      Q_EMIT shutdown();
      break;
    case MPV_EVENT_LOG_MESSAGE: {
      const auto* message = static_cast<const mpv_event_log_message*>(event.data);
      qCWarning(lcMpv).noquote() << QString::fromUtf8(message->prefix)
                                 << redactUrlQueries(QString::fromUtf8(message->text).trimmed());
      break;
    }
    default:
      break;
  }
  return !self.isNull();
}

void MpvController::observeProperty(const QString& name) {
  for (const QString& known : observed_)
    if (known == name) return;
  observed_.push_back(name);
  const int rc = api_.observe_property(handle_, quint64(observed_.size()), name.toUtf8().constData(), MPV_FORMAT_NODE);
  if (rc < 0) qCWarning(lcMpv) << "cannot observe" << name << errorString(rc);
}

void MpvController::renewObservations() {
  for (std::size_t i = 0; i < observed_.size(); ++i) {
    const quint64 id = quint64(i + 1);
    api_.unobserve_property(handle_, id);
    const int rc = api_.observe_property(handle_, id, observed_[i].toUtf8().constData(), MPV_FORMAT_NODE);
    if (rc < 0) qCWarning(lcMpv) << "cannot observe" << observed_[i] << errorString(rc);
  }
}

QVariant MpvController::command(const QVariantList& args) {
  MpvNodeBuilder input(args);
  MpvResultNode result(api_);
  if (const int rc = api_.command_node(handle_, input.node(), result.node()); rc < 0)
    throw MpvError(rc, errorString(rc));
  return result.toVariant();
}

QVariant MpvController::commandNamed(const QVariantMap& args) {
  MpvNodeBuilder input{QVariant(args)};
  MpvResultNode result(api_);
  if (const int rc = api_.command_node(handle_, input.node(), result.node()); rc < 0)
    throw MpvError(rc, errorString(rc));
  return result.toVariant();
}

void MpvController::setProperty(const QString& name, const QVariant& value) {
  MpvNodeBuilder input(value);
  if (const int rc = api_.set_property(handle_, name.toUtf8().constData(), MPV_FORMAT_NODE, input.node()); rc < 0)
    throw MpvError(rc, errorString(rc));
}

void MpvController::setPropertyQueued(const QString& name, const QVariant& value) {
  MpvNodeBuilder input(value);
  // Reply 0 is nobody's: handleEvent() finds no pending request for it.
  if (const int rc = api_.set_property_async(handle_, 0, name.toUtf8().constData(), MPV_FORMAT_NODE, input.node());
      rc < 0)
    throw MpvError(rc, errorString(rc));
}

QVariant MpvController::getProperty(const QString& name) const {
  MpvResultNode result(api_);
  if (const int rc = api_.get_property(handle_, name.toUtf8().constData(), MPV_FORMAT_NODE, result.node()); rc < 0)
    throw MpvError(rc, errorString(rc));
  return result.toVariant();
}

std::shared_ptr<MpvPendingReply> MpvController::addPending(quint64* id) {
  *id = nextReplyId_++;
  auto reply = std::make_shared<MpvPendingReply>();
  pending_.emplace(*id, reply);
  return reply;
}

void MpvController::failPending(int code) {
  for (auto& [id, reply] : pending_) {
    reply->error = code;
    // Finished on a later turn, so that no awaiting coroutine runs inside the destructor.
    MpvPendingReply* raw = reply.get();
    QMetaObject::invokeMethod(
        raw, [raw] { Q_EMIT raw->finished(); }, Qt::QueuedConnection);
  }
  pending_.clear();
}

QCoro::Task<QVariant> MpvController::commandAsync(QVariantList args) {
  quint64 id = 0;
  std::shared_ptr<MpvPendingReply> reply = addPending(&id);
  MpvNodeBuilder input(args);
  return awaitReply(id, std::move(reply), api_.command_node_async(handle_, id, input.node()));
}

QCoro::Task<void> MpvController::setPropertyAsync(QString name, QVariant value) {
  quint64 id = 0;
  std::shared_ptr<MpvPendingReply> reply = addPending(&id);
  MpvNodeBuilder input(value);
  co_await awaitReply(id, std::move(reply),
                      api_.set_property_async(handle_, id, name.toUtf8().constData(), MPV_FORMAT_NODE, input.node()));
}

QCoro::Task<QVariant> MpvController::getPropertyAsync(QString name) {
  quint64 id = 0;
  std::shared_ptr<MpvPendingReply> reply = addPending(&id);
  return awaitReply(id, std::move(reply),
                    api_.get_property_async(handle_, id, name.toUtf8().constData(), MPV_FORMAT_NODE));
}

QCoro::Task<QVariant> MpvController::awaitReply(quint64 id, std::shared_ptr<MpvPendingReply> reply, int rc) {
  if (rc < 0) {
    pending_.erase(id);
    throw MpvError(rc, errorString(rc));
  }
  // The library's table outlives the controller, which may be gone when the reply comes.
  const MpvApi& api = api_;
  co_await qCoro(reply.get(), &MpvPendingReply::finished);
  if (reply->error < 0) throw MpvError(reply->error, QString::fromUtf8(api.error_string(reply->error)));
  co_return reply->result;
}

}  // namespace lk
