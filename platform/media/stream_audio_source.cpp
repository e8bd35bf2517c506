#include "platform/media/stream_audio_source.h"

#include "platform/media/mpv_controller.h"

#include <mpv/stream_cb.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace lk {

namespace {

constexpr char kStreamProtocol[] = "lkstream";

struct StreamRegistry {
  std::mutex mutex;
  std::map<quint64, std::weak_ptr<const StreamAudioSource>> sources;
  quint64 nextId = 1;
};

// Process-wide and never destroyed: the engine's threads may still look up
// an address while the program ends.
StreamRegistry& streamRegistry() {
  static auto* registry = new StreamRegistry;
  return *registry;
}

// One open stream: the source and where the engine reads.
struct OpenStream {
  std::shared_ptr<const StreamAudioSource> source;
  qint64 length = 0;
  qint64 position = 0;
};

int64_t streamRead(void* cookie, char* buffer, uint64_t size) {
  auto* stream = static_cast<OpenStream*>(cookie);
  if (stream->position >= stream->length || size == 0) return 0;
  const qint64 end = std::min<qint64>(stream->length, stream->position + qint64(std::min<uint64_t>(size, 1 << 20)));
  try {
    const StreamAudioSourceResponse answer = stream->source->request(stream->position, end);
    if (answer.offset != stream->position || answer.bytes.isEmpty()) return -1;
    const qint64 count = std::min<qint64>(answer.bytes.size(), end - stream->position);
    std::memcpy(buffer, answer.bytes.constData(), size_t(count));
    stream->position += count;
    return count;
  } catch (...) {
    return -1;
  }
}

int64_t streamSeek(void* cookie, int64_t offset) {
  auto* stream = static_cast<OpenStream*>(cookie);
  if (offset < 0 || offset > stream->length) return MPV_ERROR_GENERIC;
  stream->position = offset;
  return offset;
}

int64_t streamSize(void* cookie) { return static_cast<OpenStream*>(cookie)->length; }

void streamClose(void* cookie) { delete static_cast<OpenStream*>(cookie); }

int streamOpen(void*, char* uri, mpv_stream_cb_info* info) {
  const QString address = QString::fromUtf8(uri);
  const QString prefix = QString::fromLatin1(kStreamProtocol) + QStringLiteral("://");
  if (!address.startsWith(prefix)) return MPV_ERROR_LOADING_FAILED;
  bool ok = false;
  const quint64 id = address.mid(prefix.size()).toULongLong(&ok);
  if (!ok) return MPV_ERROR_LOADING_FAILED;
  std::shared_ptr<const StreamAudioSource> source;
  {
    StreamRegistry& registry = streamRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.sources.find(id);
    if (found != registry.sources.end()) source = found->second.lock();
  }
  if (!source) return MPV_ERROR_LOADING_FAILED;
  auto stream = std::make_unique<OpenStream>();
  try {
    stream->length = source->request(0, 0).sourceLength;
  } catch (...) {
    return MPV_ERROR_LOADING_FAILED;
  }
  if (stream->length <= 0) return MPV_ERROR_LOADING_FAILED;
  stream->source = std::move(source);
  info->cookie = stream.release();
  info->read_fn = &streamRead;
  info->seek_fn = &streamSeek;
  info->size_fn = &streamSize;
  info->close_fn = &streamClose;
  info->cancel_fn = nullptr;
  return 0;
}

}  // namespace

bool registerStreamAudioProtocol(MpvController& engine) {
  if (!engine.api().stream_cb_add_ro || !engine.handle()) return false;
  return engine.api().stream_cb_add_ro(engine.handle(), kStreamProtocol, nullptr, &streamOpen) >= 0;
}

QString streamAudioSourceUrl(const std::shared_ptr<const StreamAudioSource>& source) {
  StreamRegistry& registry = streamRegistry();
  std::lock_guard lock(registry.mutex);
  std::erase_if(registry.sources, [](const auto& entry) { return entry.second.expired(); });
  const quint64 id = registry.nextId++;
  registry.sources[id] = source;
  return QString::fromLatin1(kStreamProtocol) + QStringLiteral("://") + QString::number(id);
}

}  // namespace lk
