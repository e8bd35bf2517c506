#pragma once
// The word notebook page's controller: the notebook's words (trimmed, lower-
// cased, distinct), the details fetched for tapped words, and the one-shot
// reports (a detail to show, a failure to tell) as revision counters. Only the
// newest load or refresh lands; only the newest detail fetch lands, and a load
// or refresh drops any fetch still running.
#include "features/vocabulary/domain/repositories/word_selection_repository.h"
#include "features/word_detail/domain/repositories/word_detail_repository.h"
#include "platform/bloc/bloc.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <variant>

namespace lk {

struct WordNotebookLoadEvent {
  bool operator==(const WordNotebookLoadEvent&) const = default;
};
struct WordNotebookRefreshEvent {
  bool operator==(const WordNotebookRefreshEvent&) const = default;
};
struct WordNotebookShowDetailEvent {
  QString word;
  bool operator==(const WordNotebookShowDetailEvent&) const = default;
};
struct WordNotebookFavoriteChangedEvent {
  QString word;
  bool isFavorite = false;
  bool operator==(const WordNotebookFavoriteChangedEvent&) const = default;
};
using WordNotebookEvent = std::variant<WordNotebookLoadEvent, WordNotebookRefreshEvent, WordNotebookShowDetailEvent,
                                       WordNotebookFavoriteChangedEvent>;

struct WordNotebookState {
  bool isLoading = true;
  bool isRefreshing = false;
  bool hasLoaded = false;
  QStringList words;
  QHash<QString, WordDetail> details;
  QSet<QString> resolvedWords;
  std::optional<QString> pendingPreviewWord;
  std::optional<WordDetail> previewDetail;
  int previewRevision = 0;
  std::optional<QString> errorMessage;
  QString errorCode = QStringLiteral("unknown");
  int errorRevision = 0;
  bool operator==(const WordNotebookState&) const = default;
};

class WordNotebookBloc : public QObject, public Bloc<WordNotebookEvent, WordNotebookState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the notebook route")
  // "loading", "empty", "list" or "error": the page body.
  Q_PROPERTY(QString body READ body NOTIFY viewChanged)
  // { word, phonetic, meaning, hasDetail, pending } per row.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY viewChanged)
  Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(int errorType READ errorType NOTIFY viewChanged)

 public:
  WordNotebookBloc(std::shared_ptr<WordSelectionRepository> words, std::shared_ptr<WordDetailRepository> details,
                   QObject* parent = nullptr);

  // Trimmed and lower-cased; empty results dropped, the first of equal words kept.
  static QString normalizeWord(const QString& word);
  static QStringList normalizeWords(const QStringList& words);
  // The row's meaning: the detail's one-line meaning, else its full one, else
  // "暂无释义"; without a detail "暂无释义" once looked up, else "点击查看详情".
  static QString rowMeaning(const WordNotebookState& state, const QString& word);

  QString body() const;
  QVariantList rows() const;
  bool isRefreshing() const { return state().isRefreshing; }
  QString errorMessage() const { return state().errorMessage.value_or(QString()); }
  int errorType() const;

  Q_INVOKABLE void load() { add(WordNotebookLoadEvent{}); }
  Q_INVOKABLE void refresh() { add(WordNotebookRefreshEvent{}); }
  Q_INVOKABLE void showDetail(const QString& word) { add(WordNotebookShowDetailEvent{word}); }
  Q_INVOKABLE void favoriteChanged(const QString& word, bool isFavorite) {
    add(WordNotebookFavoriteChangedEvent{word, isFavorite});
  }

 Q_SIGNALS:
  void viewChanged();
  // previewRevision moved with a detail to show.
  void previewRequested();
  // errorRevision moved while a list is shown (a snack bar).
  void errorReported(const QString& message);
  // A refresh ended (the pull indicator stops).
  void refreshEnded(bool succeeded);

 protected:
  void onStateChanged(const WordNotebookState& previous, const WordNotebookState& next) override;

 private:
  QCoro::Task<> runLoad(bool refresh, Emitter<WordNotebookState>& emitter);
  QCoro::Task<> onShowDetail(const WordNotebookShowDetailEvent& event, Emitter<WordNotebookState>& emitter);
  QCoro::Task<> onFavoriteChanged(const WordNotebookFavoriteChangedEvent& event, Emitter<WordNotebookState>& emitter);

  std::shared_ptr<WordSelectionRepository> words_;
  std::shared_ptr<WordDetailRepository> details_;
  int loadRequestId_ = 0;
  int detailRequestId_ = 0;
};

}  // namespace lk
