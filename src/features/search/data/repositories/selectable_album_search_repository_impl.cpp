#include "features/search/data/repositories/selectable_album_search_repository_impl.h"

#include "features/search/data/models/global_search_response_dto.h"
#include "features/search/domain/entities/search_exception.h"
#include "platform/http/http_exception.h"

namespace lk {

namespace {

const QString kSelectableSearchFailed = QStringLiteral("搜索失败，请稍后重试");

// The non-blank `message` (else `msg`) of an error reply's JSON body, trimmed.
std::optional<QString> selectableResponseMessage(const HttpException& error) {
  if (!error.response() || !error.response()->hasJson()) return std::nullopt;
  const Json& body = error.response()->json();
  if (!body.is_object()) return std::nullopt;
  for (const char* key : {"message", "msg"}) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) continue;
    const QString text = toQString(it->get<std::string>()).trimmed();
    if (!text.isEmpty()) return text;
  }
  return std::nullopt;
}

}  // namespace

Json SelectableAlbumSearchRepositoryImpl::requireResult(const Json& body) {
  if (!body.is_object()) throw SelectableAlbumSearchException(0, QStringLiteral("接口返回数据格式错误"));
  const auto code = body.find("code");
  const int codeValue = code != body.end() && code->is_number() ? static_cast<int>(code->get<double>()) : 0;
  const auto msg = body.find("msg");
  const QString message = msg != body.end() && msg->is_string() ? toQString(msg->get<std::string>()) : QString();
  const auto result = body.find("result");
  if (codeValue == 200) {
    if (result != body.end() && result->is_object()) return *result;
    throw SelectableAlbumSearchException(200, QStringLiteral("接口返回数据为空"));
  }
  throw SelectableAlbumSearchException(codeValue, message.isEmpty() ? kSelectableSearchFailed : message);
}

QCoro::Task<GlobalSearchResult> SelectableAlbumSearchRepositoryImpl::searchInitial(QString keyword, int pageSize) {
  (void)pageSize;  // the first page of every type is always 20 long
  SelectableAlbumSearchApi api = api_;
  const Json body = co_await api.searchRaw(std::move(keyword), 1, 20);
  const Json result = requireResult(body);
  co_return GlobalSearchResponseDto::fromJson(JsonReader(result, "result")).toEntity();
}

QCoro::Task<PaginatedSearchResult> SelectableAlbumSearchRepositoryImpl::searchPage(QString keyword, int pageNo,
                                                                                   int pageSize,
                                                                                   QString resourceType) {
  SelectableAlbumSearchApi api = api_;
  std::optional<QString> type = std::move(resourceType);
  const Json body = co_await api.searchRaw(std::move(keyword), pageNo, pageSize, std::move(type));
  const Json result = requireResult(body);
  co_return PaginatedSearchResultDto::fromJson(JsonReader(result, "result")).toEntity();
}

QString selectableAlbumSearchErrorMessage(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const SelectableAlbumSearchException& e) {
    return e.message().isEmpty() ? kSelectableSearchFailed : e.message();
  } catch (const HttpException& e) {
    if (const auto message = selectableResponseMessage(e)) return *message;
    switch (e.kind()) {
      case HttpException::Kind::ConnectionTimeout:
      case HttpException::Kind::SendTimeout:
      case HttpException::Kind::ReceiveTimeout:
        return QStringLiteral("网络连接超时，请稍后重试");
      case HttpException::Kind::ConnectionError:
        return QStringLiteral("网络连接失败，请检查网络设置");
      default:
        return QStringLiteral("网络请求失败，请稍后重试");
    }
  } catch (...) {
  }
  return kSelectableSearchFailed;
}

QString selectableAlbumSearchErrorCode(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const SelectableAlbumSearchException& e) {
    return e.code() == 404 ? QStringLiteral("not_found") : QStringLiteral("server_error");
  } catch (const HttpException& e) {
    switch (e.kind()) {
      case HttpException::Kind::ConnectionTimeout:
      case HttpException::Kind::SendTimeout:
      case HttpException::Kind::ReceiveTimeout:
        return QStringLiteral("timeout");
      case HttpException::Kind::BadResponse:
        return e.response() && e.response()->statusCode == 404 ? QStringLiteral("not_found")
                                                               : QStringLiteral("server_error");
      default:
        return QStringLiteral("network_error");
    }
  } catch (...) {
  }
  return QStringLiteral("unknown");
}

}  // namespace lk
