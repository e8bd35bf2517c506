// The embedded database: SQLite files, one shared connection per file.
//
//   static const DatabaseSchema kSchema{
//       "reading_preferences", DatabaseFolder::Support,
//       {[](WriteTransaction& tx) {            // version 0 -> 1
//          tx.execute("CREATE TABLE prefs(id INTEGER PRIMARY KEY, mode TEXT)");
//        }}};
//   auto db = Database::open(kSchema);         // lazy, shared, throws DatabaseError
//   db->write([&](WriteTransaction& tx) {
//     tx.execute("INSERT OR REPLACE INTO prefs(id, mode) VALUES(1, ?)", {mode});
//   });
//   auto row = db->selectOne("SELECT mode FROM prefs WHERE id = 1");
//
// - The file is "<name>.sqlite" in the app's support or cache folder. The first
//   open of a file in the process connects, switches to WAL, checks the file and
//   migrates it; every later open of the same file gets the same connection. A
//   damaged file that cannot be set aside and a file from a newer app version are
//   remembered: later opens throw the same error with no second attempt. Any
//   other failed opening (a file busy in another program) is tried again.
// - The file and its WAL files are readable and writable by their owner only.
// - Schema versions live in SQLite's user_version. `migrations[i]` takes a file
//   from version i to i + 1; all pending ones run in one transaction, so a file
//   is never left half-migrated. A file from a newer app version is refused and
//   left untouched.
// - A file that is not a database or fails SQLite's quick check is renamed to
//   "<file>.corrupt" (".corrupt.N" when taken), with its WAL files, and a new
//   empty database is created in its place, with a logged warning.
// - SQL text must be a compile-time constant (SqlText); values travel only as
//   bound parameters. A list of values can be bound as one JSON text and read
//   with json_each(?).
// - Writes happen only inside write(): BEGIN IMMEDIATE, the body, COMMIT; an
//   exception from the body rolls everything back. select() outside write()
//   accepts only read-only statements.
// - Never waits for another program's lock: a statement or an opening that
//   meets one fails at once (DatabaseError, SQLITE_BUSY) and the next use tries
//   again.
// - Synchronous and for the UI thread only. The body of write() must not wait
//   for anything (no co_await): another caller's statements would land in the
//   open transaction.
#pragma once

#include "platform/database/database_error.h"
#include "platform/database/sql_value.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lk {

class Database;
class WriteTransaction;

enum class DatabaseFolder { Support, Cache };

using Migration = std::function<void(WriteTransaction&)>;

struct DatabaseSchema {
  QString name;
  DatabaseFolder folder = DatabaseFolder::Support;
  std::vector<Migration> migrations;
};

// SQL text fixed at compile time, so no outside value can end up in it.
class SqlText {
 public:
  consteval SqlText(const char* text) : text_(text) {}
  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

using SqlParams = std::initializer_list<SqlValue>;

// An open write transaction; only write() makes one.
class WriteTransaction {
 public:
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  // Runs one statement; returns the number of rows it changed.
  std::int64_t execute(SqlText sql, SqlParams params = {});
  std::int64_t lastInsertId() const;
  std::vector<SqlRow> select(SqlText sql, SqlParams params = {});
  std::optional<SqlRow> selectOne(SqlText sql, SqlParams params = {});

 private:
  friend class Database;
  explicit WriteTransaction(Database& db) : db_(db) {}
  Database& db_;
};

class Database {
 public:
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The database of `schema` in its app folder (resolved at each call, so a
  // changed TAVIKORA_DATA_DIR names another file).
  static std::shared_ptr<Database> open(const DatabaseSchema& schema);
  // The same for an explicit file path.
  static std::shared_ptr<Database> openFile(const QString& filePath,
                                            const std::vector<Migration>& migrations);
  // Closes every connection and forgets every failed opening (tests only).
  static void forgetAllForTesting();

  const QString& filePath() const { return filePath_; }
  int schemaVersion() const { return schemaVersion_; }

  std::vector<SqlRow> select(SqlText sql, SqlParams params = {});
  std::optional<SqlRow> selectOne(SqlText sql, SqlParams params = {});

  // Runs `body(WriteTransaction&)` in one transaction and returns its result.
  template <typename Body>
  auto write(Body&& body) -> std::invoke_result_t<Body, WriteTransaction&> {
    WriteTransaction tx(*this);
    TransactionScope scope(*this);
    if constexpr (std::is_void_v<std::invoke_result_t<Body, WriteTransaction&>>) {
      body(tx);
      scope.commit();
    } else {
      auto result = body(tx);
      scope.commit();
      return result;
    }
  }

 private:
  friend class WriteTransaction;

  class TransactionScope {
   public:
    explicit TransactionScope(Database& db);
    ~TransactionScope();
    void commit();

   private:
    Database& db_;
    bool done_ = false;
  };

  explicit Database(QString filePath);
  static std::shared_ptr<Database> connect(const QString& filePath,
                                           const std::vector<Migration>& migrations);
  static std::shared_ptr<Database> connectOrRecover(const QString& filePath,
                                                    const std::vector<Migration>& migrations);
  void migrate(const std::vector<Migration>& migrations);
  void execRaw(const char* sql);
  sqlite3_stmt* prepared(const char* sql);
  std::vector<SqlRow> run(const char* sql, SqlParams params, bool requireReadOnly,
                          std::int64_t* changes = nullptr);
  [[noreturn]] void fail(const QString& what, int code) const;

  QString filePath_;
  sqlite3* handle_ = nullptr;
  int schemaVersion_ = 0;
  bool inTransaction_ = false;
  bool corruptionReported_ = false;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace lk
