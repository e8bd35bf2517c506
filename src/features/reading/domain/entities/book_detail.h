#pragma once
// One picture book as the reader uses it: the book, its pages in the order
// delivered with their narration chapters, the tap areas (点读) of pages, and
// whether the reply carried a reading record.
//
// The resource cache swaps these URL fields for local file paths:
// BookInfo::cover and audioUrl, PageInfo::imageUrl and audioUrl, and
// ChapterDetail::audioUrl. BookInfo::videoUrl always stays remote.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace lk {

struct BookInfo {
  qint64 id = 0;
  std::optional<qint64> albumId;
  std::optional<qint64> groupId;
  QString title;
  std::optional<QString> cover;
  QString resourceType;
  std::optional<QString> audioUrl;
  std::optional<QString> videoUrl;
  std::optional<qint64> preBookId;   // absent unless positive
  std::optional<qint64> nextBookId;  // absent unless positive
  bool operator==(const BookInfo&) const = default;
};

// One narration clip of a page. startTime and endTime are both present (a
// valid range) or both absent.
struct ChapterDetail {
  qint64 id = 0;
  std::optional<double> startTime;
  std::optional<double> endTime;
  std::optional<QString> text;
  std::optional<QString> translation;
  std::optional<QString> audioUrl;
  bool operator==(const ChapterDetail&) const = default;
};

struct PageInfo {
  qint64 id = 0;
  qint64 index = 0;
  QString imageUrl;
  std::optional<QString> text;
  std::optional<QString> translation;
  std::optional<QString> audioUrl;
  std::vector<ChapterDetail> chapterDetails;
  bool operator==(const PageInfo&) const = default;
};

// Numbers as delivered; the page view gives them their meaning on the image.
struct PointerAreaRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const PointerAreaRect&) const = default;
};

// One tap area. start and end are both present (a valid range) or both absent.
struct PointerAreaItem {
  qint64 index = 0;
  PointerAreaRect rect;
  std::optional<QString> orgText;
  std::optional<QString> transText;
  bool showText = false;
  std::optional<double> start;
  std::optional<double> end;
  bool operator==(const PointerAreaItem&) const = default;
};

// The tap areas of the page at `pageIndex`, always a valid position in `pages`.
struct PointerArea {
  qint64 pageIndex = 0;
  std::vector<PointerAreaItem> items;
  bool operator==(const PointerArea&) const = default;
};

// Only marks that the reply carried a reading record.
struct ReadingRecord {
  bool operator==(const ReadingRecord&) const = default;
};

struct BookDetail {
  BookInfo book;
  std::vector<PageInfo> pages;
  std::vector<PointerArea> pointerAreas;
  std::optional<ReadingRecord> readingRecord;
  bool operator==(const BookDetail&) const = default;
};

}  // namespace lk
