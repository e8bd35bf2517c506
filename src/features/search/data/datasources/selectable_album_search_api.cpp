#include "features/search/data/datasources/selectable_album_search_api.h"

#include "features/search/data/datasources/search_api.h"

namespace lk {

QCoro::Task<Json> SelectableAlbumSearchApi::searchRaw(QString keyword, int pageNo, int pageSize,
                                                      std::optional<QString> resourceType) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  addSearchQuery(options.queryParameters, "keyword", keyword);
  addSearchQuery(options.queryParameters, "resourceType", resourceType);
  addSearchQuery(options.queryParameters, "pageNo", QString::number(pageNo));
  addSearchQuery(options.queryParameters, "pageSize", QString::number(pageSize));
  const HttpResponse response =
      co_await client_->get(QStringLiteral("/v2/resource/search/selectable-albums"), std::move(options));
  co_return response.json();
}

}  // namespace lk
