#pragma once
// Whether the one-time category guide of the search results was finished,
// kept in the key-value store.
#include <optional>

namespace lk {

class SearchCategoryGuideRepository {
 public:
  static constexpr const char* kKey = "search_category_guide_completed_v1";

  // The stored flag (false when absent); nothing when the store cannot be read.
  std::optional<bool> isCompleted() const;
  // Stores true; false when the store refused the write.
  bool complete();
};

}  // namespace lk
