// The one error type of the embedded database layer.
#pragma once

#include <QString>

#include <stdexcept>

namespace lk {

class DatabaseError : public std::runtime_error {
 public:
  // `code` is SQLite's extended result code, or 0 for errors of this layer
  // (wrong column kind, a write outside a transaction, a newer schema).
  DatabaseError(const QString& message, int code = 0);

  int code() const { return code_; }
  // The file is not a database or its content is damaged.
  bool isCorruption() const;

 private:
  int code_;
};

}  // namespace lk
