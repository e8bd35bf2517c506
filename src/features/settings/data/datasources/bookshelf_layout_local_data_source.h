#pragma once
// Where the chosen bookshelf layout is stored.
#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

class BookshelfLayoutLocalDataSource {
 public:
  virtual ~BookshelfLayoutLocalDataSource() = default;
  // The stored text, or nothing. May fail.
  virtual QCoro::Task<std::optional<QString>> read() = 0;
  // False when the store reports that the write did not happen.
  virtual QCoro::Task<bool> write(QString value) = 0;
};

// The app's key-value store under "bookshelf_layout_v1"; holds nothing itself.
class SharedPreferencesBookshelfLayoutLocalDataSource : public BookshelfLayoutLocalDataSource {
 public:
  static constexpr char kKey[] = "bookshelf_layout_v1";

  QCoro::Task<std::optional<QString>> read() override;
  QCoro::Task<bool> write(QString value) override;
};

}  // namespace lk
