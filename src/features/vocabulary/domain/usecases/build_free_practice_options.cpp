#include "features/vocabulary/domain/usecases/build_free_practice_options.h"

#include <memory>
#include <random>

namespace lk {

bool isSamePracticeWord(const WordDetail& a, const WordDetail& b) {
  if (a.wordInfoId != 0 && b.wordInfoId != 0) return a.wordInfoId == b.wordInfoId;
  return a.word == b.word;
}

BuildFreePracticeOptions::BuildFreePracticeOptions(RandomIndex random) : random_(std::move(random)) {
  if (!random_) {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    random_ = [engine](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(*engine); };
  }
}

void BuildFreePracticeOptions::shuffle(QList<WordDetail>& list, const RandomIndex& random) {
  for (qsizetype i = list.size() - 1; i > 0; --i) {
    const auto j = qsizetype(random(std::size_t(i) + 1));
    if (j != i) list.swapItemsAt(i, j);
  }
}

QList<WordDetail> BuildFreePracticeOptions::operator()(const QList<WordDetail>& candidates, const WordDetail& target,
                                                       PracticeModeType mode,
                                                       const QSet<QString>& previousDistractorWords) const {
  if (!isChoicePracticeMode(mode)) throw std::invalid_argument("mode: 不是选择题模式");
  const QString targetLabel = choiceOptionLabel(mode, target);
  if (targetLabel.isEmpty()) throw FreePracticeOptionsError("当前单词缺少有效选项内容");

  QSet<QString> usedLabels{targetLabel};
  QList<WordDetail> fresh;
  QList<WordDetail> repeated;
  for (const WordDetail& candidate : candidates) {
    if (isSamePracticeWord(candidate, target)) continue;
    const QString label = choiceOptionLabel(mode, candidate);
    if (label.isEmpty() || usedLabels.contains(label)) continue;
    usedLabels.insert(label);
    (previousDistractorWords.contains(candidate.word) ? repeated : fresh).push_back(candidate);
  }
  if (fresh.size() + repeated.size() < kOptionCount - 1) throw FreePracticeOptionsError("可用选项不足");

  shuffle(fresh, random_);
  shuffle(repeated, random_);
  QList<WordDetail> options{target};
  for (const QList<WordDetail>* part : {&fresh, &repeated})
    for (const WordDetail& d : *part)
      if (options.size() < kOptionCount) options.push_back(d);
  shuffle(options, random_);
  return options;
}

}  // namespace lk
