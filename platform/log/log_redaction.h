#pragma once
// Logs never hold a URL's query (tokens, codes and signatures travel there),
// nor its user information or fragment.
#include <QString>
#include <QUrl>

namespace lk {

// The address without user information, query and fragment.
QString urlForLog(const QUrl& url);
// `text` with the query, fragment and user information of every address in
// it cut off ("http://u:pw@h/a?token=x failed" -> "http://h/a failed").
QString redactUrlQueries(const QString& text);

}  // namespace lk
