#pragma once
// The sample program's account state: which requests need a signed-in user,
// and the time the signed-in user spent today (the learning reports and the
// word-study completions it sent), added to the day's statistics.
// Off by default: tests serve their records without a token.
#include "tests/support/fake_service/fake_request.h"
#include "tests/support/fake_service/fake_response.h"

#include <optional>

namespace lk::test::sample_account {

void setEnabled(bool on);
bool enabled();

// The refusal a real service gives a request without a sample account's
// token (a 401 envelope), or nothing when the request may go on.
std::optional<FakeResponse> refusalFor(const FakeRequest& request);
// True when the request carries a sample account's token.
bool signedIn(const FakeRequest& request);

// Adds to today's figures of one kind ("lesson_read", "listen", ...): its
// seconds and its count (the "<kind>_counts" figure).
void addToday(const QString& kind, qint64 seconds, qint64 count);
// Today's figures so far, by kind as the statistics carry them.
nlohmann::ordered_json today();

}  // namespace lk::test::sample_account
