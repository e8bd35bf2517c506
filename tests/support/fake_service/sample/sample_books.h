#pragma once
// The picture books of the sample service: the book-detail answers for the
// catalogue's books 1001..1024 and 1101..1104, and their files, all made on
// request and kept for the life of the process.
//
//   1001  "Sam and the Red Kite": 20 pages (the book the cache bench reads)
//   1024  no pages, only a video: the reader redirects to the video player
//   others 4 to 6 pages; 1101..1104 in Chinese
//
// Shaped as the real service delivers books: the book's audio is the whole
// narration (a tone per sentence; spoken by espeak-ng once
// setSpeechSynthesis(true), as the sample service program does, when it is
// installed); chapters and tap areas give their times on that one timeline of
// the book; each page has a picture (PNG drawn with its text), no audio of its
// own, one chapter per sentence with its own clip (the sentence alone, as long
// as its times say) and one tap area per sentence. Files live under
// "/sample/books/<id>/" below the asset base: page_<n>.png, page_<n>_<c>.wav,
// cover.png, book.wav and, for the video book, video.mp4 (made with ffmpeg
// when installed).
#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lk::test {

class SampleBooks {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr qint64 kLongBookId = 1001;
  static constexpr qint64 kVideoBookId = 1024;

  // Off by default: tests get quick tones of the same timing structure.
  static void setSpeechSynthesis(bool on);

  // The "result" of "/v2/resource/book/detail"; none for an unknown book.
  static std::optional<Json> bookDetail(qint64 bookId, const QString& assetBase);
  // The file at `name` ("page_3.png", "page_3_1.wav", "book.wav", ...) of a book, with its
  // content type; none when there is no such file.
  struct File {
    QByteArray bytes;
    QString contentType;
  };
  static std::optional<File> file(qint64 bookId, const QString& name);
};

}  // namespace lk::test
