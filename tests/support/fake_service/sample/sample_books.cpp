#include "tests/support/fake_service/sample/sample_books.h"

#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/sample_cover.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace lk::test {

namespace {

using Json = SampleBooks::Json;

constexpr int kSampleRate = 22050;
constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 768;
constexpr int kGapMs = 250;

struct Sentence {
  QString text;
  QString translation;  // empty: none
};

struct SamplePage {
  std::vector<Sentence> sentences;
};

struct SampleBook {
  qint64 id = 0;
  QString title;
  bool chinese = false;
  std::vector<SamplePage> pages;
};

const BookshelfCatalogue& sampleBooksCatalogue() {
  static const BookshelfCatalogue catalogue;
  return catalogue;
}

std::vector<SamplePage> kiteStory() {
  const char* lines[][4] = {
      {"This is Sam.", "这是山姆。", "Sam has a red kite.", "山姆有一只红风筝。"},
      {"Sam goes to the park.", "山姆去公园。", nullptr, nullptr},
      {"The sun is up.", "太阳升起来了。", "The sky is blue.", "天空是蓝色的。"},
      {"Sam runs and runs.", "山姆跑呀跑。", nullptr, nullptr},
      {"Up goes the kite!", "风筝飞起来了！", nullptr, nullptr},
      {"The kite is high in the sky.", "风筝高高地飞在天上。", nullptr, nullptr},
      {"A bird sees the kite.", "一只小鸟看见了风筝。", nullptr, nullptr},
      {"\"Hello, kite!\" says the bird.", "“你好，风筝！”小鸟说。", nullptr, nullptr},
      {"The wind is strong.", "风很大。", nullptr, nullptr},
      {"Oh no!", "哎呀！", "The kite is in a tree.", "风筝挂在树上了。"},
      {"Sam is sad.", "山姆很难过。", nullptr, nullptr},
      {"Mia comes to help.", "米娅来帮忙。", nullptr, nullptr},
      {"Mia is tall.", "米娅个子高。", "She can reach the kite.", "她够得着风筝。"},
      {"\"Here is your kite, Sam.\"", "“山姆，这是你的风筝。”", nullptr, nullptr},
      {"\"Thank you, Mia!\"", "“谢谢你，米娅！”", nullptr, nullptr},
      {"Sam and Mia run together.", "山姆和米娅一起跑。", nullptr, nullptr},
      {"Up, up goes the red kite.", "红风筝越飞越高。", nullptr, nullptr},
      {"The bird flies with the kite.", "小鸟和风筝一起飞。", nullptr, nullptr},
      {"It is time to go home.", "该回家了。", nullptr, nullptr},
      {"What a good day!", "多么美好的一天！", "The End.", "故事结束。"},
  };
  std::vector<SamplePage> pages;
  for (const auto& line : lines) {
    SamplePage page;
    page.sentences.push_back({QString::fromUtf8(line[0]), QString::fromUtf8(line[1])});
    if (line[2]) page.sentences.push_back({QString::fromUtf8(line[2]), QString::fromUtf8(line[3])});
    pages.push_back(std::move(page));
  }
  return pages;
}

std::vector<SamplePage> shortStory(const QString& title, qint64 id) {
  std::vector<SamplePage> pages;
  pages.push_back({{{title + QLatin1Char('.'), {}}, {QStringLiteral("Let us read together."), QStringLiteral("我们一起读吧。")}}});
  pages.push_back({{{QStringLiteral("Look at the picture."), QStringLiteral("看看这幅图。")}}});
  pages.push_back({{{QStringLiteral("What can you see?"), QStringLiteral("你看到了什么？")}}});
  if (id % 3 != 0) pages.push_back({{{QStringLiteral("I can see a friend."), QStringLiteral("我看到了一个朋友。")}}});
  if (id % 3 == 2) pages.push_back({{{QStringLiteral("We play all day."), QStringLiteral("我们玩了一整天。")}}});
  pages.push_back({{{QStringLiteral("The End."), QStringLiteral("故事结束。")}}});
  return pages;
}

std::vector<SamplePage> chineseStory(const QString& title) {
  return {{{{title + QStringLiteral("。"), {}}}},
          {{{QStringLiteral("小鸟在唱歌。"), {}}}},
          {{{QStringLiteral("我们一起去玩。"), {}}, {QStringLiteral("真开心！"), {}}}},
          {{{QStringLiteral("故事讲完了。"), {}}}}};
}

std::optional<SampleBook> sampleBook(qint64 id) {
  const auto* resource = sampleBooksCatalogue().find(BookshelfCatalogue::key(QStringLiteral("picture_book"), id));
  if (!resource) return std::nullopt;
  SampleBook book;
  book.id = id;
  book.title = resource->title;
  // Chinese books are 1101..1499; Level D (1501..) and Level A's second volume (1901..) are English.
  book.chinese = id >= 1101 && id <= 1499;
  if (id == SampleBooks::kLongBookId) book.pages = kiteStory();
  else if (id == SampleBooks::kVideoBookId) book.pages = {};
  else if (book.chinese) book.pages = chineseStory(book.title);
  else book.pages = shortStory(book.title, id);
  return book;
}

struct AlbumRange {
  qint64 album;
  qint64 first;
  qint64 last;
};

std::optional<AlbumRange> albumOf(qint64 id) {
  static const AlbumRange ranges[] = {{201, 1001, 1006}, {202, 1007, 1012}, {203, 1013, 1018},
                                      {204, 1019, 1021}, {205, 1022, 1024}, {206, 1101, 1104}};
  for (const auto& r : ranges)
    if (id >= r.first && id <= r.last) return r;
  return std::nullopt;
}

// ---- sound ----

QByteArray wavFile(const QByteArray& pcm) {
  QByteArray out(44, '\0');
  auto put32 = [&out](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
  auto put16 = [&out](int at, quint16 v) { qToLittleEndian(v, out.data() + at); };
  out.replace(0, 4, "RIFF");
  put32(4, static_cast<quint32>(36 + pcm.size()));
  out.replace(8, 8, "WAVEfmt ");
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, kSampleRate);
  put32(28, kSampleRate * 2);
  put16(32, 2);
  put16(34, 16);
  out.replace(36, 4, "data");
  put32(40, static_cast<quint32>(pcm.size()));
  return out + pcm;
}

QByteArray silence(int ms) { return QByteArray(kSampleRate * ms / 1000 * 2, '\0'); }

QByteArray tone(const QString& text) {
  const int ms = 400 + 55 * static_cast<int>(text.size());
  const int samples = kSampleRate * ms / 1000;
  QByteArray pcm(samples * 2, '\0');
  for (int i = 0; i < samples; ++i) {
    const double envelope = std::min(1.0, std::min(i, samples - i) / 800.0);
    const auto v = static_cast<qint16>(6000 * envelope * std::sin(2 * M_PI * 330 * i / kSampleRate));
    qToLittleEndian(v, pcm.data() + 2 * i);
  }
  return pcm;
}

std::atomic<bool> sampleBooksSpeak{false};

// The PCM of `text` spoken (22050 Hz mono 16-bit), or a tone of similar
// length when speech is off or espeak-ng is not installed.
QByteArray speech(const QString& text, bool chinese) {
  static QMutex mutex;
  static std::map<QString, QByteArray> spoken;
  const QMutexLocker lock(&mutex);
  const QString key = (chinese ? QStringLiteral("zh:") : QStringLiteral("en:")) + text;
  if (auto found = spoken.find(key); found != spoken.end()) return found->second;

  QByteArray pcm;
  const QString program =
      sampleBooksSpeak ? QStandardPaths::findExecutable(QStringLiteral("espeak-ng")) : QString();
  QTemporaryDir dir;
  if (!program.isEmpty() && dir.isValid()) {
    const QString out = dir.filePath(QStringLiteral("s.wav"));
    QProcess process;
    process.start(program, {QStringLiteral("-v"), chinese ? QStringLiteral("cmn") : QStringLiteral("en-us"),
                            QStringLiteral("-s"), QStringLiteral("140"), QStringLiteral("-w"), out, text});
    if (process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
      QFile file(out);
      if (file.open(QIODevice::ReadOnly)) {
        const QByteArray wav = file.readAll();
        const qsizetype data = wav.indexOf("data");
        if (wav.startsWith("RIFF") && data >= 0 && data + 8 <= wav.size()) pcm = wav.mid(data + 8);
      }
    }
  }
  if (pcm.isEmpty()) pcm = tone(text);
  if (pcm.size() % 2) pcm.chop(1);
  spoken[key] = pcm;
  return pcm;
}

double seconds(qsizetype pcmBytes) { return std::round(pcmBytes / 2.0 / kSampleRate * 1000) / 1000; }

// The whole book's narration, page after page, and per page the (start, end)
// of each sentence on it: the one timeline of the book that chapters and tap
// areas give their times on. Each chapter's own clip is its sentence alone.
QByteArray bookNarration(const SampleBook& book, std::vector<std::vector<std::pair<double, double>>>* times) {
  QByteArray pcm;
  for (const SamplePage& page : book.pages) {
    std::vector<std::pair<double, double>> pageTimes;
    for (const Sentence& sentence : page.sentences) {
      if (!pcm.isEmpty()) pcm += silence(kGapMs);
      const double start = seconds(pcm.size());
      pcm += speech(sentence.text, book.chinese);
      pageTimes.push_back({start, seconds(pcm.size())});
    }
    if (times) times->push_back(std::move(pageTimes));
  }
  return pcm;
}

// ---- pictures ----

QColor bookColor(qint64 id, int page) {
  return QColor::fromHsv(static_cast<int>((id * 47 + page * 11) % 360), 70, 245);
}

QByteArray pagePicture(const SampleBook& book, int index) {
  QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
  image.fill(bookColor(book.id, index));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A small scene: sun, hills and, in the kite story, the kite.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 206, 84));
  p.drawEllipse(QPointF(820 - index * 12, 130), 70, 70);
  p.setBrush(QColor(120, 190, 110));
  p.drawEllipse(QPointF(250, 600), 420, 200);
  p.setBrush(QColor(90, 165, 95));
  p.drawEllipse(QPointF(800, 640), 460, 220);
  if (book.id == SampleBooks::kLongBookId) {
    const QPointF c(300 + index * 22, 300 - 8 * std::sin(index));
    QPainterPath kite;
    kite.moveTo(c + QPointF(0, -60));
    kite.lineTo(c + QPointF(42, 0));
    kite.lineTo(c + QPointF(0, 80));
    kite.lineTo(c + QPointF(-42, 0));
    kite.closeSubpath();
    p.setBrush(QColor(220, 50, 60));
    p.drawPath(kite);
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawLine(c + QPointF(0, 80), QPointF(200, 560));
  }
  // The text box, one line per sentence (the tap areas cover these lines).
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 225));
  p.drawRoundedRect(QRectF(40, 540, kPageWidth - 80, 200), 24, 24);
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(38);
  p.setFont(font);
  p.setPen(QColor(40, 40, 40));
  const auto& sentences = book.pages[static_cast<std::size_t>(index)].sentences;
  for (std::size_t i = 0; i < sentences.size(); ++i)
    p.drawText(QRectF(70, 560 + 80 * i, kPageWidth - 140, 70), Qt::AlignVCenter | Qt::AlignLeft, sentences[i].text);
  font.setPixelSize(24);
  p.setFont(font);
  p.drawText(QRectF(0, 20, kPageWidth - 30, 40), Qt::AlignRight, QString::number(index + 1));
  p.end();
  return SampleCover::encode(image);
}

std::optional<QByteArray> sampleVideo() {
  static QMutex mutex;
  static std::optional<QByteArray> made;
  static bool tried = false;
  const QMutexLocker lock(&mutex);
  if (tried) return made;
  tried = true;
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  QTemporaryDir dir;
  if (ffmpeg.isEmpty() || !dir.isValid()) return made;
  const QString out = dir.filePath(QStringLiteral("v.mp4"));
  QProcess process;
  process.start(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc2=size=640x360:rate=25"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=330"), QStringLiteral("-t"), QStringLiteral("6"),
                         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-shortest"), out});
  if (process.waitForFinished(60000) && process.exitCode() == 0) {
    QFile file(out);
    if (file.open(QIODevice::ReadOnly)) made = file.readAll();
  }
  return made;
}

QByteArray cached(const QString& key, const std::function<QByteArray()>& make) {
  static QMutex mutex;
  static std::map<QString, QByteArray> files;
  {
    const QMutexLocker lock(&mutex);
    if (auto found = files.find(key); found != files.end()) return found->second;
  }
  QByteArray bytes = make();
  const QMutexLocker lock(&mutex);
  files[key] = bytes;
  return bytes;
}

}  // namespace

void SampleBooks::setSpeechSynthesis(bool on) { sampleBooksSpeak = on; }

std::optional<Json> SampleBooks::bookDetail(qint64 bookId, const QString& assetBase) {
  const auto book = sampleBook(bookId);
  if (!book) return std::nullopt;
  const QString base = assetBase + QStringLiteral("/sample/books/%1/").arg(bookId);
  const auto url = [&base](const QString& name) { return (base + name).toStdString(); };
  const auto album = albumOf(bookId);

  Json info = Json::object();
  info["id"] = bookId;
  info["albumId"] = album ? Json(album->album) : Json(nullptr);
  info["groupId"] = nullptr;
  info["title"] = book->title.toStdString();
  info["cover"] = url(QStringLiteral("cover.png"));
  info["resourceType"] = "picture_book";
  info["audioUrl"] = book->pages.empty() ? Json(nullptr) : Json(url(QStringLiteral("book.wav")));
  info["videoUrl"] = bookId == kVideoBookId ? Json(url(QStringLiteral("video.mp4"))) : Json(nullptr);
  info["preBookId"] = album && bookId > album->first ? bookId - 1 : 0;
  info["nextBookId"] = album && bookId < album->last ? bookId + 1 : 0;

  std::vector<std::vector<std::pair<double, double>>> bookTimes;
  bookNarration(*book, &bookTimes);
  Json pages = Json::array();
  Json areas = Json::array();
  for (std::size_t i = 0; i < book->pages.size(); ++i) {
    const SamplePage& page = book->pages[i];
    const std::vector<std::pair<double, double>>& times = bookTimes[i];
    QStringList texts;
    QStringList translations;
    Json chapters = Json::array();
    Json items = Json::array();
    for (std::size_t c = 0; c < page.sentences.size(); ++c) {
      const Sentence& s = page.sentences[c];
      texts << s.text;
      if (!s.translation.isEmpty()) translations << s.translation;
      chapters.push_back({{"id", bookId * 1000 + static_cast<qint64>(i) * 10 + static_cast<qint64>(c)},
                          {"startTime", times[c].first},
                          {"endTime", times[c].second},
                          {"text", s.text.toStdString()},
                          {"translation", s.translation.isEmpty() ? Json(nullptr) : Json(s.translation.toStdString())},
                          {"audioUrl", url(QStringLiteral("page_%1_%2.wav").arg(i + 1).arg(c + 1))}});
      items.push_back({{"index", static_cast<qint64>(c)},
                       // Fractions of the picture: the sentence's line of the text box.
                       {"rect", {{"x", 60.0 / kPageWidth}, {"y", (555.0 + 80.0 * static_cast<double>(c)) / kPageHeight},
                                 {"width", static_cast<double>(kPageWidth - 120) / kPageWidth},
                                 {"height", 80.0 / kPageHeight}}},
                       {"orgText", s.text.toStdString()},
                       {"transText", s.translation.isEmpty() ? Json(nullptr) : Json(s.translation.toStdString())},
                       {"showText", true},
                       {"start", times[c].first},
                       {"end", times[c].second}});
    }
    const QString separator = book->chinese ? QString() : QStringLiteral(" ");
    pages.push_back({{"id", bookId * 100 + static_cast<qint64>(i) + 1},
                     {"index", static_cast<qint64>(i) + 1},
                     {"imageUrl", url(QStringLiteral("page_%1.png").arg(i + 1))},
                     {"text", texts.join(separator).toStdString()},
                     {"translation", translations.isEmpty() ? Json(nullptr) : Json(translations.join(QString()).toStdString())},
                     {"audioUrl", nullptr},
                     {"chapterDetails", chapters}});
    areas.push_back({{"pageIndex", static_cast<qint64>(i)}, {"showPointReadIndex", true}, {"items", items}});
  }
  return Json{{"book", info},
              {"pages", pages},
              {"pointerAreas", areas},
              {"readingRecord", {{"readCount", 0}, {"readTime", 0}, {"lastScore", nullptr}}}};
}

std::optional<SampleBooks::File> SampleBooks::file(qint64 bookId, const QString& name) {
  const auto book = sampleBook(bookId);
  if (!book) return std::nullopt;
  const QString key = QString::number(bookId) + QLatin1Char('/') + name;
  if (name == QLatin1String("cover.png")) {
    return File{SampleCover::png(QStringLiteral("picture_book_%1").arg(bookId), book->title, QSize(480, 640)),
                QStringLiteral("image/png")};
  }
  if (name == QLatin1String("book.wav")) {
    if (book->pages.empty()) return std::nullopt;
    return File{cached(key, [&] { return wavFile(bookNarration(*book, nullptr)); }), QStringLiteral("audio/wav")};
  }
  if (name == QLatin1String("video.mp4")) {
    if (bookId != kVideoBookId) return std::nullopt;
    const auto video = sampleVideo();
    if (!video) return std::nullopt;
    return File{*video, QStringLiteral("video/mp4")};
  }
  // page_<n>.png, page_<n>_<c>.wav
  static const QRegularExpression kPageFile(QStringLiteral("^page_(\\d+)(?:\\.png|_(\\d+)\\.wav)$"));
  const auto match = kPageFile.match(name);
  if (!match.hasMatch()) return std::nullopt;
  const int page = match.captured(1).toInt() - 1;
  if (page < 0 || page >= static_cast<int>(book->pages.size())) return std::nullopt;
  const SamplePage& samplePage = book->pages[static_cast<std::size_t>(page)];
  if (match.captured(2).isEmpty())
    return File{cached(key, [&] { return pagePicture(*book, page); }), QStringLiteral("image/png")};
  const int chapter = match.captured(2).toInt() - 1;
  if (chapter < 0 || chapter >= static_cast<int>(samplePage.sentences.size())) return std::nullopt;
  return File{cached(key, [&] { return wavFile(speech(samplePage.sentences[static_cast<std::size_t>(chapter)].text, book->chinese)); }),
              QStringLiteral("audio/wav")};
}

}  // namespace lk::test
