#pragma once
// One word-study request over the shared API client: no headers or extras of
// its own (so a body code 401 opens the sign-in page), a JSON reply read as
// the word-study envelope with the operation's payload reader. Transport
// errors pass unchanged as HttpException; a reply without a body value fails
// with WordStudyNullReplyException, one that does not read with JsonReadError.
#include "features/vocabulary/data/models/word_study_response.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk::word_study_request {

struct Call {
  QString method;
  QString path;
  QueryParameters query;
  RequestBody body;
};

template <typename T>
QCoro::Task<WordStudyResponse<T>> send(HttpClient* client, Call call,
                                      typename WordStudyResponse<T>::PayloadReader readPayload) {
  RequestOptions options;
  options.method = call.method;
  options.path = call.path;
  options.queryParameters = call.query;
  options.body = call.body;
  options.responseType = ResponseType::Json;
  const HttpResponse response = co_await client->request(std::move(options));
  co_return WordStudyResponse<T>::fromJson(response.json(), readPayload);
}

// The payload reader of a record type.
template <typename Dto>
typename WordStudyResponse<Dto>::PayloadReader recordReader() {
  return [](const JsonReader& json) { return Dto::fromJson(json); };
}

}  // namespace lk::word_study_request
