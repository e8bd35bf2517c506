#include "core/utils/service_date_time.h"

namespace lk {

std::optional<QDateTime> parseServiceDateTime(const QString& text) {
  QString iso = text;
  const qsizetype blank = iso.indexOf(QLatin1Char(' '));
  if (blank >= 0) iso[blank] = QLatin1Char('T');
  QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!parsed.isValid()) {
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    if (date.isValid()) parsed = date.startOfDay();
  }
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

}  // namespace lk
