#include "features/word_detail/presentation/word_favorite_bloc.h"

#include "features/vocabulary/presentation/utils/word_study_error_message.h"

#include <QPointer>

namespace lk {

namespace {
WordFavoriteState initialWordFavoriteState(const QString& word) {
  WordFavoriteState state;
  state.word = word.trimmed().toLower();
  return state;
}
}  // namespace

WordFavoriteBloc::WordFavoriteBloc(std::shared_ptr<WordNotebookRepository> repository, WordNotebookSource source,
                                   const QString& word, QObject* parent)
    : QObject(parent),
      Bloc(initialWordFavoriteState(word)),
      repository_(std::move(repository)),
      source_(std::move(source)) {
  on<WordFavoriteStartedEvent>(&WordFavoriteBloc::onStarted);
  on<WordFavoriteToggledEvent>(&WordFavoriteBloc::onToggled);
}

QString WordFavoriteBloc::messageFor(const std::exception_ptr& error, const QString& fallback) {
  const QString text = errorTextForm(error).trimmed();
  if (text.isEmpty() || text.size() > 40 || text.contains(QStringLiteral("Exception"))) return fallback;
  return text;
}

void WordFavoriteBloc::onStateChanged(const WordFavoriteState& previous, const WordFavoriteState& next) {
  Q_EMIT controlChanged();
  if (next.errorRevision != previous.errorRevision && next.errorMessage) Q_EMIT errorRaised(*next.errorMessage);
  if (next.changeRevision != previous.changeRevision) Q_EMIT favoriteChanged(next.word, next.isFavorite);
}

QCoro::Task<> WordFavoriteBloc::onStarted(const WordFavoriteStartedEvent&, Emitter<WordFavoriteState>& emitter) {
  co_await loadStatus(emitter);
}

QCoro::Task<bool> WordFavoriteBloc::loadStatus(Emitter<WordFavoriteState>& emitter) {
  WordFavoriteState next = state();
  if (next.word.isEmpty()) {
    next.isLoading = false;
    next.statusLoaded = false;
    next.errorMessage = QStringLiteral("单词信息缺失，无法查询收藏状态");
    ++next.errorRevision;
    emitter(next);
    co_return false;
  }
  next.isLoading = true;
  next.errorMessage.reset();
  emitter(next);

  const auto repository = repository_;
  const QString word = next.word;
  std::exception_ptr failure;
  bool collected = false;
  try {
    collected = co_await repository->isWordCollected(word);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return false;
  next = state();
  next.isLoading = false;
  if (failure) {
    next.statusLoaded = false;
    next.errorMessage = messageFor(failure, QStringLiteral("收藏状态加载失败，请稍后重试"));
    ++next.errorRevision;
    emitter(next);
    co_return false;
  }
  next.isFavorite = collected;
  next.statusLoaded = true;
  emitter(next);
  co_return true;
}

QCoro::Task<> WordFavoriteBloc::onToggled(const WordFavoriteToggledEvent&, Emitter<WordFavoriteState>& emitter) {
  if (toggling_ || state().isLoading || state().isUpdating) co_return;
  toggling_ = true;
  // Cleared however the toggle ends, unless the controller is gone by then.
  struct ToggleGuard {
    QPointer<WordFavoriteBloc> bloc;
    ~ToggleGuard() {
      if (bloc) bloc->toggling_ = false;
    }
  } guard{this};

  if (!state().statusLoaded) {
    const bool loaded = co_await loadStatus(emitter);
    if (!loaded || emitter.isDone()) co_return;
  }

  const bool before = state().isFavorite;
  const bool target = !before;
  WordFavoriteState next = state();
  next.isFavorite = target;
  next.isUpdating = true;
  next.errorMessage.reset();
  emitter(next);

  const auto repository = repository_;
  const WordNotebookSource source = source_;
  const QString word = next.word;
  std::exception_ptr failure;
  try {
    if (target) {
      co_await repository->addWord(source, word);
    } else {
      co_await repository->removeWord(word);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  next = state();
  next.isUpdating = false;
  if (failure) {
    next.isFavorite = before;
    next.errorMessage = messageFor(failure, target ? QStringLiteral("收藏失败，请稍后重试")
                                                   : QStringLiteral("移除收藏失败，请稍后重试"));
    ++next.errorRevision;
  } else {
    next.statusLoaded = true;
    ++next.changeRevision;
  }
  emitter(next);
}

}  // namespace lk
