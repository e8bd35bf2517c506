#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"

namespace lk {

namespace {

RequestOptions jsonRequest() {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  return options;
}

Json shelfEntry(const QString& resourceType, qint64 resourceId) {
  Json body = Json::object();
  body["resourceType"] = resourceType.toStdString();
  body["resourceId"] = resourceId;
  return body;
}

QCoro::Task<BaseResponse<Json>> postEntry(HttpClient* client, QString path, QString resourceType,
                                          qint64 resourceId) {
  const HttpResponse response = co_await client->post(std::move(path),
                                                      RequestBody::json(shelfEntry(resourceType, resourceId)),
                                                      jsonRequest());
  co_return BaseResponse<Json>::fromJson(response.json(), [](const Json& result) { return result; });
}

}  // namespace

QCoro::Task<BaseResponse<MyBookshelfListDto>> MyBookshelfApi::getList(int page, int pageSize) {
  RequestOptions options = jsonRequest();
  options.queryParameters = {{QStringLiteral("page"), QString::number(page)},
                             {QStringLiteral("pageSize"), QString::number(pageSize)}};
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/my-bookshelf/list"), std::move(options));
  co_return BaseResponse<MyBookshelfListDto>::fromJson(response.json(), [](const Json& result) {
    return MyBookshelfListDto::fromJson(JsonReader(result, "result"));
  });
}

QCoro::Task<BaseResponse<bool>> MyBookshelfApi::checkInBookshelf(QString resourceType, qint64 resourceId) {
  RequestOptions options = jsonRequest();
  options.queryParameters = {{QStringLiteral("resourceType"), resourceType},
                             {QStringLiteral("resourceId"), QString::number(resourceId)}};
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/my-bookshelf/check"), std::move(options));
  co_return BaseResponse<bool>::fromJson(response.json(),
                                         [](const Json& result) { return JsonReader(result, "result").asBool(); });
}

QCoro::Task<BaseResponse<Json>> MyBookshelfApi::removeFromBookshelf(QString resourceType, qint64 resourceId) {
  return postEntry(client_, QStringLiteral("/v2/my-bookshelf/remove"), std::move(resourceType), resourceId);
}

QCoro::Task<BaseResponse<Json>> MyBookshelfApi::addToBookshelf(QString resourceType, qint64 resourceId) {
  return postEntry(client_, QStringLiteral("/v2/my-bookshelf/add"), std::move(resourceType), resourceId);
}

}  // namespace lk
