#pragma once
// The service client of the albums a study plan or the listening list may take.
#include "platform/http/http_client.h"
#include "platform/json/json_reader.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

class SelectableAlbumSearchApi {
 public:
  explicit SelectableAlbumSearchApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/resource/search/selectable-albums": keyword, resourceType (when
  // given), pageNo, pageSize. Returns the decoded reply body.
  QCoro::Task<Json> searchRaw(QString keyword, int pageNo, int pageSize,
                              std::optional<QString> resourceType = std::nullopt);

 private:
  HttpClient* client_;
};

}  // namespace lk
