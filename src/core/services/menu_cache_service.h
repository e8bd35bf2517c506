#pragma once
// The last loaded profile menu list, so the profile page can show it at once.
// Written by the start-up's menu load, the profile controller and the TV
// installation's release refresh; the last writer wins.
#include <memory>
#include <vector>

namespace lk {

struct MenuItem;  // an entry of the profile's function list

class MenuCacheService {
 public:
  static MenuCacheService& instance();

  // Null until a list was stored.
  std::shared_ptr<const std::vector<MenuItem>> menuList;

 private:
  MenuCacheService() = default;
};

}  // namespace lk
