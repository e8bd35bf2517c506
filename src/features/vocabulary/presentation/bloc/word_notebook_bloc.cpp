#include "features/vocabulary/presentation/bloc/word_notebook_bloc.h"

#include "features/vocabulary/presentation/utils/word_study_error_message.h"
#include "features/word_detail/domain/errors/word_detail_exception.h"

namespace lk {

namespace {

// The first detail whose key, or whose own word, is the word.
const WordDetail* notebookDetailFor(const QHash<QString, WordDetail>& details, const QString& word) {
  for (auto it = details.constBegin(); it != details.constEnd(); ++it)
    if (WordNotebookBloc::normalizeWord(it.key()) == word || WordNotebookBloc::normalizeWord(it.value().word) == word)
      return &it.value();
  return nullptr;
}

QString notebookDetailErrorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const WordDetailException& detailError) {
    if (!detailError.message().isEmpty()) return detailError.message();
  } catch (...) {
  }
  return wordStudyErrorMessage(error);
}

}  // namespace

WordNotebookBloc::WordNotebookBloc(std::shared_ptr<WordSelectionRepository> words,
                                   std::shared_ptr<WordDetailRepository> details, QObject* parent)
    : QObject(parent), Bloc(WordNotebookState{}), words_(std::move(words)), details_(std::move(details)) {
  on<WordNotebookLoadEvent>([this](const WordNotebookLoadEvent&, Emitter<WordNotebookState>& emitter) {
    return runLoad(false, emitter);
  });
  on<WordNotebookRefreshEvent>([this](const WordNotebookRefreshEvent&, Emitter<WordNotebookState>& emitter) {
    return runLoad(true, emitter);
  });
  on<WordNotebookShowDetailEvent>(&WordNotebookBloc::onShowDetail);
  on<WordNotebookFavoriteChangedEvent>(&WordNotebookBloc::onFavoriteChanged);
}

QString WordNotebookBloc::normalizeWord(const QString& word) { return word.trimmed().toLower(); }

QStringList WordNotebookBloc::normalizeWords(const QStringList& words) {
  QStringList out;
  for (const QString& word : words) {
    const QString normal = normalizeWord(word);
    if (!normal.isEmpty() && !out.contains(normal)) out << normal;
  }
  return out;
}

QString WordNotebookBloc::rowMeaning(const WordNotebookState& state, const QString& word) {
  if (const auto it = state.details.constFind(word); it != state.details.constEnd()) {
    if (!it->oneLineChinese.isEmpty()) return it->oneLineChinese;
    if (!it->chinese.isEmpty()) return it->chinese;
    return QStringLiteral("暂无释义");
  }
  return state.resolvedWords.contains(word) ? QStringLiteral("暂无释义") : QStringLiteral("点击查看详情");
}

QString WordNotebookBloc::body() const {
  const WordNotebookState& s = state();
  if (s.isLoading && !s.hasLoaded) return QStringLiteral("loading");
  if (s.hasLoaded && s.words.isEmpty()) return QStringLiteral("empty");
  if (s.hasLoaded || !s.errorMessage) return QStringLiteral("list");
  return QStringLiteral("error");
}

QVariantList WordNotebookBloc::rows() const {
  const WordNotebookState& s = state();
  QVariantList out;
  for (const QString& word : s.words) {
    const auto it = s.details.constFind(word);
    const bool hasDetail = it != s.details.constEnd();
    out.append(QVariantMap{{QStringLiteral("word"), word},
                           {QStringLiteral("phonetic"), hasDetail ? it->phonetic : QString()},
                           {QStringLiteral("meaning"), rowMeaning(s, word)},
                           {QStringLiteral("hasDetail"), hasDetail},
                           {QStringLiteral("pending"), s.pendingPreviewWord == word}});
  }
  return out;
}

int WordNotebookBloc::errorType() const { return wordStudyErrorViewType(state().errorCode); }

void WordNotebookBloc::onStateChanged(const WordNotebookState& previous, const WordNotebookState& next) {
  Q_EMIT viewChanged();
  if (previous.isRefreshing && !next.isRefreshing) Q_EMIT refreshEnded(!next.errorMessage);
  if (next.previewRevision != previous.previewRevision && next.previewDetail) Q_EMIT previewRequested();
  if (next.errorRevision != previous.errorRevision && next.hasLoaded && next.errorMessage)
    Q_EMIT errorReported(*next.errorMessage);
}

QCoro::Task<> WordNotebookBloc::runLoad(bool refresh, Emitter<WordNotebookState>& emitter) {
  const int request = ++loadRequestId_;
  ++detailRequestId_;
  const bool listShown = state().hasLoaded;
  WordNotebookState started = state();
  started.isLoading = !refresh;
  started.isRefreshing = refresh;
  started.pendingPreviewWord.reset();
  started.errorMessage.reset();
  emitter(started);
  std::shared_ptr<WordSelectionRepository> words = words_;
  NotebookWordList list;
  std::exception_ptr failure;
  try {
    list = co_await words->getNotebookWords();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != loadRequestId_) co_return;
  if (!failure) {
    WordNotebookState loaded;
    loaded.isLoading = false;
    loaded.hasLoaded = true;
    loaded.words = normalizeWords(list.words);
    emitter(loaded);
    co_return;
  }
  WordNotebookState next = state();
  next.isLoading = false;
  next.isRefreshing = false;
  next.errorMessage = wordStudyErrorMessage(failure);
  next.errorCode = wordStudyErrorCode(failure);
  ++next.errorRevision;
  // The refresh made any running fetch stale, so no row keeps its spinner.
  next.pendingPreviewWord.reset();
  if (!(refresh && listShown)) {
    next.hasLoaded = false;
    next.words.clear();
    next.details.clear();
    next.resolvedWords.clear();
    next.previewDetail.reset();
    next.previewRevision = 0;
  }
  emitter(next);
}

QCoro::Task<> WordNotebookBloc::onShowDetail(const WordNotebookShowDetailEvent& event,
                                             Emitter<WordNotebookState>& emitter) {
  if (!state().hasLoaded) co_return;
  const QString word = normalizeWord(event.word);
  if (word.isEmpty() || !state().words.contains(word)) co_return;
  if (const WordDetail* known = notebookDetailFor(state().details, word)) {
    WordNotebookState next = state();
    next.previewDetail = *known;
    ++next.previewRevision;
    next.pendingPreviewWord.reset();
    next.errorMessage.reset();
    emitter(next);
    co_return;
  }
  const int request = ++detailRequestId_;
  WordNotebookState pending = state();
  pending.pendingPreviewWord = word;
  pending.errorMessage.reset();
  emitter(pending);
  std::shared_ptr<WordDetailRepository> details = details_;
  WordDetailMap found;
  std::exception_ptr failure;
  QStringList asked;
  asked << word;
  try {
    found = co_await details->getDetails(asked);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != detailRequestId_) co_return;
  WordNotebookState next = state();
  next.pendingPreviewWord.reset();
  if (failure) {
    next.errorMessage = notebookDetailErrorMessage(failure);
    next.errorCode = wordStudyErrorCode(failure);
    ++next.errorRevision;
    emitter(next);
    co_return;
  }
  QHash<QString, WordDetail> fetched;
  for (const auto& entry : found) fetched.insert(entry.first, entry.second);
  const WordDetail* match = notebookDetailFor(fetched, word);
  std::optional<WordDetail> shown;
  if (match) {
    shown = *match;
    shown->word = word;
  }
  for (auto it = fetched.constBegin(); it != fetched.constEnd(); ++it) next.details.insert(it.key(), it.value());
  if (shown) next.details.insert(word, *shown);
  next.resolvedWords.insert(word);
  if (shown) {
    next.previewDetail = shown;
    ++next.previewRevision;
  } else {
    next.errorMessage = QStringLiteral("暂无该单词详情");
    ++next.errorRevision;
  }
  emitter(next);
}

QCoro::Task<> WordNotebookBloc::onFavoriteChanged(const WordNotebookFavoriteChangedEvent& event,
                                                  Emitter<WordNotebookState>& emitter) {
  if (!state().hasLoaded) co_return;
  const QString word = normalizeWord(event.word);
  if (word.isEmpty()) co_return;
  WordNotebookState next = state();
  if (event.isFavorite && !next.words.contains(word)) next.words.prepend(word);
  if (!event.isFavorite) next.words.removeAll(word);
  emitter(next);
}

}  // namespace lk
