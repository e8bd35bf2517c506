#include "features/vocabulary/presentation/widgets/word_learning_summary_sheet.h"

#include "app/themes/screen_metrics.h"
#include "features/vocabulary/presentation/utils/word_learning_layout.h"

namespace lk {

WordLearningSummaryController::WordLearningSummaryController(WordLearningBloc* bloc, QObject* parent)
    : QObject(parent), bloc_(bloc) {
  if (!bloc) return;
  // Redrawn only for what the sheet shows.
  connect(bloc, &WordLearningBloc::stateUpdated, this, &WordLearningSummaryController::changed);
}

const WordLearningActiveState* WordLearningSummaryController::active() const {
  return bloc_ ? std::get_if<WordLearningActiveState>(&bloc_->state()) : nullptr;
}

int WordLearningSummaryController::wordCount() const {
  const auto* s = active();
  return s ? int(s->originalWords.size()) : 0;
}

QVariantList WordLearningSummaryController::rows() const {
  QVariantList out;
  const auto* s = active();
  if (!s) return out;
  for (const StudyWord& word : s->originalWords) {
    const auto it = s->errorCounts.find(word.wordInfoId);
    out << QVariantMap{{QStringLiteral("word"), word.word},
                       {QStringLiteral("phonetic"), word.phonetic},
                       {QStringLiteral("meaning"), word.displayMeaning()},
                       {QStringLiteral("errorCount"), it == s->errorCounts.end() ? 0 : it->second}};
  }
  return out;
}

bool WordLearningSummaryController::isSubmitting() const {
  const auto* s = active();
  return s && s->isSubmitting;
}

QString WordLearningSummaryController::submissionError() const {
  const auto* s = active();
  return s ? s->submissionError.value_or(QString()) : QString();
}

bool WordLearningSummaryController::actionsEnabled() const {
  const auto* s = active();
  return s && s->isCompletionSaved && !s->isSubmitting;
}

void WordLearningSummaryController::retry() {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(WordLearningRetryCompletionEvent{});
}

const QUrl WordLearningSummarySheet::kRouteComponent(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/WordLearningSummaryRoute.qml"));

QCoro::Task<std::optional<WordLearningSummaryAction>> WordLearningSummarySheet::show(Router& router,
                                                                                     WordLearningBloc* bloc) {
  QPointer<WordLearningSummaryController> controller = new WordLearningSummaryController(bloc);
  const ScreenMetrics& metrics = ScreenMetrics::instance();
  const QVariantMap frame = WordLearningLayout::summaryFrame(metrics.screenWidth(), metrics.screenHeight());
  const bool sheet = frame.value(QStringLiteral("isSheet")).toBool();
  PageSpec spec;
  spec.component = kRouteComponent;
  spec.properties = {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller.data())},
                     {QStringLiteral("isSheet"), sheet},
                     {QStringLiteral("sheetWidth"), frame.value(QStringLiteral("width"))},
                     {QStringLiteral("maxSheetHeight"), frame.value(QStringLiteral("maxHeight"))}};
  spec.transition = sheet ? RouteTransition::Sheet : RouteTransition::Dialog;
  spec.onCreated = [controller](QObject* page) {
    if (controller) controller->setParent(page);
  };
  const QString name = QStringLiteral("word-learning-summary");
  const QVariant result = co_await router.pushModal(std::move(spec), sheet ? RouteKind::Sheet : RouteKind::Dialog, name);
  if (controller && !controller->parent()) delete controller.data();
  if (!result.isValid() || result.isNull()) co_return std::nullopt;
  const QString action = result.toString();
  if (action == QStringLiteral("spelling")) co_return WordLearningSummaryAction::spelling;
  if (action == QStringLiteral("complete")) co_return WordLearningSummaryAction::complete;
  co_return std::nullopt;
}

}  // namespace lk
