#pragma once
// The service client of the catalogue search: one operation per endpoint over
// the shared API client, each returning the decoded reply body. Query entries
// without a value are left out; keywords travel percent-encoded as one value.
#include "platform/http/http_client.h"
#include "platform/json/json_reader.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

class SearchApi {
 public:
  static constexpr int kPageSize = 20;

  explicit SearchApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/resource/search": keyword, resourceType, scope, scopeCode,
  // subScopeCode, pageNo, pageSize (always 20), in this order.
  QCoro::Task<Json> searchRaw(QString keyword, int pageNo, std::optional<QString> resourceType,
                              std::optional<QString> scope, std::optional<QString> scopeCode,
                              std::optional<QString> subScopeCode);
  // GET "/v2/resource/search/hot-keywords", with `limit` only when given.
  QCoro::Task<Json> getHotKeywords(std::optional<int> limit = std::nullopt);

 private:
  HttpClient* client_;
};

// Adds an entry only when it has a value.
void addSearchQuery(QueryParameters& query, const char* key, const std::optional<QString>& value);

}  // namespace lk
