#pragma once
// Local copies of clips whose file is not what its name says (an ".mp3" that
// holds another format): the bytes are downloaded once per address and per
// process, and stored in "resolved_audio" inside the app's temporary folder
// under a name whose extension comes from the file's first bytes.
//
// A local file is trusted by the media engine, so a copy is kept only when
// its first bytes show a known audio format (never on the address's word: a
// playlist saved as ".mp3" would name other files), only up to a size, and
// the folder holds only this run's copies, up to a total size: the oldest
// copies make room for new ones (and are downloaded again when asked for),
// and copies of earlier runs go when the first copy of a run is written.
#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lk {

// A copy could not be made: "音频下载结果为空", "音频文件内容为空",
// "音频文件格式无法识别" (the bytes show no known audio format), "音频文件过大",
// or the file could not be written. Transport errors of the download pass unchanged, and
// an address that is not http(s) fails with std::invalid_argument
// ("不是有效的远程音频地址").
class AudioFallbackError : public std::runtime_error {
 public:
  explicit AudioFallbackError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

class AudioResolution;

// How much the copies may take.
struct AudioFallbackLimits {
  qint64 maxCopyBytes = 8 * 1024 * 1024;    // one clip
  qint64 maxTotalBytes = 64 * 1024 * 1024;  // every copy of the folder
};

class MislabeledAudioFallbackFileCache {
 public:
  // The body of a GET of the address; nothing when the reply had no body.
  using Downloader = std::function<QCoro::Task<std::optional<QByteArray>>(QString url)>;
  using TempDirProvider = std::function<QString()>;

  using Limits = AudioFallbackLimits;

  // Defaults: DioClient's resource download client (which stops a download
  // at the copy limit) and AppFolders::tempDir().
  explicit MislabeledAudioFallbackFileCache(Downloader downloader = {}, TempDirProvider tempDir = {},
                                            Limits limits = {});
  ~MislabeledAudioFallbackFileCache();

  // The cache of the process, created with the defaults at first use.
  static MislabeledAudioFallbackFileCache& instance();

  // True for http(s) addresses under a "/phonics/" folder whose last segment
  // ends in digits and ".mp3": those clips are played from a copy first.
  static bool shouldPreferLocalFile(const QString& url);

  // The local copy of the clip. Concurrent and repeated calls for one address
  // share one download; a failed one, or one whose copy has gone, is
  // forgotten so that the next call tries again.
  QCoro::Task<QString> resolve(QString url);

  // "<name>-<fnv1a hex>.<extension>" for the address (see the .cpp).
  static QString fileNameFor(const QString& url, const QString& extension);
  // The extension of the audio format the first bytes show; nothing when they
  // show none of the known ones.
  static std::optional<QString> sniffedExtension(const QByteArray& bytes);
  // 32-bit FNV-1a over the UTF-16 code units of `text`.
  static quint32 fnv1a(const QString& text);

 private:
  struct State;
  static QCoro::Task<void> run(std::shared_ptr<State> state, QString url, std::shared_ptr<AudioResolution> resolution);
  static void keep(State& state, const QString& url, const QString& path, qint64 size);

  std::shared_ptr<State> state_;
};

// One pending or finished resolution (internal).
class AudioResolution : public QObject {
  Q_OBJECT

 public:
  bool done = false;
  QString path;
  std::exception_ptr error;

 Q_SIGNALS:
  void finished();
};

}  // namespace lk
