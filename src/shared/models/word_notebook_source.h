#pragma once
// Where a word was collected into the notebook: the kind of resource
// ("picture_book", "video", "word_book"), its id, and further identifiers of
// the place (a video's "albumId" and "episodeId"; often empty). It is sent to
// the service with the word; the word sheet reads resourceType to choose how
// it presents itself.
#include "platform/json/json_reader.h"

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace lk {

struct WordNotebookSource {
  QString resourceType;
  std::int64_t resourceId = 0;
  Json context = Json::object();

  static WordNotebookSource pictureBook(std::int64_t bookId) { return {QStringLiteral("picture_book"), bookId, Json::object()}; }
  static WordNotebookSource wordBook(std::int64_t wordBookId) { return {QStringLiteral("word_book"), wordBookId, Json::object()}; }
  // The episode id when it is an integer text, else the album id.
  static WordNotebookSource video(const QString& albumId, const QString& episodeId);

  bool operator==(const WordNotebookSource&) const = default;
  QString toString() const;
};

size_t qHash(const WordNotebookSource& value, size_t seed = 0);

}  // namespace lk

Q_DECLARE_METATYPE(lk::WordNotebookSource)
