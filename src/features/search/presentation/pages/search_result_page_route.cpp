#include "features/search/presentation/pages/search_result_page_route.h"

#include "app/routes/app_router.h"
#include "features/search/presentation/search_params.h"

namespace lk {

namespace {

// Only a SearchParams (or nothing) is a usable extra.
std::optional<QVariant> searchExtraOf(const RouterState& state) {
  if (!state.extra.isValid()) return QVariant();
  if (state.extra.metaType() == QMetaType::fromType<SearchParams>()) return state.extra;
  return std::nullopt;
}

}  // namespace

PageSpec SearchResultPageRoute::searchPage(const QVariant& searchParams) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/search/presentation/pages/SearchPage.qml"));
  spec.properties.insert(QStringLiteral("searchParams"), searchParams);
  return spec;
}

PageSpec SearchResultPageRoute::resultPage(const QString& keyword, const QVariant& searchParams, bool embedded) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/search/presentation/pages/SearchResultPage.qml"));
  spec.properties.insert(QStringLiteral("keyword"), keyword);
  spec.properties.insert(QStringLiteral("searchParams"), searchParams);
  spec.properties.insert(QStringLiteral("embedded"), embedded);
  return spec;
}

QCoro::Task<QVariant> SearchResultPageRoute::push(Router& router, const QString& keyword, const QVariant& searchParams) {
  PageSpec spec = resultPage(keyword, searchParams, false);
  spec.transition = RouteTransition::SlideFromRight;
  return router.pushModal(std::move(spec), RouteKind::Page, QStringLiteral("search-result-page"));
}

}  // namespace lk

LK_REGISTER_ROUTE_PAGE(search, "search", [](const ::lk::RouterState& state) -> std::optional<::lk::PageSpec> {
  const auto extra = ::lk::searchExtraOf(state);
  if (!extra) return std::nullopt;
  return ::lk::SearchResultPageRoute::searchPage(*extra);
})

LK_REGISTER_ROUTE_PAGE(search_result, "search-result",
                       [](const ::lk::RouterState& state) -> std::optional<::lk::PageSpec> {
                         const auto extra = ::lk::searchExtraOf(state);
                         if (!extra) return std::nullopt;
                         const QString keyword = state.queryParameter(QStringLiteral("keyword"));
                         return ::lk::SearchResultPageRoute::resultPage(keyword, *extra, false);
                       })
