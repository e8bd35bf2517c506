#include "features/search/data/repositories/search_repository_impl.h"

#include "features/search/data/models/global_search_response_dto.h"
#include "features/search/domain/entities/search_exception.h"

namespace lk {

namespace {

// The `result` object of a successful search answer; a refusal throws.
JsonReader searchAnswerResult(const Json& body) {
  const JsonReader reader(body);
  reader.asObject();
  const int code = static_cast<int>(reader.optIntTruncated("code").value_or(0));
  const bool success = reader.optBool("success").value_or(false);
  const QString msg = reader.optQString("msg").value_or(QString());
  const auto result = reader.optObject("result");
  if (success && result) return *result;
  throw SearchException(code, SearchRepositoryImpl::errorMessage(code, msg));
}

}  // namespace

QString SearchRepositoryImpl::errorMessage(int code, const QString& serverMessage) {
  switch (code) {
    case 201:
      return QStringLiteral("搜索参数错误，请检查输入");
    case 205:
      return QStringLiteral("搜索范围不存在");
    case 500:
      return QStringLiteral("服务器繁忙，请稍后重试");
    default:
      return serverMessage.isEmpty() ? QStringLiteral("搜索失败，请稍后重试") : serverMessage;
  }
}

QCoro::Task<PaginatedSearchResult> SearchRepositoryImpl::searchPaginated(
    QString keyword, int pageNo, int pageSize, std::optional<QString> resourceType, std::optional<QString> scope,
    std::optional<QString> scopeCode, std::optional<QString> subScopeCode) {
  (void)pageSize;  // the client always asks for 20
  SearchApi api = api_;
  const Json body = co_await api.searchRaw(std::move(keyword), pageNo, std::move(resourceType), std::move(scope),
                                           std::move(scopeCode), std::move(subScopeCode));
  co_return PaginatedSearchResultDto::fromJson(searchAnswerResult(body)).toEntity();
}

QCoro::Task<GlobalSearchResult> SearchRepositoryImpl::searchGlobal(QString keyword, std::optional<QString> scope,
                                                                   std::optional<QString> scopeCode,
                                                                   std::optional<QString> subScopeCode) {
  SearchApi api = api_;
  const std::optional<QString> noType;
  const Json body = co_await api.searchRaw(std::move(keyword), 1, noType, std::move(scope), std::move(scopeCode),
                                           std::move(subScopeCode));
  co_return GlobalSearchResponseDto::fromJson(searchAnswerResult(body)).toEntity();
}

QCoro::Task<QStringList> SearchRepositoryImpl::getHotKeywords() {
  SearchApi api = api_;
  const Json body = co_await api.getHotKeywords();
  const JsonReader reader(body);
  reader.asObject();
  const int code = static_cast<int>(reader.optIntTruncated("code").value_or(0));
  const bool success = reader.optBool("success").value_or(code == 200);
  const Json* payload = nullptr;
  if (reader.has("result")) payload = &body["result"];
  else if (reader.has("data")) payload = &body["data"];
  QStringList keywords;
  if (!success || payload == nullptr) co_return keywords;
  if (!payload->is_object()) co_return keywords;
  const JsonReader result(*payload, "result");
  const auto items = result.optArray("items");
  if (!items) co_return keywords;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const QString keyword = items->at(i).asObject().optQString("keyword").value_or(QString());
    if (!keyword.isEmpty()) keywords.append(keyword);
  }
  co_return keywords;
}

}  // namespace lk
