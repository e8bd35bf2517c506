#include "platform/database/database.h"

#include "tests/support/log_capture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

namespace lk {
namespace {

std::vector<Migration> notesSchema(int* runs = nullptr) {
  return {[runs](WriteTransaction& tx) {
    if (runs) ++*runs;
    tx.execute("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT NOT NULL, score REAL)");
  }};
}

QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { Database::forgetAllForTesting(); }
  QString path() const { return dir_.filePath("notes.sqlite"); }
  // A later run of the app: nothing of this process's connections is kept.
  std::shared_ptr<Database> reopen(const std::vector<Migration>& migrations) {
    Database::forgetAllForTesting();
    return Database::openFile(path(), migrations);
  }
  std::int64_t count(Database& db) { return db.selectOne("SELECT count(*) FROM notes")->at(0).integer(); }

  QTemporaryDir dir_;
};

TEST_F(DatabaseTest, OneSharedConnectionPerFileInWalMode) {
  int runs = 0;
  auto first = Database::openFile(path(), notesSchema(&runs));
  auto second = Database::openFile(dir_.path() + "/./notes.sqlite", notesSchema(&runs));
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(first->schemaVersion(), 1);
  const auto mode = first->write([](WriteTransaction& tx) { return tx.selectOne("PRAGMA journal_mode"); });
  EXPECT_EQ(mode->at(0).text(), "wal");
}

TEST_F(DatabaseTest, MigrationsRunOnlyFromTheStoredVersionAndKeepRows) {
  auto db = Database::openFile(path(), notesSchema());
  db->write([](WriteTransaction& tx) { tx.execute("INSERT INTO notes(body) VALUES(?)", {QStringLiteral("kept")}); });

  int laterRuns = 0;
  auto migrations = notesSchema(&laterRuns);
  migrations.push_back([](WriteTransaction& tx) { tx.execute("ALTER TABLE notes ADD COLUMN tag TEXT"); });
  db = reopen(migrations);
  EXPECT_EQ(laterRuns, 0);
  EXPECT_EQ(db->schemaVersion(), 2);
  const auto row = db->selectOne("SELECT body, tag FROM notes");
  EXPECT_EQ((*row)["body"].text(), "kept");
  EXPECT_TRUE((*row)["tag"].isNull());
}

TEST_F(DatabaseTest, AFailingMigrationLeavesTheFileAtItsOldVersion) {
  Database::openFile(path(), notesSchema());
  auto migrations = notesSchema();
  migrations.push_back([](WriteTransaction& tx) {
    tx.execute("ALTER TABLE notes ADD COLUMN tag TEXT");
    throw DatabaseError("stop half-way");
  });
  Database::forgetAllForTesting();
  EXPECT_THROW(Database::openFile(path(), migrations), DatabaseError);
  auto db = reopen(notesSchema());
  EXPECT_EQ(db->schemaVersion(), 1);
  EXPECT_THROW(db->select("SELECT tag FROM notes"), DatabaseError);
}

TEST_F(DatabaseTest, AFileFromANewerAppIsRefusedAndLeftAlone) {
  auto migrations = notesSchema();
  migrations.push_back([](WriteTransaction& tx) { tx.execute("CREATE TABLE extra(x)"); });
  Database::openFile(path(), migrations);
  Database::forgetAllForTesting();
  EXPECT_THROW(Database::openFile(path(), notesSchema()), DatabaseError);
  EXPECT_FALSE(QFile::exists(path() + ".corrupt"));
  EXPECT_EQ(reopen(migrations)->schemaVersion(), 2);

  // The refusal holds for the rest of the run, even once the file would pass.
  Database::forgetAllForTesting();
  EXPECT_THROW(Database::openFile(path(), notesSchema()), DatabaseError);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &other), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(other, "PRAGMA user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_THROW(Database::openFile(path(), notesSchema()), DatabaseError);
  EXPECT_EQ(reopen(notesSchema())->schemaVersion(), 1);
}

TEST_F(DatabaseTest, AFailedOpeningIsTriedAgainAtTheNextUse) {
  int runs = 0;
  std::vector<Migration> failing{[&runs](WriteTransaction&) {
    ++runs;
    throw DatabaseError("no space");
  }};
  EXPECT_THROW(Database::openFile(path(), failing), DatabaseError);
  EXPECT_THROW(Database::openFile(path(), failing), DatabaseError);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Database::openFile(path(), notesSchema())->schemaVersion(), 1);
}

// Another program holding the file locked: the UI thread never waits for it. Each use fails
// at once with SQLITE_BUSY (SQLite's wait had slept ~5 s per statement) and works at the next
// use once the lock is gone. (Readers of a file in WAL mode are not held up by a writer.)
TEST_F(DatabaseTest, ALockHeldByAnotherProgramFailsTheUseAtOnceAndTheNextUseWorks) {
  enum class Use { FirstOpening, Write };
  struct Case {
    const char* name;
    std::vector<const char*> otherHolds;  // run on the other connection, which keeps its lock
    Use use;
  };
  const Case cases[] = {
      {"opening a file in a write transaction", {"BEGIN EXCLUSIVE"}, Use::FirstOpening},
      {"writing beside another writer", {"BEGIN IMMEDIATE", "INSERT INTO notes(body) VALUES('theirs')"}, Use::Write},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database::forgetAllForTesting();
    QFile::remove(path());
    QFile::remove(path() + "-wal");
    QFile::remove(path() + "-shm");
    if (c.use != Use::FirstOpening) Database::openFile(path(), notesSchema());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &other), SQLITE_OK);
    if (c.use == Use::FirstOpening) {
      ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE IF NOT EXISTS held(x)", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    for (const char* statement : c.otherHolds)
      ASSERT_EQ(sqlite3_exec(other, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;

    const auto use = [&] {
      auto db = Database::openFile(path(), notesSchema());
      if (c.use == Use::Write)
        db->write([](WriteTransaction& tx) { tx.execute("INSERT INTO notes(body) VALUES('ours')"); });
    };
    QElapsedTimer timer;
    timer.start();
    try {
      use();
      ADD_FAILURE() << "the use went through the other program's lock";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY) << e.what();
    }
    EXPECT_LT(timer.elapsed(), 1000) << "the UI thread waited for the lock";

    sqlite3_close(other);  // the other program lets go (its open transaction rolls back)
    EXPECT_NO_THROW(use());
  }
}

TEST_F(DatabaseTest, TheFileAndItsWalFilesAreTheOwnersAlone) {
  // Owner, group and others (Qt's "user" bits only repeat this process's own access).
  const auto mode = [](const QString& file) { return QFileInfo(file).permissions() & 0x7077; };
  constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  auto db = Database::openFile(path(), notesSchema());
  db->write([](WriteTransaction& tx) { tx.execute("INSERT INTO notes(body) VALUES('x')"); });
  for (const char* suffix : {"", "-wal", "-shm"}) {
    ASSERT_TRUE(QFileInfo::exists(path() + suffix)) << suffix;
    EXPECT_EQ(mode(path() + suffix), kOwnerReadWrite) << suffix;
  }

  // Left readable by an earlier version: restricted when opened.
  db.reset();
  Database::forgetAllForTesting();
  const QString old = dir_.filePath("old.sqlite");
  ASSERT_TRUE(QFile::copy(path(), old));
  ASSERT_TRUE(QFile::setPermissions(old, kOwnerReadWrite | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  EXPECT_EQ(count(*Database::openFile(old, notesSchema())), 1);
  EXPECT_EQ(mode(old), kOwnerReadWrite);
}

TEST_F(DatabaseTest, WritesNeedATransactionAndAFailingBodyRollsBack) {
  auto db = Database::openFile(path(), notesSchema());
  EXPECT_THROW(db->select("INSERT INTO notes(body) VALUES('x')"), DatabaseError);
  EXPECT_THROW(db->write([](WriteTransaction& tx) {
    tx.execute("INSERT INTO notes(body) VALUES(?)", {"first"});
    throw std::runtime_error("body failed");
  }),
               std::runtime_error);
  EXPECT_EQ(count(*db), 0);
  EXPECT_THROW(db->write([&](WriteTransaction&) { db->write([](WriteTransaction&) {}); }), DatabaseError);
  // The connection is usable after both failures.
  const auto id = db->write([](WriteTransaction& tx) {
    tx.execute("INSERT INTO notes(body) VALUES(?)", {"second"});
    return tx.lastInsertId();
  });
  EXPECT_EQ(db->selectOne("SELECT body FROM notes WHERE id = ?", {id})->at(0).text(), "second");
}

TEST_F(DatabaseTest, ValuesAreBoundNeverSpliced) {
  auto db = Database::openFile(path(), notesSchema());
  const QString hostile = QStringLiteral("x'); DROP TABLE notes; -- 绘本");
  db->write([&](WriteTransaction& tx) {
    tx.execute("INSERT INTO notes(body, score) VALUES(?, ?)", {hostile, std::nan("")});
    tx.execute("INSERT INTO notes(body, score) VALUES(?, ?)", {"two", std::optional<double>(2.5)});
  });
  const auto rows = db->select("SELECT body, score FROM notes ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["body"].text(), hostile);
  EXPECT_EQ(rows[0]["score"].optReal(), std::nullopt);  // NaN is stored as NULL
  EXPECT_EQ(rows[1]["score"].real(), 2.5);
  EXPECT_THROW(rows[0]["body"].integer(), DatabaseError);
  EXPECT_THROW(rows[0]["score"].real(), DatabaseError);
  EXPECT_THROW(db->select("SELECT body FROM notes WHERE id = ?"), DatabaseError);  // value missing
  EXPECT_THROW(db->select("SELECT 1; DROP TABLE notes"), DatabaseError);          // one statement only
  EXPECT_EQ(count(*db), 2);
}

TEST_F(DatabaseTest, ACrashInsideATransactionKeepsTheLastCommittedRows) {
  const QString file = path();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The "app": commits two rows, then dies in the middle of a third write.
    auto db = Database::openFile(file, notesSchema());
    db->write([](WriteTransaction& tx) { tx.execute("INSERT INTO notes(body) VALUES('one')"); });
    db->write([](WriteTransaction& tx) { tx.execute("INSERT INTO notes(body) VALUES('two')"); });
    db->write([](WriteTransaction& tx) {
      tx.execute("INSERT INTO notes(body) VALUES('lost')");
      tx.execute("DELETE FROM notes WHERE body = 'one'");
      _exit(3);
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);

  auto db = Database::openFile(file, notesSchema());
  const auto rows = db->select("SELECT body FROM notes ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at(0).text(), "one");
  EXPECT_EQ(rows[1].at(0).text(), "two");
  EXPECT_FALSE(QFile::exists(file + ".corrupt"));
}

struct Damage {
  const char* name;
  std::function<void(const QString& file)> apply;
};

void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

class DatabaseDamageTest : public DatabaseTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DatabaseDamageTest, ADamagedFileIsSetAsideAndTheAppGoesOn) {
  {
    auto db = Database::openFile(path(), notesSchema());
    db->write([](WriteTransaction& tx) {
      for (int i = 0; i < 200; ++i)
        tx.execute("INSERT INTO notes(body) VALUES(?)", {QString(300, QChar(u'a' + i % 26))});
    });
  }
  Database::forgetAllForTesting();  // the last connection to close folds the WAL into the file
  GetParam().apply(path());
  const QByteArray damaged = readBytes(path());

  test::LogCapture log;
  auto db = Database::openFile(path(), notesSchema());
  EXPECT_EQ(count(*db), 0);
  db->write([](WriteTransaction& tx) { tx.execute("INSERT INTO notes(body) VALUES('fresh')"); });
  EXPECT_EQ(count(*db), 1);
  EXPECT_EQ(readBytes(path() + ".corrupt"), damaged);
  EXPECT_EQ(log.containing("damaged").size(), 1) << log.messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DatabaseDamageTest,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const QString& file) {
                 QFile f(file);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 f.write(QByteArray(8192, '\x5a'));
               }},
        Damage{"DamagedPages",
               [](const QString& file) {
                 QFile f(file);
                 ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                 ASSERT_GT(f.size(), 3 * 4096);
                 f.seek(2 * 4096);
                 f.write(QByteArray(4096, '\xff'));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, TheSchemaNamesTheFileInItsAppFolder) {
  const QByteArray previous = qgetenv("TAVIKORA_DATA_DIR");
  qputenv("TAVIKORA_DATA_DIR", dir_.path().toUtf8());
  auto db = Database::open(DatabaseSchema{"default", DatabaseFolder::Cache, notesSchema()});
  EXPECT_EQ(db->filePath(), QDir(dir_.path()).filePath("cache/default.sqlite"));
  qputenv("TAVIKORA_DATA_DIR", previous);
}

}  // namespace
}  // namespace lk
