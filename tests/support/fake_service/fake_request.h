#pragma once
// One request as the fake service received it, kept in its log.
#include "platform/http/http_headers.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <nlohmann/json.hpp>

namespace lk::test {

struct FakeRequest {
  QString method;    // upper case
  QString path;      // decoded path under the service's base path ("/user/app/config")
  QString fullPath;  // decoded path as requested, base path included
  QList<QPair<QString, QString>> query;  // decoded, in the order sent
  HttpHeaders headers;                   // in the order sent
  QByteArray body;
  int sequence = 0;         // 1 for the first request the service received
  quint64 connection = 0;   // which connection carried it (keep-alive checks)

  bool hasQuery(const QString& key) const;
  QString queryValue(const QString& key) const;
  QString header(const QString& name) const { return headers.value(name); }
  // The body parsed as JSON; a discarded value when it is not JSON.
  nlohmann::ordered_json json() const;
};

}  // namespace lk::test
