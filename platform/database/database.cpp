#include "platform/database/database.h"

#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <sqlite3.h>

#include <exception>
#include <map>

Q_LOGGING_CATEGORY(lcDatabase, "lk.database")

namespace lk {

namespace {

struct DatabaseRegistryEntry {
  std::shared_ptr<Database> database;
  std::exception_ptr failure;
};

std::map<QString, DatabaseRegistryEntry>& databaseRegistry() {
  static std::map<QString, DatabaseRegistryEntry> registry;
  return registry;
}

// Refused without a second attempt in this run, like a file that cannot be set aside.
class NewerSchemaError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file and its WAL companions are the owner's alone. SQLite gives the WAL files the
// database's mode, so a new file is made owner-only before SQLite creates it; files left
// readable by an earlier version are restricted.
void makeOwnerOnlyDatabaseFile(const QString& filePath) {
  QFile file(filePath);
  if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) file.close();
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const QString path = filePath + QLatin1String(suffix);
    if (QFileInfo::exists(path) && !restrictToOwner(path))
      qCWarning(lcDatabase).noquote() << "cannot make" << path << "private to its owner";
  }
}

}  // namespace

// ---- WriteTransaction --------------------------------------------------------

std::int64_t WriteTransaction::execute(SqlText sql, SqlParams params) {
  std::int64_t changes = 0;
  db_.run(sql.c_str(), params, false, &changes);
  return changes;
}

std::int64_t WriteTransaction::lastInsertId() const {
  return sqlite3_last_insert_rowid(db_.handle_);
}

std::vector<SqlRow> WriteTransaction::select(SqlText sql, SqlParams params) {
  return db_.run(sql.c_str(), params, false);
}

std::optional<SqlRow> WriteTransaction::selectOne(SqlText sql, SqlParams params) {
  auto rows = select(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// ---- transactions ------------------------------------------------------------

Database::TransactionScope::TransactionScope(Database& db) : db_(db) {
  if (db_.inTransaction_)
    throw DatabaseError(QStringLiteral("a write transaction is already open on %1").arg(db_.filePath_));
  db_.execRaw("BEGIN IMMEDIATE");
  db_.inTransaction_ = true;
}

Database::TransactionScope::~TransactionScope() {
  if (done_) return;
  // The body failed: undo everything it wrote. A failed rollback leaves
  // SQLite to roll back itself when the connection next starts a transaction.
  if (sqlite3_exec(db_.handle_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
    qCWarning(lcDatabase).noquote() << "rollback failed on" << db_.filePath_ << sqlite3_errmsg(db_.handle_);
  db_.inTransaction_ = false;
}

void Database::TransactionScope::commit() {
  db_.execRaw("COMMIT");
  done_ = true;
  db_.inTransaction_ = false;
}

// ---- opening -------------------------------------------------------------------

Database::Database(QString filePath) : filePath_(std::move(filePath)) {}

Database::~Database() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  if (handle_) sqlite3_close_v2(handle_);
}

std::shared_ptr<Database> Database::open(const DatabaseSchema& schema) {
  const QString folder =
      schema.folder == DatabaseFolder::Support ? AppFolders::supportDir() : AppFolders::cacheDir();
  return openFile(QDir(folder).filePath(schema.name + QStringLiteral(".sqlite")), schema.migrations);
}

std::shared_ptr<Database> Database::openFile(const QString& filePath,
                                             const std::vector<Migration>& migrations) {
  const QString key = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
  auto& registry = databaseRegistry();
  if (auto found = registry.find(key); found != registry.end()) {
    if (found->second.failure) std::rethrow_exception(found->second.failure);
    return found->second.database;
  }
  try {
    auto database = connectOrRecover(key, migrations);
    registry[key] = {database, nullptr};
    return database;
  } catch (const DatabaseError& e) {
    // Only what another try cannot mend is remembered; a busy or locked file, a full disk
    // or a failed migration is tried again at the next use.
    if (e.isCorruption() || dynamic_cast<const NewerSchemaError*>(&e))
      registry[key] = {nullptr, std::current_exception()};
    throw;
  }
}

void Database::forgetAllForTesting() { databaseRegistry().clear(); }

std::shared_ptr<Database> Database::connectOrRecover(const QString& filePath,
                                                     const std::vector<Migration>& migrations) {
  if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
    throw DatabaseError(QStringLiteral("cannot create the folder of %1").arg(filePath));
  try {
    return connect(filePath, migrations);
  } catch (const DatabaseError& e) {
    if (!e.isCorruption()) throw;
    const QString aside = moveFileAside(filePath);
    if (aside.isEmpty() || aside == filePath)
      throw DatabaseError(QStringLiteral("%1 is damaged and cannot be set aside").arg(filePath), e.code());
    // The WAL files belong to the damaged file; replaying them into a new one would fail.
    for (const char* suffix : {"-wal", "-shm"}) {
      const QString companion = filePath + QLatin1String(suffix);
      if (moveFileAside(companion).isEmpty()) QFile::remove(companion);
    }
    qCWarning(lcDatabase).noquote() << "database" << filePath << "was damaged (" << e.what()
                                    << "); kept as" << aside << "and started empty";
    return connect(filePath, migrations);
  }
}

std::shared_ptr<Database> Database::connect(const QString& filePath,
                                            const std::vector<Migration>& migrations) {
  std::shared_ptr<Database> db(new Database(filePath));
  // Damage found while opening is handled (and logged) by connectOrRecover.
  db->corruptionReported_ = true;
  makeOwnerOnlyDatabaseFile(filePath);
  const int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &db->handle_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = db->handle_ ? QString::fromUtf8(sqlite3_errmsg(db->handle_))
                                        : QString::fromUtf8(sqlite3_errstr(rc));
    throw DatabaseError(QStringLiteral("cannot open %1: %2").arg(filePath, message), rc);
  }
  sqlite3_extended_result_codes(db->handle_, 1);
  // No busy handler: a file another program holds locked fails this use at once (the UI
  // thread slept seconds in SQLite's wait); the next use tries again.
  sqlite3_busy_timeout(db->handle_, 0);
  // WAL: readers never block the writer, and a crash loses at most the
  // transaction that was open. NORMAL sync is durable across app crashes.
  db->execRaw("PRAGMA journal_mode=WAL");
  db->execRaw("PRAGMA synchronous=NORMAL");
  db->execRaw("PRAGMA foreign_keys=ON");
  const auto check = db->run("PRAGMA quick_check", {}, false);
  if (check.size() != 1 || check.front().at(0).optText().value_or(QString()) != QLatin1String("ok")) {
    const QString first = check.empty() ? QString() : check.front().at(0).optText().value_or(QString());
    throw DatabaseError(QStringLiteral("%1 failed its check: %2").arg(filePath, first), SQLITE_CORRUPT);
  }
  db->migrate(migrations);
  db->corruptionReported_ = false;
  return db;
}

void Database::migrate(const std::vector<Migration>& migrations) {
  const int target = static_cast<int>(migrations.size());
  write([&](WriteTransaction& tx) {
    const auto row = tx.selectOne("PRAGMA user_version");
    const int current = row ? static_cast<int>(row->at(0).integer("user_version")) : 0;
    if (current > target)
      throw NewerSchemaError(
          QStringLiteral("%1 has schema version %2, newer than this app's %3").arg(filePath_).arg(current).arg(target));
    for (int version = current; version < target; ++version) migrations[static_cast<size_t>(version)](tx);
    if (current != target) {
      // PRAGMA takes no bound parameters; the text holds only our own number.
      const QByteArray pragma = "PRAGMA user_version=" + QByteArray::number(target);
      execRaw(pragma.constData());
    }
  });
  schemaVersion_ = target;
}

// ---- statements -------------------------------------------------------------

std::vector<SqlRow> Database::select(SqlText sql, SqlParams params) {
  return run(sql.c_str(), params, !inTransaction_);
}

std::optional<SqlRow> Database::selectOne(SqlText sql, SqlParams params) {
  auto rows = select(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

void Database::execRaw(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(message);
    fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), text), sqlite3_extended_errcode(handle_));
  }
}

sqlite3_stmt* Database::prepared(const char* sql) {
  if (auto found = statements_.find(sql); found != statements_.end()) {
    sqlite3_reset(found->second);
    sqlite3_clear_bindings(found->second);
    return found->second;
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, &tail);
  if (rc != SQLITE_OK) fail(QStringLiteral("cannot prepare \"%1\"").arg(QString::fromUtf8(sql)), rc);
  if (!statement) fail(QStringLiteral("no statement in \"%1\"").arg(QString::fromUtf8(sql)), 0);
  for (; tail && *tail; ++tail) {
    if (!QChar::isSpace(static_cast<unsigned char>(*tail)) && *tail != ';') {
      sqlite3_finalize(statement);
      fail(QStringLiteral("one statement at a time: \"%1\"").arg(QString::fromUtf8(sql)), 0);
    }
  }
  statements_.emplace(sql, statement);
  return statement;
}

std::vector<SqlRow> Database::run(const char* sql, SqlParams params, bool requireReadOnly,
                                  std::int64_t* changes) {
  sqlite3_stmt* statement = prepared(sql);
  if (requireReadOnly && !sqlite3_stmt_readonly(statement))
    fail(QStringLiteral("writes need a transaction: \"%1\"").arg(QString::fromUtf8(sql)), 0);
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(statement))
    fail(QStringLiteral("\"%1\" takes %2 values, %3 given")
             .arg(QString::fromUtf8(sql))
             .arg(sqlite3_bind_parameter_count(statement))
             .arg(params.size()),
         0);
  int index = 1;
  for (const SqlValue& value : params) {
    int rc = SQLITE_OK;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            rc = sqlite3_bind_null(statement, index);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            rc = sqlite3_bind_int64(statement, index, v);
          } else if constexpr (std::is_same_v<T, double>) {
            rc = sqlite3_bind_double(statement, index, v);
          } else if constexpr (std::is_same_v<T, QString>) {
            const QByteArray utf8 = v.toUtf8();
            rc = sqlite3_bind_text64(statement, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
          } else {
            rc = sqlite3_bind_blob64(statement, index, v.constData(), static_cast<sqlite3_uint64>(v.size()),
                                     SQLITE_TRANSIENT);
          }
        },
        value.storage());
    if (rc != SQLITE_OK) fail(QStringLiteral("cannot bind value %1 of \"%2\"").arg(index).arg(QString::fromUtf8(sql)), rc);
    ++index;
  }

  const int columns = sqlite3_column_count(statement);
  auto names = std::make_shared<QStringList>();
  for (int c = 0; c < columns; ++c) names->append(QString::fromUtf8(sqlite3_column_name(statement, c)));

  std::vector<SqlRow> rows;
  for (;;) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      const int code = sqlite3_extended_errcode(handle_);
      sqlite3_reset(statement);
      fail(QStringLiteral("\"%1\" failed").arg(QString::fromUtf8(sql)), code);
    }
    std::vector<SqlValue> values;
    values.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER: values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c))); break;
        case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(statement, c)); break;
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          values.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(statement, c)));
          break;
        }
        case SQLITE_BLOB: {
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
          values.emplace_back(QByteArray(bytes, sqlite3_column_bytes(statement, c)));
          break;
        }
        default: values.emplace_back(); break;
      }
    }
    rows.emplace_back(std::move(values), names);
  }
  if (changes) *changes = sqlite3_changes64(handle_);
  sqlite3_reset(statement);
  return rows;
}

void Database::fail(const QString& what, int code) const {
  DatabaseError error(code == 0 ? what
                                : QStringLiteral("%1 (%2)").arg(what, QString::fromUtf8(sqlite3_errmsg(handle_))),
                      code);
  if (error.isCorruption() && !corruptionReported_) {
    // It is set aside at the next start, when the file is checked on opening.
    const_cast<Database*>(this)->corruptionReported_ = true;
    qCWarning(lcDatabase).noquote() << "database" << filePath_ << "is damaged:" << error.what();
  }
  throw error;
}

}  // namespace lk
