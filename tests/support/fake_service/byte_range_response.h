#pragma once
// Answers a GET of bytes the way a file server does for media players: with
// a "Range: bytes=a-b" (or "a-", or "-n") header, 206 and that part with its
// Content-Range; without one, 200 and everything; a range that lies outside
// the bytes, 416. Every answer says "Accept-Ranges: bytes", so players seek
// by asking for the part they need.
#include "tests/support/fake_service/fake_request.h"
#include "tests/support/fake_service/fake_response.h"

namespace lk::test {

FakeResponse rangedBytes(const QByteArray& bytes, const QString& contentType, const FakeRequest& request);

}  // namespace lk::test
