#include "platform/http/http_headers.h"

namespace lk {

namespace {
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
  for (const auto& e : entries) set(e.first, e.second);
}

void HttpHeaders::set(const QString& name, const QString& value) {
  bool replaced = false;
  for (qsizetype i = 0; i < entries_.size();) {
    if (sameName(entries_[i].first, name)) {
      if (!replaced) {
        entries_[i] = {name, value};
        replaced = true;
        ++i;
      } else {
        entries_.removeAt(i);
      }
    } else {
      ++i;
    }
  }
  if (!replaced) entries_.append({name, value});
}

void HttpHeaders::add(const QString& name, const QString& value) { entries_.append({name, value}); }

void HttpHeaders::remove(const QString& name) {
  entries_.removeIf([&](const Entry& e) { return sameName(e.first, name); });
}

bool HttpHeaders::contains(const QString& name) const {
  for (const auto& e : entries_)
    if (sameName(e.first, name)) return true;
  return false;
}

QString HttpHeaders::value(const QString& name, const QString& fallback) const {
  for (const auto& e : entries_)
    if (sameName(e.first, name)) return e.second;
  return fallback;
}

QStringList HttpHeaders::values(const QString& name) const {
  QStringList out;
  for (const auto& e : entries_)
    if (sameName(e.first, name)) out.append(e.second);
  return out;
}

void HttpHeaders::merge(const HttpHeaders& other) {
  for (const auto& e : other.entries_) set(e.first, e.second);
}

}  // namespace lk
