#pragma once
// A search result page's operations: it owns the page's SearchBloc (made with
// the page, searching its keyword in its scope), the automatic loading of
// next pages with the set of pages it already asked for, the load buttons,
// the category choice and card taps. QML: `SearchResultPageState { keyword: …;
// searchParams: … }` then `start()`.
#include "features/search/presentation/bloc/search_bloc.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

class SearchResultPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
  Q_PROPERTY(QVariant searchParams READ searchParams WRITE setSearchParams NOTIFY searchParamsChanged)
  Q_PROPERTY(lk::SearchBloc* bloc READ bloc NOTIFY blocChanged)
  Q_PROPERTY(QString title READ title NOTIFY keywordChanged)
  Q_PROPERTY(QString footerKind READ footerKind NOTIFY changed)
  // Names the list of the current tab of the current result (each keeps its own scroll offset).
  Q_PROPERTY(QString resultScope READ resultScope NOTIFY changed)

 public:
  explicit SearchResultPageState(QObject* parent = nullptr);

  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  QVariant searchParams() const { return searchParams_; }
  void setSearchParams(const QVariant& params);
  SearchBloc* bloc() const { return bloc_; }
  // The keyword in ASCII double quotes, then "的搜索结果".
  QString title() const { return QLatin1Char('"') + keyword_ + QStringLiteral("\"的搜索结果"); }
  QString footerKind() const;
  QString resultScope() const;

  Q_INVOKABLE void start();
  // Searches the page's keyword again (the error view's retry).
  Q_INVOKABLE void retry();
  // A scroll update of the result list: asks for the next page once when it
  // moves down to within 300 of the end.
  Q_INVOKABLE void resultScrolled(double maxExtent, double offset, double delta);
  // The load buttons and the pull-up: ask for the next page whenever one can load.
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void selectCategory(const QString& type);
  Q_INVOKABLE void openCard(QQuickItem* view, const QString& type, int row);

  int requestedPageCount() const { return static_cast<int>(requested_.size()); }

 Q_SIGNALS:
  // The controller's view changed.
  void changed();
  void keywordChanged();
  void searchParamsChanged();
  void blocChanged();
  // The user chose another category (the category guide ends).
  void categoryChosen();

 private:
  struct RequestedPage {
    QString keyword;
    std::optional<SearchParams> params;
    QString type;
    qint64 pageNo = 1;
    bool operator==(const RequestedPage&) const = default;
  };
  std::optional<RequestedPage> nextPageRequest() const;

  QString keyword_;
  QVariant searchParams_;
  QPointer<SearchBloc> bloc_;
  std::vector<RequestedPage> requested_;
};

}  // namespace lk
