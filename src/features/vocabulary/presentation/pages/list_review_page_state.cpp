#include "features/vocabulary/presentation/pages/list_review_page_state.h"

#include "features/word_detail/presentation/word_detail_sheet.h"
#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

QVariant ListReviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Row& row = rows_.at(index.row());
  switch (role) {
    case WordRole: return row.word;
    case PhoneticRole: return row.phonetic;
    case MeaningRole: return row.meaning;
    case WordCoveredRole: return row.wordCovered;
    case MeaningCoveredRole: return row.meaningCovered;
    case PlayingRole: return row.playing;
    case HasAudioRole: return row.hasAudio;
    case TappableRole: return row.tappable;
    default: return {};
  }
}

QHash<int, QByteArray> ListReviewRowModel::roleNames() const {
  return {{WordRole, "word"},           {PhoneticRole, "phonetic"},     {MeaningRole, "meaning"},
          {WordCoveredRole, "wordCovered"}, {MeaningCoveredRole, "meaningCovered"}, {PlayingRole, "playing"},
          {HasAudioRole, "hasAudio"},   {TappableRole, "tappable"}};
}

void ListReviewRowModel::update(const ListReviewState& state) {
  QList<Row> rows;
  const bool hideWord = state.hiddenFields.contains(ListReviewDisplayMode::hideWord);
  const bool hideMeaning = state.hiddenFields.contains(ListReviewDisplayMode::hideMeaning);
  for (int i = 0; i < state.session.words.size(); ++i) {
    const WordDetail& w = state.session.words.at(i);
    Row row;
    row.word = w.word.isEmpty() ? QStringLiteral("暂无单词") : w.word;
    row.phonetic = w.phonetic;
    row.meaning = w.displayMeaning();
    row.wordCovered = hideWord && !state.revealedWordIndexes.contains(i);
    row.meaningCovered = hideMeaning && !state.revealedMeaningIndexes.contains(i);
    row.playing = state.playingIndex == i;
    row.hasAudio = !w.audioUrl.isEmpty();
    row.tappable = state.hiddenFields.isEmpty();
    rows << row;
  }
  if (rows.size() != rows_.size()) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
    return;
  }
  for (int i = 0; i < rows.size(); ++i) {
    if (rows.at(i) == rows_.at(i)) continue;
    rows_[i] = rows.at(i);
    Q_EMIT dataChanged(index(i), index(i));
  }
}

ListReviewPageState::ListReviewPageState(ListReviewBloc* bloc, QObject* page, Router* router)
    : QObject(page), bloc_(bloc), page_(page), router_(router) {
  rows_.update(bloc->state());
  connect(bloc, &ListReviewBloc::stateUpdated, this, &ListReviewPageState::onStateUpdated);
  if (AppLifecycle* lifecycle = AppLifecycle::instance()) {
    connect(lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycle::State s) {
      if (s != AppLifecycle::State::Resumed) add(ListReviewLifecyclePausedEvent{});
    });
  }
}

void ListReviewPageState::add(ListReviewEvent event) {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(std::move(event));
}

QString ListReviewPageState::countText() const {
  return QStringLiteral("本轮 %1 个单词").arg(state().session.words.size());
}

QStringList ListReviewPageState::displayModes() const {
  const auto& hidden = state().hiddenFields;
  if (hidden.isEmpty()) return {QStringLiteral("all")};
  QStringList out;
  if (hidden.contains(ListReviewDisplayMode::hideMeaning)) out << QStringLiteral("hideMeaning");
  if (hidden.contains(ListReviewDisplayMode::hideWord)) out << QStringLiteral("hideWord");
  return out;
}

void ListReviewPageState::chooseDisplayMode(const QString& mode) {
  if (mode == QLatin1String("all"))
    add(ListReviewDisplayModeChangedEvent{ListReviewDisplayMode::all});
  else if (mode == QLatin1String("hideMeaning"))
    add(ListReviewDisplayModeChangedEvent{ListReviewDisplayMode::hideMeaning});
  else if (mode == QLatin1String("hideWord"))
    add(ListReviewDisplayModeChangedEvent{ListReviewDisplayMode::hideWord});
}

void ListReviewPageState::revealWord(int index) {
  add(ListReviewWordRevealedEvent{index, ListReviewDisplayMode::hideWord});
}
void ListReviewPageState::revealMeaning(int index) {
  add(ListReviewWordRevealedEvent{index, ListReviewDisplayMode::hideMeaning});
}
void ListReviewPageState::playAudio(int index) { add(ListReviewAudioRequestedEvent{index}); }
void ListReviewPageState::complete() { add(ListReviewCompletedEvent{}); }

void ListReviewPageState::rowBuilt(int index) {
  QPointer<ListReviewPageState> self = this;
  FrameScheduler::shared().addPostFrameCallback([self, index] {
    if (self && self->page_) self->add(ListReviewWordVisibleEvent{index});
  });
}

void ListReviewPageState::openDetail(int index) {
  const ListReviewState& s = state();
  // Only while nothing is covered.
  if (!s.hiddenFields.isEmpty() || index < 0 || index >= s.session.words.size() || !router_) return;
  if (!s.session.wordBookId) {
    SnackBarMessenger::instance().show(QStringLiteral("词书信息缺失，无法查询收藏状态"), 4000);
    return;
  }
  WordDetailSheet::show(*router_, s.session.words.at(index), WordNotebookSource::wordBook(*s.session.wordBookId));
}

void ListReviewPageState::back() {
  if (router_ && page_ && !router_->stack().empty() && router_->stack().back()->view.data() == page_.data())
    router_->pop();
}

void ListReviewPageState::onStateUpdated() {
  const ListReviewState& s = state();
  rows_.update(s);
  Q_EMIT viewChanged();
  if (s.audioError != shownError_) {
    shownError_ = s.audioError;
    if (s.audioError) SnackBarMessenger::instance().show(*s.audioError);
  }
  if (s.completion && s.completionRevision != handledCompletion_) {
    handledCompletion_ = s.completionRevision;
    replaceWithPracticeCompletion(router_, page_, *s.completion);
  }
}

}  // namespace lk
