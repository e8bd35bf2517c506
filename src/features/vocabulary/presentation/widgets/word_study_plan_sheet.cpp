#include "features/vocabulary/presentation/widgets/word_study_plan_sheet.h"

#include "features/vocabulary/presentation/utils/word_book_view.h"
#include "lanternkit.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/modal_content.h"
#include "shared/widgets/snack_bar_messenger.h"


#include <algorithm>
#include <map>

namespace lk {

const QUrl WordStudyPlanSheet::kContent(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/WordStudyPlanSheetView.qml"));

std::vector<VocabularyLearningPlan> WordStudyPlanSheet::buildLearningPlans(bool isEditing, const WordBook& book,
                                                                           const QDateTime& now) {
  const int total = std::max(book.totalWords, 1);
  const int cap = std::min(std::max(total, 5), 500);
  std::vector<int> counts;
  const auto offer = [&counts, cap](int count) {
    count = std::min(count, cap);
    if (count >= 5 && std::find(counts.begin(), counts.end(), count) == counts.end()) counts.push_back(count);
  };
  for (int d = 5; d <= std::min(cap, 100); d += 5) offer(d);
  for (int d = 125; d <= std::min(cap, 200); d += 25) offer(d);
  for (int d = 250; d <= cap; d += 50) offer(d);
  offer(cap);
  if (isEditing && book.dailyNewWords >= 5 && book.dailyNewWords <= cap) offer(book.dailyNewWords);
  std::sort(counts.begin(), counts.end());

  std::vector<VocabularyLearningPlan> kept;
  std::map<int, size_t> byDays;
  for (const int daily : counts) {
    const bool current = isEditing && daily == book.dailyNewWords && book.totalStudyDays >= 1;
    const int days = current ? book.totalStudyDays : (total + daily - 1) / daily;
    const VocabularyLearningPlan plan{daily, days, 2 * daily, now.addSecs(qint64(days - 1) * 24 * 3600)};
    const auto found = byDays.find(days);
    if (found == byDays.end()) {
      byDays[days] = kept.size();
      kept.push_back(plan);
    } else if (current) {
      kept[found->second] = plan;
    }
  }
  std::sort(kept.begin(), kept.end(),
            [](const VocabularyLearningPlan& a, const VocabularyLearningPlan& b) { return a.dailyWords < b.dailyWords; });
  return kept;
}

int WordStudyPlanSheet::initialSelection(const std::vector<VocabularyLearningPlan>& plans, bool isEditing,
                                         const WordBook& book) {
  if (plans.empty()) return 0;
  if (isEditing) {
    for (size_t i = 0; i < plans.size(); ++i)
      if (plans[i].dailyWords == book.dailyNewWords && plans[i].studyDays == book.totalStudyDays) return int(i);
    return 0;
  }
  for (size_t i = 0; i < plans.size(); ++i)
    if (plans[i].dailyWords >= 20) return int(i);
  return int(plans.size()) - 1;
}

QString WordStudyPlanSheet::finishDateText(const QDateTime& date) {
  return date.toLocalTime().date().toString(QStringLiteral("yyyy年MM月dd日"));
}

WordStudyPlanSheetModel::WordStudyPlanSheetModel(WordBook book, bool isEditing, WordStudyPlanEditorBloc* bloc,
                                                 QObject* parent)
    : QObject(parent), book_(std::move(book)), isEditing_(isEditing), bloc_(bloc) {
  plans_ = WordStudyPlanSheet::buildLearningPlans(isEditing_, book_);
  selectedIndex_ = WordStudyPlanSheet::initialSelection(plans_, isEditing_, book_);
}

QVariantList WordStudyPlanSheetModel::plans() const {
  QVariantList out;
  for (const VocabularyLearningPlan& plan : plans_)
    out.append(QVariantMap{{QStringLiteral("dailyWords"), plan.dailyWords},
                           {QStringLiteral("studyDays"), plan.studyDays},
                           {QStringLiteral("minutesPerDay"), plan.minutesPerDay},
                           {QStringLiteral("finishDateText"), WordStudyPlanSheet::finishDateText(plan.finishDate)}});
  return out;
}

void WordStudyPlanSheetModel::setSelectedIndex(int index) {
  if (index < 0 || index >= int(plans_.size()) || index == selectedIndex_) return;
  selectedIndex_ = index;
  Q_EMIT selectedIndexChanged();
}

void WordStudyPlanSheetModel::submit() {
  if (!bloc_ || bloc_->submitting() || plans_.empty()) return;
  const VocabularyLearningPlan& plan = plans_[size_t(selectedIndex_)];
  if (isEditing_ && book_.planId)
    bloc_->update(*book_.planId, plan.dailyWords, plan.studyDays);
  else
    bloc_->create(book_.id, plan.dailyWords, plan.studyDays);
}

QCoro::Task<std::optional<int>> WordStudyPlanSheet::show(Router& router, WordBook book, bool isEditing) {
  std::shared_ptr<WordStudyRepository> repository;
  if (Lanternkit* root = Lanternkit::current()) repository = root->wordStudyRepository();
  co_return co_await show(router, std::move(book), isEditing, std::move(repository));
}

QCoro::Task<std::optional<int>> WordStudyPlanSheet::show(Router& router, WordBook book, bool isEditing,
                                                         std::shared_ptr<WordStudyRepository> repository) {
  if (!repository) co_return std::nullopt;
  QPointer<WordStudyPlanEditorBloc> bloc = new WordStudyPlanEditorBloc(std::move(repository));
  QPointer<WordStudyPlanSheetModel> model = new WordStudyPlanSheetModel(std::move(book), isEditing, bloc.data(), bloc.data());
  auto refused = std::make_shared<bool>(false);
  QPointer<Router> routerGuard(&router);
  // The view closes the sheet on success and on a membership refusal.
  QObject::connect(bloc.data(), &WordStudyPlanEditorBloc::membershipRequired, bloc.data(),
                   [refused] { *refused = true; });
  QObject::connect(bloc.data(), &WordStudyPlanEditorBloc::failed, bloc.data(),
                   [](const QString& message) { SnackBarMessenger::instance().show(message); });

  const ModalContent content =
      ModalContent::fromUrl(kContent, {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model.data())}});
  AdaptiveModalOptions options;
  options.maxWidth = 520;
  options.name = QStringLiteral("word-study-plan-sheet");
  PageSpec spec = AdaptiveModals::createAdaptiveModalRoute(content, options, AdaptiveModals::currentWindowWidth());
  spec.onCreated = [bloc](QObject* created) {
    if (bloc) bloc->setParent(created);
  };
  const RouteKind kind = spec.transition == RouteTransition::Sheet ? RouteKind::Sheet : RouteKind::Dialog;
  const QVariant closedWith = co_await router.pushModal(std::move(spec), kind, options.name);
  const QVariant result = wordBookView::modalResult(closedWith);
  if (bloc) {
    bloc->close();
    if (!bloc->parent()) delete bloc.data();
  }
  if (*refused) {
    if (routerGuard) routerGuard->pushLocation(QStringLiteral("/membership-purchase"));
    co_return std::nullopt;
  }
  bool ok = false;
  const int planId = result.toInt(&ok);
  if (!result.isValid() || !ok) co_return std::nullopt;
  co_return planId;
}

}  // namespace lk
