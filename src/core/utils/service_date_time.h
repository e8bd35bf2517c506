#pragma once
// Dates and times as the service writes them: ISO 8601 "2024-03-05",
// "2024-03-05T08:07:09", with a blank for the T, optional fractions and an
// optional zone ("Z", "+08:00"). Without a zone the time is local.
#include <QDateTime>
#include <QString>

#include <optional>

namespace lk {

// Nothing when the text is not such a date (a date alone is its local midnight).
std::optional<QDateTime> parseServiceDateTime(const QString& text);

}  // namespace lk
