#pragma once
// The sub-category code of a category page does not name exactly one sub
// category with a positive id: the page is shown as unavailable, not as an
// error.
#include <exception>

namespace lk {

class BookshelfCategoryUnavailableException : public std::exception {
 public:
  const char* what() const noexcept override { return "BookshelfCategoryUnavailableException"; }
};

}  // namespace lk
