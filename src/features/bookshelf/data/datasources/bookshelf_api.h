#pragma once
// The service client of the resource catalogue: one operation per endpoint,
// over the shared API client. The POST operations send the JSON body they are
// given (keys in its order) and mark the request "allowAnonymous", so a body
// code 401 is refused with "资源暂不可用，请稍后重试" and opens no sign-in page.
// Replies are read as the envelope with the operation's answer record; a reply
// that does not read fails with JsonReadError, transport errors pass as
// HttpException.
#include <QCoroTask>

#include "core/network/base_response.h"
#include "features/bookshelf/data/models/album_books_response_dto.h"
#include "features/bookshelf/data/models/banner_list_response.h"
#include "features/bookshelf/data/models/category_detail_response_dto.h"
#include "features/bookshelf/data/models/picture_library_catalog_response_dto.h"
#include "features/bookshelf/data/models/resource_info_response_dto.h"
#include "platform/http/http_client.h"

namespace lk {

class BookshelfApi {
 public:
  // The client must outlive the requests' start; running requests keep what they need.
  explicit BookshelfApi(HttpClient& client) : client_(&client) {}

  // POST "/v2/resource/getAlbumBooks"
  QCoro::Task<BaseResponse<AlbumBooksResponseDto>> getAlbumBooks(Json body);
  // POST "/v2/resource/getResourceInfo"
  QCoro::Task<BaseResponse<ResourceInfoResponseDto>> getResourceInfo(Json body);
  // POST "/v2/resource/getCategoryDetail"
  QCoro::Task<BaseResponse<CategoryDetailResponseDto>> getCategoryDetail(Json body);
  // POST "/v2/resource/getPictureBookCatalog"
  QCoro::Task<BaseResponse<PictureLibraryCatalogResponseDto>> getPictureBookCatalog(Json body);
  // GET "/common/v2/banner/list/" + brand code + "/" + position; no body, no
  // query, no extra option (a body code 401 runs the sign-in handling).
  QCoro::Task<BaseResponse<BannerListResponse>> getBanners(QString brandCode, QString position);

 private:
  HttpClient* client_;
};

}  // namespace lk
