#include "core/services/menu_cache_service.h"

namespace lk {

MenuCacheService& MenuCacheService::instance() {
  static MenuCacheService* service = new MenuCacheService();  // lives for the process
  return *service;
}

}  // namespace lk
