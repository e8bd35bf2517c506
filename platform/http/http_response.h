#pragma once
// A reply of the service: status, headers, the body in the form the request
// asked for, and the options of the request it answers.
#include "platform/http/http_headers.h"
#include "platform/http/request_options.h"

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include <variant>

namespace lk {

struct HttpResponse {
  // Nothing (downloads), parsed JSON, bytes, or text. An error reply whose
  // body is not the JSON it should be holds the body as text.
  using Data = std::variant<std::monostate, nlohmann::ordered_json, QByteArray, QString>;

  int statusCode = 0;
  QString statusMessage;
  HttpHeaders headers;
  Data data;
  RequestOptions requestOptions;

  bool hasJson() const { return std::holds_alternative<nlohmann::ordered_json>(data); }
  // The JSON body; a null document when the body is not JSON.
  const nlohmann::ordered_json& json() const;
  // The body as bytes or text whatever form it was kept in (JSON is dumped).
  QByteArray bytes() const;
  QString text() const;
};

}  // namespace lk
