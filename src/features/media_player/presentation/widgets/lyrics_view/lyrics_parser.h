#pragma once
// Time-tagged lyrics ("[mm:ss.xx]words", one line each) and the line that
// belongs to a playback position. LyricsModel hands the parsed lines to the
// lyrics view; it parses again only when the text changes.
#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

struct LyricLine {
  qint64 timeMs = 0;
  QString text;  // trimmed, never empty
  bool operator==(const LyricLine&) const = default;
};

// Lines with a tag "[mm:ss.xx]" or "[mm:ss.xxx]" (two digits each for minutes
// and seconds) anywhere in them; only the first tag counts, later tags stay
// in the text. Lines without a tag (metadata such as a title tag) and lines
// whose text is empty are dropped. Sorted by time, equal times in text order.
std::vector<LyricLine> parseLyrics(const QString& text);

// The last line starting at or before the position (whole milliseconds); the
// first line while the position is before it; -1 without lines.
int activeLyricIndex(const std::vector<LyricLine>& lines, qint64 positionMs);

class LyricsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString lyrics READ lyrics WRITE setLyrics NOTIFY linesChanged)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY linesChanged)

 public:
  enum Role { TimeRole = Qt::UserRole + 1, TextRole };

  using QAbstractListModel::QAbstractListModel;

  QString lyrics() const { return lyrics_; }
  void setLyrics(const QString& lyrics);
  int lineCount() const { return static_cast<int>(lines_.size()); }

  Q_INVOKABLE int activeIndex(qint64 positionMs) const { return activeLyricIndex(lines_, positionMs); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void linesChanged();

 private:
  QString lyrics_;
  std::vector<LyricLine> lines_;
};

}  // namespace lk
