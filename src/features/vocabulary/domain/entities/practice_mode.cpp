#include "features/vocabulary/domain/entities/practice_mode.h"

namespace lk {

bool isChoicePracticeMode(PracticeModeType mode) {
  return mode == PracticeModeType::enCnChoice || mode == PracticeModeType::cnEnChoice ||
         mode == PracticeModeType::listeningChoice;
}

QString choiceOptionLabel(PracticeModeType mode, const WordDetail& detail) {
  switch (mode) {
    case PracticeModeType::cnEnChoice:
      return detail.word;
    case PracticeModeType::enCnChoice:
    case PracticeModeType::listeningChoice:
      return detail.chinese.isEmpty() ? detail.oneLineChinese : detail.chinese;
    default:
      return QString();
  }
}

std::vector<PracticeMode> PracticeMode::getAllModes() {
  return {
      {PracticeModeType::spelling, QStringLiteral("拼写练习"), QStringLiteral("keyboard")},
      {PracticeModeType::listeningChoice, QStringLiteral("听音选义"), QStringLiteral("headphones")},
      {PracticeModeType::portableListening, QStringLiteral("随身听"), QStringLiteral("queue_music")},
      {PracticeModeType::dictation, QStringLiteral("单词听写"), QStringLiteral("edit_note")},
      {PracticeModeType::enCnChoice, QStringLiteral("英汉选择"), QStringLiteral("translate")},
      {PracticeModeType::cnEnChoice, QStringLiteral("汉英选择"), QStringLiteral("compare_arrows")},
      {PracticeModeType::followCompare, QStringLiteral("跟读对比"), QStringLiteral("record_voice_over")},
      {PracticeModeType::listReview, QStringLiteral("列表刷词"), QStringLiteral("list_alt")},
  };
}

PracticeMode PracticeMode::forType(PracticeModeType type) {
  for (const PracticeMode& mode : getAllModes())
    if (mode.type == type) return mode;
  return {type, QString(), QString()};
}

}  // namespace lk
