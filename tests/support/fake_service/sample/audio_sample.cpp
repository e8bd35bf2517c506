#include "tests/support/fake_service/sample/audio_sample.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace lk::test {

namespace {

const QString kSampleSong = QStringLiteral("song");
constexpr qint64 kSongWithoutLyrics = 4009;
constexpr qint64 kSongWithTagsOnly = 4007;

const std::map<qint64, QStringList>& sampleSongLyrics() {
  static const std::map<qint64, QStringList> lyrics = {
      {4001, {"Twinkle, twinkle, little star", "Shining bright up where you are", "Up above the hills so high",
              "Like a lantern in the sky", "Twinkle, twinkle, little star", "Shining bright up where you are"}},
      {4002, {"Row, row, row your boat", "Gently down the stream", "Merrily, merrily, merrily, merrily",
              "Life is but a dream", "Row, row, row your boat", "Gently to the shore", "Merrily, merrily, merrily, merrily",
              "Let us row some more"}},
      {4003, {"The old farmer had a farm", "E-I-E-I-O", "And on that farm he had a cow", "E-I-E-I-O",
              "With a moo moo here", "And a moo moo there", "Here a moo, there a moo", "Everywhere a moo moo"}},
      {4004, {"The wheels go round and round", "Round and round, round and round", "The wheels go round and round",
              "All through the town", "The wipers go swish, swish, swish", "Swish, swish, swish, all through the town"}},
      {4005, {QStringLiteral("小兔子，闭上眼"), QStringLiteral("月亮弯弯挂天边"), QStringLiteral("梦里跳过小河边"),
              QStringLiteral("胡萝卜呀甜又甜"), QStringLiteral("星星眨眼说晚安"), QStringLiteral("明天早上再见面")}},
      {4006, {QStringLiteral("月亮船，弯又弯"), QStringLiteral("载着星星游天边"), QStringLiteral("小朋友，坐上船"),
              QStringLiteral("一起去看银河间"), QStringLiteral("摇呀摇，慢慢摇"), QStringLiteral("摇到梦里笑开颜")}},
      {4008, {"A says /a/, /a/, /a/", "Apple, ant and alligator", "B says /b/, /b/, /b/", "Ball, bat and butterfly",
              "C says /k/, /k/, /k/", "Cat, cup and caterpillar"}},
      {4010, {"Little duck, little duck", "Waddle to the pond", "Quack, quack, splash, splash",
              "Swimming round and round"}},
      {4011, {"Hop like a frog, hop, hop, hop", "Jump on a log, hop, hop, hop",
              "Croak in the fog, croak, croak, croak", "Now sit down and stop"}},
      {4012, {"Busy bees fly in the sun", "Buzz, buzz, buzz, buzz", "Flower to flower, one by one",
              "Buzz, buzz, home they come"}},
      {4013, {"Kitten in the sun", "Sleepy, soft and warm", "Stretch your little paws", "Purr, purr, purr"}},
      {4014, {"Clap your hands, one, two", "Tap your knees, just like you", "Clap your hands, three, four",
              "Now stamp your feet on the floor"}},
      {4015, {"Touch your head, touch your nose", "Touch your knees, touch your toes", "Stand up tall, turn around",
              "Sit down quietly on the ground"}},
      {4016, {"Stomp, stomp, stomp and turn", "Spin, spin, spin and learn", "Left foot, right foot, jump up high",
              "Wave your hands and say goodbye"}},
      {4017, {"Reach for the sky, up, up, up", "Bend to the ground, down, down, down",
              "Stretch to the left, stretch to the right", "Give a big yawn and say good night"}},
      {4018, {QStringLiteral("你拍一，我拍一"), QStringLiteral("早睡早起身体好"), QStringLiteral("你拍二，我拍二"),
              QStringLiteral("见人要把好来问")}},
      {4019, {QStringLiteral("小燕子，飞呀飞"), QStringLiteral("春天到了往回飞"), QStringLiteral("屋檐下面搭新家"),
              QStringLiteral("叽叽喳喳真欢喜")}},
      {4020, {QStringLiteral("一颗星，两颗星"), QStringLiteral("天上星星亮晶晶"), QStringLiteral("三颗星，四颗星"),
              QStringLiteral("数来数去数不清")}},
      {4021, {QStringLiteral("排排坐，吃果果"), QStringLiteral("你一个，我一个"), QStringLiteral("弟弟睡着留一个"),
              QStringLiteral("大家一起分果果")}},
      {4022, {"One red apple on the tree", "Two red apples, one for me", "Three red apples, pick them, please",
              "Four red apples in the breeze"}},
      {4023, {"Ten little fingers, count with me", "One, two, three, four, five", "Six, seven, eight, nine, ten",
              "Let's count them all again"}},
      {4024, {"One little duck went out to play", "Two little ducks came back that day",
              "Three little ducks, quack, quack, quack", "Count the ducks as they come back"}},
  };
  return lyrics;
}

// The notes of a major pentatonic scale over two octaves, in Hz.
double sampleNote(int step) {
  static const int semitones[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  return 261.63 * std::pow(2.0, semitones[std::abs(step) % 10] / 12.0);
}

QString sampleClock(int ms) {
  return QStringLiteral("%1:%2.%3")
      .arg(ms / 60000, 2, 10, QLatin1Char('0'))
      .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
      .arg((ms % 1000) / 10, 2, 10, QLatin1Char('0'));
}

}  // namespace

QStringList AudioSample::lines(const QString& trackType, qint64 id, const QString& title) {
  if (trackType == kSampleSong) {
    const auto found = sampleSongLyrics().find(id);
    if (found != sampleSongLyrics().end()) return found->second;
    return {title, title, QStringLiteral("La la la"), QStringLiteral("La la la"), title, QStringLiteral("La la la")};
  }
  if (trackType == QLatin1String("video"))
    return {title, QStringLiteral("Look and listen"), QStringLiteral("What can you see?"),
            QStringLiteral("Say it with me"), QStringLiteral("Well done!")};
  return {title, QStringLiteral("Open the book"), QStringLiteral("Look at the picture"),
          QStringLiteral("Read with me"), QStringLiteral("Turn the page"), QStringLiteral("The end")};
}

int AudioSample::durationMs(const QString& trackType, qint64 id, const QString& title) {
  return kLeadInMs + int(lines(trackType, id, title).size()) * kLineMs;
}

QByteArray AudioSample::wav(const QString& trackType, qint64 id, const QString& title) {
  constexpr int notesPerLine = 4;
  constexpr qint64 noteSamples = qint64(kLineMs) * kSampleRate / 1000 / notesPerLine;
  // The eight notes of the tunes, each rendered once (16-bit little-endian PCM).
  static const std::vector<QByteArray> notes = [] {
    std::vector<QByteArray> rendered;
    for (int step = 0; step < 8; ++step) {
      QByteArray note(noteSamples * 2, Qt::Uninitialized);
      auto* out = reinterpret_cast<uchar*>(note.data());
      const double hz = sampleNote(step);
      for (qint64 i = 0; i < noteSamples; ++i) {
        const double t = double(i) / kSampleRate;
        const double envelope = std::min(1.0, t / 0.02) * std::exp(-3.0 * t);
        const double value = 0.35 * envelope * (std::sin(2 * M_PI * hz * t) + 0.3 * std::sin(4 * M_PI * hz * t));
        qToLittleEndian<qint16>(qint16(std::lround(std::clamp(value, -1.0, 1.0) * 32767)), out + i * 2);
      }
      rendered.push_back(note);
    }
    return rendered;
  }();
  const int lineCount = int(lines(trackType, id, title).size());
  QByteArray pcm(qint64(kLeadInMs) * kSampleRate / 1000 * 2, '\0');
  for (int line = 0; line < lineCount; ++line) {
    // A phrase per line: steps that wander up and down, different for every track.
    for (int n = 0; n < notesPerLine; ++n) pcm += notes[size_t((id * 7 + line * 3 + n * ((line % 2) ? 2 : 1)) % 8)];
  }
  QByteArray header(44, '\0');
  auto* h = reinterpret_cast<uchar*>(header.data());
  memcpy(h, "RIFF", 4);
  qToLittleEndian<quint32>(quint32(36 + pcm.size()), h + 4);
  memcpy(h + 8, "WAVEfmt ", 8);
  qToLittleEndian<quint32>(16, h + 16);
  qToLittleEndian<quint16>(1, h + 20);
  qToLittleEndian<quint16>(1, h + 22);
  qToLittleEndian<quint32>(kSampleRate, h + 24);
  qToLittleEndian<quint32>(kSampleRate * 2, h + 28);
  qToLittleEndian<quint16>(2, h + 32);
  qToLittleEndian<quint16>(16, h + 34);
  memcpy(h + 36, "data", 4);
  qToLittleEndian<quint32>(quint32(pcm.size()), h + 40);
  return header + pcm;
}

bool AudioSample::hasLyrics(const QString& trackType, qint64 id) {
  return trackType == kSampleSong && id != kSongWithoutLyrics;
}

std::optional<QString> AudioSample::lyrics(const QString& trackType, qint64 id, const QString& title,
                                           const QString& albumName) {
  if (!hasLyrics(trackType, id)) return std::nullopt;
  QString text = QStringLiteral("[ti:%1]\n[ar:岫禾编辑部]\n[al:%2]\n").arg(title, albumName);
  if (id == kSongWithTagsOnly) return text + QStringLiteral("[by:岫禾]\n");
  const QStringList all = lines(trackType, id, title);
  for (int i = 0; i < all.size(); ++i)
    text += QStringLiteral("[%1]%2\n").arg(sampleClock(kLeadInMs + i * kLineMs), all[i]);
  return text;
}

}  // namespace lk::test
