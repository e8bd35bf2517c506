#pragma once
// The reader's two ways of showing a page: with its text panel (default) or
// the picture alone. Stored by name.
#include <QString>

#include <optional>

namespace lk {

enum class ReadingDisplayMode { imageText, imageOnly };

namespace reading_display_mode {

inline QString name(ReadingDisplayMode mode) {
  return mode == ReadingDisplayMode::imageOnly ? QStringLiteral("imageOnly") : QStringLiteral("imageText");
}
// "ReadingDisplayMode.imageText"
inline QString toString(ReadingDisplayMode mode) { return QStringLiteral("ReadingDisplayMode.") + name(mode); }
// Exact, case-sensitive match.
inline std::optional<ReadingDisplayMode> fromName(const QString& text) {
  // One result local: with early returns g++ 12 warns of a maybe-uninitialized read.
  std::optional<ReadingDisplayMode> found;
  for (const auto mode : {ReadingDisplayMode::imageText, ReadingDisplayMode::imageOnly})
    if (name(mode) == text) found = mode;
  return found;
}

}  // namespace reading_display_mode

}  // namespace lk
