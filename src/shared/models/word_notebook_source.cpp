#include "shared/models/word_notebook_source.h"

#include <QHash>

namespace lk {

WordNotebookSource WordNotebookSource::video(const QString& albumId, const QString& episodeId) {
  bool ok = false;
  std::int64_t id = episodeId.toLongLong(&ok);
  if (!ok) id = albumId.toLongLong();
  Json context = Json::object();
  context["albumId"] = albumId.toStdString();
  context["episodeId"] = episodeId.toStdString();
  return {QStringLiteral("video"), id, std::move(context)};
}

QString WordNotebookSource::toString() const {
  return QStringLiteral("WordNotebookSource(resourceType: %1, resourceId: %2, context: %3)")
      .arg(resourceType, QString::number(resourceId), QString::fromUtf8(dumpJson(context)));
}

size_t qHash(const WordNotebookSource& value, size_t seed) { return qHash(value.toString(), seed); }

}  // namespace lk
