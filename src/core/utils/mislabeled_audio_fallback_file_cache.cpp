#include "core/utils/mislabeled_audio_fallback_file_cache.h"

#include "core/network/dio_client.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <deque>

namespace lk {

namespace {

// The last path segment of an address, decoded on its own (an encoded "/"
// stays inside it), or nothing when the address has no path segments.
std::optional<QString> lastPathSegment(const QUrl& url) {
  const QString path = url.path(QUrl::FullyEncoded);
  if (path.isEmpty() || path == QLatin1String("/")) return std::nullopt;
  return QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toUtf8());
}

bool isHttp(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString tooLargeText() { return QStringLiteral("音频文件过大"); }

// A GET through the resource download client (no account headers), stopped
// as soon as more than `maxBytes` arrived.
QCoro::Task<std::optional<QByteArray>> downloadClipBytes(QString url, qint64 maxBytes) {
  RequestOptions options;
  options.responseType = ResponseType::Bytes;
  CancelToken token;
  options.cancelToken = token;
  auto tooLarge = std::make_shared<bool>(false);
  options.onReceiveProgress = [token, tooLarge, maxBytes](qint64 received, qint64 total) mutable {
    if (received <= maxBytes && total <= maxBytes) return;
    *tooLarge = true;
    token.cancel(tooLargeText());
  };
  HttpResponse response;
  try {
    response = co_await DioClient::resourceDio().get(url, options);
  } catch (const HttpException&) {
    if (!*tooLarge) throw;
  }
  if (*tooLarge) throw AudioFallbackError(tooLargeText());
  if (const auto* bytes = std::get_if<QByteArray>(&response.data)) co_return *bytes;
  if (std::holds_alternative<std::monostate>(response.data)) co_return std::nullopt;
  co_return response.bytes();
}

}  // namespace

struct MislabeledAudioFallbackFileCache::State {
  struct Kept {
    QString url;
    QString path;
    qint64 size = 0;
  };

  Downloader downloader;
  TempDirProvider tempDir;
  Limits limits;
  std::map<QString, std::shared_ptr<AudioResolution>> resolutions;
  std::deque<Kept> kept;  // this run's copies, oldest first
  bool sweptEarlierRuns = false;
};

MislabeledAudioFallbackFileCache::MislabeledAudioFallbackFileCache(Downloader downloader, TempDirProvider tempDir,
                                                                   Limits limits)
    : state_(std::make_shared<State>()) {
  state_->limits = limits;
  const qint64 maxCopyBytes = limits.maxCopyBytes;
  state_->downloader = downloader ? std::move(downloader) : Downloader([maxCopyBytes](QString url) {
    return downloadClipBytes(std::move(url), maxCopyBytes);
  });
  state_->tempDir = tempDir ? std::move(tempDir) : TempDirProvider(&AppFolders::tempDir);
}

MislabeledAudioFallbackFileCache::~MislabeledAudioFallbackFileCache() = default;

MislabeledAudioFallbackFileCache& MislabeledAudioFallbackFileCache::instance() {
  static MislabeledAudioFallbackFileCache cache;
  return cache;
}

bool MislabeledAudioFallbackFileCache::shouldPreferLocalFile(const QString& url) {
  const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
  if (!parsed.isValid() || !isHttp(parsed)) return false;
  if (!parsed.path().toLower().contains(QLatin1String("/phonics/"))) return false;
  const std::optional<QString> segment = lastPathSegment(parsed);
  static const QRegularExpression numbered(QStringLiteral(R"(\d+\.mp3$)"));
  return segment && numbered.match(segment->toLower()).hasMatch();
}

quint32 MislabeledAudioFallbackFileCache::fnv1a(const QString& text) {
  quint32 hash = 0x811C9DC5u;
  for (const QChar unit : text) {
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  return hash;
}

QString MislabeledAudioFallbackFileCache::fileNameFor(const QString& url, const QString& extension) {
  const QString trimmed = url.trimmed();
  QString name = lastPathSegment(QUrl(trimmed, QUrl::TolerantMode)).value_or(QStringLiteral("audio"));
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0) name.truncate(dot);
  for (QChar& c : name) {
    const char16_t u = c.unicode();
    const bool allowed = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                         u == u'_' || u == u'-';
    if (!allowed) c = u'_';
  }
  if (name.isEmpty()) name = QStringLiteral("audio");
  return QStringLiteral("%1-%2.%3").arg(name, QStringLiteral("%1").arg(fnv1a(trimmed), 8, 16, QLatin1Char('0')),
                                         extension);
}

std::optional<QString> MislabeledAudioFallbackFileCache::sniffedExtension(const QByteArray& bytes) {
  const auto at = [&bytes](int i) { return static_cast<unsigned char>(bytes.at(i)); };
  if (bytes.size() >= 8 && bytes.mid(4, 4) == "ftyp") return QStringLiteral("m4a");
  if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE") return QStringLiteral("wav");
  if (bytes.size() >= 4 && bytes.startsWith("OggS")) return QStringLiteral("ogg");
  if (bytes.size() >= 4 && bytes.startsWith("fLaC")) return QStringLiteral("flac");
  if (bytes.size() >= 3 && bytes.startsWith("ID3")) return QStringLiteral("mp3");
  if (bytes.size() >= 2 && at(0) == 0xFF && at(1) >= 0xE0) return QStringLiteral("mp3");
  return std::nullopt;
}

QCoro::Task<QString> MislabeledAudioFallbackFileCache::resolve(QString url) {
  const QString key = url.trimmed();
  std::shared_ptr<AudioResolution> resolution;
  if (const auto found = state_->resolutions.find(key); found != state_->resolutions.end()) {
    resolution = found->second;
    // A copy removed meanwhile (by us to make room, or by anyone) is made again.
    if (resolution->done && !resolution->error && !QFileInfo::exists(resolution->path)) {
      state_->resolutions.erase(found);
      resolution.reset();
    }
  }
  if (!resolution) {
    resolution = std::make_shared<AudioResolution>();
    state_->resolutions.emplace(key, resolution);
    run(state_, key, resolution);  // runs on by itself; `resolution` reports its end
  }
  if (!resolution->done) co_await qCoro(resolution.get(), &AudioResolution::finished);
  if (resolution->error) std::rethrow_exception(resolution->error);
  co_return QString(resolution->path);  // a copy: QCoro moves what co_return names
}

QCoro::Task<void> MislabeledAudioFallbackFileCache::run(std::shared_ptr<State> state, QString url,
                                                        std::shared_ptr<AudioResolution> resolution) {
  try {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !isHttp(parsed) || parsed.host().isEmpty())
      throw std::invalid_argument("不是有效的远程音频地址");
    const std::optional<QByteArray> body = co_await state->downloader(url);
    if (!body) throw AudioFallbackError(QStringLiteral("音频下载结果为空"));
    if (body->isEmpty()) throw AudioFallbackError(QStringLiteral("音频文件内容为空"));
    if (body->size() > state->limits.maxCopyBytes) throw AudioFallbackError(tooLargeText());
    const std::optional<QString> extension = sniffedExtension(*body);
    if (!extension) throw AudioFallbackError(QStringLiteral("音频文件格式无法识别"));
    const QString folder = QDir(state->tempDir()).filePath(QStringLiteral("resolved_audio"));
    if (!state->sweptEarlierRuns) {
      // Copies of earlier runs are never asked for again (the map is per run).
      state->sweptEarlierRuns = true;
      for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(QDir(folder).filePath(name));
    }
    const QString path = QDir(folder).filePath(fileNameFor(url, *extension));
    QString writeError;
    if (!writeFileAtomically(path, *body, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &writeError))
      throw AudioFallbackError(QStringLiteral("音频文件写入失败: %1").arg(writeError));
    resolution->path = path;
    keep(*state, url, path, body->size());
  } catch (...) {
    resolution->error = std::current_exception();
    const auto found = state->resolutions.find(url);
    if (found != state->resolutions.end() && found->second == resolution) state->resolutions.erase(found);
  }
  resolution->done = true;
  Q_EMIT resolution->finished();
}

void MislabeledAudioFallbackFileCache::keep(State& state, const QString& url, const QString& path, qint64 size) {
  std::erase_if(state.kept, [&path](const State::Kept& k) { return k.path == path; });
  state.kept.push_back({url, path, size});
  qint64 total = 0;
  for (const State::Kept& k : state.kept) total += k.size;
  // The newest copy always stays: it is about to be played.
  while (total > state.limits.maxTotalBytes && state.kept.size() > 1) {
    const State::Kept oldest = state.kept.front();
    state.kept.pop_front();
    total -= oldest.size;
    QFile::remove(oldest.path);
    const auto found = state.resolutions.find(oldest.url);
    if (found != state.resolutions.end() && found->second->done && found->second->path == oldest.path)
      state.resolutions.erase(found);
  }
}

}  // namespace lk
