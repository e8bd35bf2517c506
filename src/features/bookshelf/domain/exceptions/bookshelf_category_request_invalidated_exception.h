#pragma once
// A reset of the category page loader overtook a running request; its answer
// is not delivered.
#include <exception>

namespace lk {

class BookshelfCategoryRequestInvalidatedException : public std::exception {
 public:
  const char* what() const noexcept override { return "BookshelfCategoryRequestInvalidatedException"; }
};

}  // namespace lk
