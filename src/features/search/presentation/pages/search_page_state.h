#pragma once
// The search entry page's operations: it owns the page's SearchBloc (made with
// the page, loaded with the page's scope), the hint of the search bar, the
// keyword of the two-panel layout's result panel, starting a search and the
// confirmed clearing of the history. QML: `SearchPageState { searchParams: … }`
// then `start()` once its properties are set.
#include "features/search/presentation/bloc/search_bloc.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lk {

class SearchPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariant searchParams READ searchParams WRITE setSearchParams NOTIFY searchParamsChanged)
  Q_PROPERTY(lk::SearchBloc* bloc READ bloc NOTIFY blocChanged)
  Q_PROPERTY(QString hintText READ hintText NOTIFY changed)
  Q_PROPERTY(QString panelKeyword READ panelKeyword NOTIFY panelKeywordChanged)
  // The scope a search runs in now (the loaded state's, else the page's), for the result panel.
  Q_PROPERTY(QVariant currentSearchParams READ currentSearchParams NOTIFY changed)

 public:
  explicit SearchPageState(QObject* parent = nullptr);

  QVariant searchParams() const { return searchParams_; }
  void setSearchParams(const QVariant& params);
  SearchBloc* bloc() const { return bloc_; }
  QString hintText() const;
  QString panelKeyword() const { return panelKeyword_; }
  QVariant currentSearchParams() const;

  // Makes the controller and loads the page (once).
  Q_INVOKABLE void start();
  // A keyword from the bar or a pill: stored in the history, then searched in
  // the panel (two panels) or on a pushed result page.
  Q_INVOKABLE void search(const QString& keyword, bool twoPanel, QQuickItem* view = nullptr);
  // Asks before clearing the history.
  Q_INVOKABLE void clearHistoryTapped();

  static std::optional<SearchParams> paramsOf(const QVariant& value);

 Q_SIGNALS:
  // The controller's view changed.
  void changed();
  void searchParamsChanged();
  void blocChanged();
  // Only when the panel's keyword really changed: the same keyword keeps the panel's page.
  void panelKeywordChanged();

 private:
  QVariant searchParams_;
  QPointer<SearchBloc> bloc_;
  QString panelKeyword_;
};

}  // namespace lk
