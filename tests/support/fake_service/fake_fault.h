#pragma once
// A switch that makes the fake service misbehave, for every endpoint or for
// one path (FakeService::setFault). The answer faults replace what the route
// would say; the delivery faults change how the route's answer is sent.
#include <QString>

namespace lk::test {

struct FakeFault {
  enum class Kind {
    BodyCode,            // HTTP 200 with a failure envelope carrying `value` as "code" (401, 4001)
    HttpStatus,          // HTTP `value` with a failure envelope of the same code
    DelayBeforeHeaders,  // `value` ms of silence before the status line (receive time-out)
    DelayMidBody,        // `value` ms of silence in the middle of the body (receive time-out)
    StallRequestBody,    // stop reading the request body (send time-out of a large body)
    BrokenBody,          // announce the full length, send half the body, close
    BrokenJson,          // HTTP 200, JSON content type, a body cut off mid-document
  };

  Kind kind = Kind::BodyCode;
  int value = 0;
  int remaining = -1;  // how many more requests it applies to; -1: all

  static FakeFault bodyCode(int code) { return {Kind::BodyCode, code}; }
  static FakeFault httpStatus(int status) { return {Kind::HttpStatus, status}; }
  static FakeFault delayBeforeHeaders(int ms) { return {Kind::DelayBeforeHeaders, ms}; }
  static FakeFault delayMidBody(int ms) { return {Kind::DelayMidBody, ms}; }
  static FakeFault stallRequestBody() { return {Kind::StallRequestBody, 0}; }
  static FakeFault brokenBody() { return {Kind::BrokenBody, 0}; }
  static FakeFault brokenJson() { return {Kind::BrokenJson, 0}; }

  // Applies to the next `n` requests only.
  FakeFault times(int n) const {
    FakeFault f = *this;
    f.remaining = n;
    return f;
  }
};

}  // namespace lk::test
