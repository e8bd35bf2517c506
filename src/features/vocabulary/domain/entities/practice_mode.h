#pragma once
// The practice modes and the tiles of the mode grid. The enumeration's order
// is significant: pages choose routes and labels by index. The tiles come in
// display order, which differs from it.
#include "features/word_detail/domain/entities/word_detail.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

enum class PracticeModeType {
  listReview,
  dictation,
  portableListening,
  followCompare,
  enCnChoice,
  cnEnChoice,
  listeningChoice,
  spelling,
};

// The three modes that ask for a meaning or a word among four options.
bool isChoicePracticeMode(PracticeModeType mode);
// The text that stands for `detail` as an option of a choice mode: the meaning
// (chinese, else oneLineChinese) or, for cnEnChoice, the word; "" in any other
// mode. Texts as stored.
QString choiceOptionLabel(PracticeModeType mode, const WordDetail& detail);

struct PracticeMode {
  PracticeModeType type = PracticeModeType::spelling;
  QString label;
  QString icon;  // Material icon name (rounded style)

  bool operator==(const PracticeMode&) const = default;

  // A new list of the eight tiles, in display order.
  static std::vector<PracticeMode> getAllModes();
  // The first tile of that list with this type.
  static PracticeMode forType(PracticeModeType type);
};

}  // namespace lk
