#pragma once
// The operations of the word book selection, search and notebook pages: each
// page state is parented to its page and closes the page through the router.
#include "features/vocabulary/presentation/bloc/word_book_catalog_bloc.h"
#include "features/vocabulary/presentation/bloc/word_book_search_bloc.h"
#include "features/vocabulary/presentation/bloc/word_notebook_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

// Choosing a book on the selection or search page: a joined book with a plan
// gives its plan at once; any other opens the plan sheet (creating) and gives
// what it returns.
QCoro::Task<std::optional<int>> chooseWordBookPlan(WordBook book);

class WordBookSelectPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the word book selection route")
  Q_PROPERTY(lk::WordBookCatalogBloc* bloc READ bloc CONSTANT)

 public:
  WordBookSelectPageState(WordBookCatalogBloc* bloc, QObject* page);
  WordBookCatalogBloc* bloc() const { return bloc_; }

  Q_INVOKABLE void back();
  // Opens "/word-book-search"; a plan id it returns closes this page with it.
  Q_INVOKABLE void openSearch();
  Q_INVOKABLE void chooseBook(int row);

 private:
  QCoro::Task<> runOpenSearch();
  QCoro::Task<> runChooseBook(WordBook book);
  void closeWith(int planId);

  QPointer<WordBookCatalogBloc> bloc_;
  QPointer<QObject> page_;
};

class WordBookSearchPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the word book search route")
  Q_PROPERTY(lk::WordBookSearchBloc* bloc READ bloc CONSTANT)

 public:
  WordBookSearchPageState(WordBookSearchBloc* bloc, QObject* page);
  WordBookSearchBloc* bloc() const { return bloc_; }

  Q_INVOKABLE void back();
  Q_INVOKABLE void chooseBook(int row);

 private:
  QCoro::Task<> runChooseBook(WordBook book);

  QPointer<WordBookSearchBloc> bloc_;
  QPointer<QObject> page_;
};

class WordNotebookPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the notebook route")
  Q_PROPERTY(lk::WordNotebookBloc* bloc READ bloc CONSTANT)

 public:
  WordNotebookPageState(WordNotebookBloc* bloc, int wordBookId, QObject* page);
  WordNotebookBloc* bloc() const { return bloc_; }

  Q_INVOKABLE void back();

 private:
  void openPreview();

  QPointer<WordNotebookBloc> bloc_;
  QPointer<QObject> page_;
  int wordBookId_ = 0;
};

}  // namespace lk
