#include "features/media_player/presentation/widgets/lyrics_view/lyrics_parser.h"

#include <QRegularExpression>

#include <algorithm>

namespace lk {

std::vector<LyricLine> parseLyrics(const QString& text) {
  // ASCII digits only; the text stops at any line terminator, as a carriage
  // return never belongs to the words.
  static const QRegularExpression tag(
      QStringLiteral("\\[([0-9]{2}):([0-9]{2})\\.([0-9]{2,3})\\]([^\\r\\n\\x{2028}\\x{2029}]*)"));
  std::vector<LyricLine> lines;
  const QStringList rows = text.split(QLatin1Char('\n'));
  for (const QString& row : rows) {
    const QRegularExpressionMatch match = tag.match(row);
    if (!match.hasMatch()) continue;
    const QString words = match.captured(4).trimmed();
    if (words.isEmpty()) continue;
    const qint64 minutes = match.captured(1).toLongLong();
    const qint64 seconds = match.captured(2).toLongLong();
    const QString fraction = match.captured(3);
    const qint64 fractionMs = fraction.size() == 2 ? fraction.toLongLong() * 10 : fraction.toLongLong();
    lines.push_back({(minutes * 60 + seconds) * 1000 + fractionMs, words});
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const LyricLine& a, const LyricLine& b) { return a.timeMs < b.timeMs; });
  return lines;
}

int activeLyricIndex(const std::vector<LyricLine>& lines, qint64 positionMs) {
  if (lines.empty()) return -1;
  int active = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].timeMs > positionMs) break;
    active = static_cast<int>(i);
  }
  return active;
}

void LyricsModel::setLyrics(const QString& lyrics) {
  if (lyrics == lyrics_) return;
  beginResetModel();
  lyrics_ = lyrics;
  lines_ = parseLyrics(lyrics);
  endResetModel();
  Q_EMIT linesChanged();
}

int LyricsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LyricsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(lines_.size())) return {};
  const LyricLine& line = lines_[static_cast<size_t>(index.row())];
  if (role == TimeRole) return line.timeMs;
  if (role == TextRole || role == Qt::DisplayRole) return line.text;
  return {};
}

QHash<int, QByteArray> LyricsModel::roleNames() const {
  return {{TimeRole, "timeMs"}, {TextRole, "lineText"}};
}

}  // namespace lk
