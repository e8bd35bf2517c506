#pragma once
// Texts of the playlist rows and of the sheet's header.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PlaylistItemFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The second line of a row: the artist, except on the current row, which
  // reads "PLAYING NOW" while playing and "已暂停 · <artist>" while paused.
  Q_INVOKABLE static QString subtitle(bool isCurrent, bool isPlaying, const QString& artist);
  // "<n> tracks", the same for every count.
  Q_INVOKABLE static QString trackCount(int count);
};

}  // namespace lk
