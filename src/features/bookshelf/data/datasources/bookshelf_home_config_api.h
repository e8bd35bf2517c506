#pragma once
// The remote app configuration as the bookshelf home reads it: one operation,
// GET "/user/app/config", answering the decoded reply body unchanged (the
// repository checks the envelope itself).
#include <QCoroTask>

#include "platform/json/json_reader.h"

namespace lk {

class HttpClient;

class BookshelfHomeConfigApi {
 public:
  // The client must outlive the calls.
  explicit BookshelfHomeConfigApi(HttpClient& client) : client_(client) {}

  QCoro::Task<Json> getAppConfig();

 private:
  HttpClient& client_;
};

}  // namespace lk
