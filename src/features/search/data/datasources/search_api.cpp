#include "features/search/data/datasources/search_api.h"

namespace lk {

void addSearchQuery(QueryParameters& query, const char* key, const std::optional<QString>& value) {
  if (value) query.append({QString::fromLatin1(key), *value});
}

QCoro::Task<Json> SearchApi::searchRaw(QString keyword, int pageNo, std::optional<QString> resourceType,
                                       std::optional<QString> scope, std::optional<QString> scopeCode,
                                       std::optional<QString> subScopeCode) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  addSearchQuery(options.queryParameters, "keyword", keyword);
  addSearchQuery(options.queryParameters, "resourceType", resourceType);
  addSearchQuery(options.queryParameters, "scope", scope);
  addSearchQuery(options.queryParameters, "scopeCode", scopeCode);
  addSearchQuery(options.queryParameters, "subScopeCode", subScopeCode);
  addSearchQuery(options.queryParameters, "pageNo", QString::number(pageNo));
  addSearchQuery(options.queryParameters, "pageSize", QString::number(kPageSize));
  const HttpResponse response = co_await client_->get(QStringLiteral("/v2/resource/search"), std::move(options));
  co_return response.json();
}

QCoro::Task<Json> SearchApi::getHotKeywords(std::optional<int> limit) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  if (limit) addSearchQuery(options.queryParameters, "limit", QString::number(*limit));
  const HttpResponse response =
      co_await client_->get(QStringLiteral("/v2/resource/search/hot-keywords"), std::move(options));
  co_return response.json();
}

}  // namespace lk
