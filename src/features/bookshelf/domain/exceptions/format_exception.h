#pragma once
// Input or an answer that does not have the expected form: an id text that is
// not a decimal integer, or an answer without the data it must carry.
#include "core/error/exceptions.h"

namespace lk {

class FormatException : public AppException {
 public:
  using AppException::AppException;
};

}  // namespace lk
