#pragma once
// The JSON records of the book-detail payload and their conversion to the
// reader's entities.
//
// Strict fields fail the whole reading with JsonReadError when a required key
// is missing, null or of another kind, or when an optional key holds a value of
// another kind. Numbers read as integers are truncated toward zero. A few
// fields that the service writes inconsistently are read leniently and never
// fail (tap-area page index, flags, seconds, rectangle numbers, tap-area index).
#include "features/reading/domain/entities/book_detail.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct PointerAreaRectDto {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  static PointerAreaRectDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  PointerAreaRect toEntity() const;
  bool operator==(const PointerAreaRectDto&) const = default;
};

struct PointerAreaItemDto {
  qint64 index = 0;
  PointerAreaRectDto rect;
  std::optional<QString> orgText;
  std::optional<QString> transText;
  bool showText = false;
  std::optional<double> start;
  std::optional<double> end;

  static PointerAreaItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  PointerAreaItem toEntity() const;
  bool operator==(const PointerAreaItemDto&) const = default;
};

struct PointerAreaDto {
  qint64 pageIndex = -1;  // -1 when unreadable
  bool showPointReadIndex = false;
  std::vector<PointerAreaItemDto> items;

  static PointerAreaDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  bool operator==(const PointerAreaDto&) const = default;
};

struct ChapterDetailDto {
  qint64 id = 0;
  std::optional<double> startTime;
  std::optional<double> endTime;
  std::optional<QString> text;
  std::optional<QString> translation;
  std::optional<QString> audioUrl;

  static ChapterDetailDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  ChapterDetail toEntity() const;
  bool operator==(const ChapterDetailDto&) const = default;
};

struct PageInfoDto {
  qint64 id = 0;
  qint64 index = 0;
  QString imageUrl;
  std::optional<QString> text;
  std::optional<QString> translation;
  std::optional<QString> audioUrl;
  std::vector<ChapterDetailDto> chapterDetails;

  static PageInfoDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  PageInfo toEntity() const;
  bool operator==(const PageInfoDto&) const = default;
};

struct BookInfoDto {
  qint64 id = 0;
  std::optional<qint64> albumId;
  std::optional<qint64> groupId;
  QString title;
  std::optional<QString> cover;
  QString resourceType;
  std::optional<QString> audioUrl;
  std::optional<QString> videoUrl;
  std::optional<qint64> preBookId;
  std::optional<qint64> nextBookId;

  static BookInfoDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  BookInfo toEntity() const;
  bool operator==(const BookInfoDto&) const = default;
};

struct ReadingRecordDto {
  qint64 readCount = 0;
  qint64 readTime = 0;
  std::optional<QString> lastScore;

  static ReadingRecordDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  ReadingRecord toEntity() const;
  bool operator==(const ReadingRecordDto&) const = default;
};

struct BookDetailDto {
  BookInfoDto book;
  std::vector<PageInfoDto> pages;
  std::vector<PointerAreaDto> pointerAreas;
  std::optional<ReadingRecordDto> readingRecord;

  static BookDetailDto fromJson(const JsonReader& json);
  static QString typeName() { return QStringLiteral("BookDetailDto"); }
  Json toJson() const;
  QString toString() const;
  // Pages keep their delivered order; tap areas whose page index is not a
  // position in `pages` are dropped.
  BookDetail toEntity() const;
  bool operator==(const BookDetailDto&) const = default;
};

size_t qHash(const PointerAreaRectDto& value, size_t seed = 0);
size_t qHash(const PointerAreaItemDto& value, size_t seed = 0);
size_t qHash(const PointerAreaDto& value, size_t seed = 0);
size_t qHash(const ChapterDetailDto& value, size_t seed = 0);
size_t qHash(const PageInfoDto& value, size_t seed = 0);
size_t qHash(const BookInfoDto& value, size_t seed = 0);
size_t qHash(const ReadingRecordDto& value, size_t seed = 0);
size_t qHash(const BookDetailDto& value, size_t seed = 0);

}  // namespace lk
