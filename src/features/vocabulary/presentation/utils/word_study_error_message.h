#pragma once
// What a failed word-study call means to the user: a Chinese message, the
// service's business code, whether it was the membership refusal (code 4001),
// and the failure kind the error views choose their picture by. All take any
// thrown value and never throw.
#include <QString>

#include <exception>
#include <optional>

namespace lk {

QString wordStudyErrorMessage(const std::exception_ptr& error);
std::optional<int> wordStudyBusinessErrorCode(const std::exception_ptr& error);
bool isWordStudyMembershipRequired(const std::exception_ptr& error);
// "not_found", "server_error", "timeout", "network_error" or "unknown".
QString wordStudyErrorCode(const std::exception_ptr& error);

// The text form of a thrown value: our service, transport and reading errors
// give texts that contain "Exception" (never a service message); any other
// standard exception its what(); anything else an empty text.
QString errorTextForm(const std::exception_ptr& error);

}  // namespace lk

namespace lk {

// The error view's kind (ErrorType, as its index) for a failure kind of
// wordStudyErrorCode: anything unrecognised is unknown.
int wordStudyErrorViewType(const QString& errorCode);

}  // namespace lk
