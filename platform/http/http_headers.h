#pragma once
// An ordered list of HTTP header fields. Names compare case-insensitively;
// setting a name replaces every field of that name in place, so the order in
// which headers were first added is the order in which they are sent.
#include <QList>
#include <QPair>
#include <QString>

namespace lk {

class HttpHeaders {
 public:
  using Entry = QPair<QString, QString>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Entry> entries);

  // Replaces the fields named `name` (keeping the first one's position) or appends.
  void set(const QString& name, const QString& value);
  // Appends a field even when one of the same name exists.
  void add(const QString& name, const QString& value);
  void remove(const QString& name);
  bool contains(const QString& name) const;
  // The first value of `name`, or `fallback` when absent.
  QString value(const QString& name, const QString& fallback = {}) const;
  // Every value of `name` in order.
  QStringList values(const QString& name) const;

  // Sets every field of `other` over this list (other wins on the same name).
  void merge(const HttpHeaders& other);

  const QList<Entry>& entries() const { return entries_; }
  bool isEmpty() const { return entries_.isEmpty(); }
  qsizetype size() const { return entries_.size(); }

  bool operator==(const HttpHeaders&) const = default;

 private:
  QList<Entry> entries_;
};

}  // namespace lk
