#pragma once
// Failures of the recent-listening store, each with its Chinese message:
//  - argument: a caller passed what can never be valid;
//  - format: stored or given data breaks the queue's rules;
//  - state: the account or the service is not in a usable state.
#include "core/error/exceptions.h"

namespace lk {

class RecentListeningException : public AppException {
 public:
  using AppException::AppException;
};

class RecentListeningArgumentException : public RecentListeningException {
 public:
  using RecentListeningException::RecentListeningException;
};

class RecentListeningFormatException : public RecentListeningException {
 public:
  using RecentListeningException::RecentListeningException;
};

class RecentListeningStateException : public RecentListeningException {
 public:
  using RecentListeningException::RecentListeningException;
};

}  // namespace lk
