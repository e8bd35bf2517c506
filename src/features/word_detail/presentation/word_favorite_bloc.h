#pragma once
// The word sheet's notebook control: whether the word is in the user's word
// notebook, and adding or removing it (optimistically, restored on failure).
// The word is trimmed and lower-cased once and used so everywhere. Both
// events run concurrently; guards keep them apart. One-shot effects are the
// revision counters: errorRevision (show errorMessage), changeRevision (a
// change the service confirmed).
#include "platform/bloc/bloc.h"
#include "shared/models/word_notebook_source.h"
#include "shared/repositories/word_notebook_repository.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <variant>

namespace lk {

struct WordFavoriteStartedEvent {
  bool operator==(const WordFavoriteStartedEvent&) const = default;
  QString toString() const { return QStringLiteral("WordFavoriteEvent.started()"); }
};
struct WordFavoriteToggledEvent {
  bool operator==(const WordFavoriteToggledEvent&) const = default;
  QString toString() const { return QStringLiteral("WordFavoriteEvent.toggled()"); }
};
using WordFavoriteEvent = std::variant<WordFavoriteStartedEvent, WordFavoriteToggledEvent>;

struct WordFavoriteState {
  QString word;
  bool isFavorite = false;
  bool isLoading = true;
  bool isUpdating = false;
  bool statusLoaded = false;
  std::optional<QString> errorMessage;
  int errorRevision = 0;
  int changeRevision = 0;
  bool operator==(const WordFavoriteState&) const = default;
};

class WordFavoriteBloc : public QObject, public Bloc<WordFavoriteEvent, WordFavoriteState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the word sheet")
  Q_PROPERTY(QString word READ word CONSTANT)
  Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY controlChanged)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY controlChanged)
  Q_PROPERTY(bool isUpdating READ isUpdating NOTIFY controlChanged)
  Q_PROPERTY(bool statusLoaded READ statusLoaded NOTIFY controlChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY controlChanged)

 public:
  WordFavoriteBloc(std::shared_ptr<WordNotebookRepository> repository, WordNotebookSource source, const QString& word,
                   QObject* parent = nullptr);

  QString word() const { return state().word; }
  bool isFavorite() const { return state().isFavorite; }
  bool isLoading() const { return state().isLoading; }
  bool isUpdating() const { return state().isUpdating; }
  bool statusLoaded() const { return state().statusLoaded; }
  QString errorMessage() const { return state().errorMessage.value_or(QString()); }

  Q_INVOKABLE void started() { add(WordFavoriteStartedEvent{}); }
  Q_INVOKABLE void toggled() { add(WordFavoriteToggledEvent{}); }

  // The shown message of a failure: the error's text form, trimmed, when it is
  // not empty, at most 40 characters and free of "Exception"; else `fallback`.
  static QString messageFor(const std::exception_ptr& error, const QString& fallback);

 Q_SIGNALS:
  void controlChanged();
  // One-shot effects for the sheet.
  void errorRaised(const QString& message);
  void favoriteChanged(const QString& word, bool isFavorite);

 protected:
  void onStateChanged(const WordFavoriteState& previous, const WordFavoriteState& next) override;

 private:
  QCoro::Task<> onStarted(const WordFavoriteStartedEvent& event, Emitter<WordFavoriteState>& emitter);
  QCoro::Task<> onToggled(const WordFavoriteToggledEvent& event, Emitter<WordFavoriteState>& emitter);
  // Whether the status query succeeded.
  QCoro::Task<bool> loadStatus(Emitter<WordFavoriteState>& emitter);

  std::shared_ptr<WordNotebookRepository> repository_;
  WordNotebookSource source_;
  bool toggling_ = false;
};

}  // namespace lk
