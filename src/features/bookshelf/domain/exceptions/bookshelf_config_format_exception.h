#pragma once
// A bookshelf home configuration (as the service sends it, or as it was
// cached) breaks a rule of its format. The message names the rule; it is
// never shown to the user.
#include "features/bookshelf/domain/exceptions/format_exception.h"

namespace lk {

class BookshelfConfigFormatException : public FormatException {
 public:
  using FormatException::FormatException;
};

}  // namespace lk
