#pragma once
// Start-up steps whose services come with later work: each stand-in does the
// least the start-up needs and says so on the console. Replace each one with
// the real service when it exists.
#include <QCoroTask>

namespace lk {

class HttpClient;

class StartupStandIns {
 public:
  // Step 13: loads the profile menu list from the service and reports how it
  // went; nothing is cached until the profile's menu items exist.
  static QCoro::Task<> loadMenuList(HttpClient& client);
};

}  // namespace lk
