#include "core/error/exceptions.h"
#include "core/storage/persistent_auth_storage.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/clock.h"
#include "tests/support/file_faults.h"
#include "tests/support/stand_in_keychain.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>

namespace lk {
namespace {

using test::await;

const QString kToken = QString::fromLatin1(PersistentAuthStorage::kTokenKey);
const QString kExpire = QString::fromLatin1(PersistentAuthStorage::kTokenExpireTimeKey);
const QString kUserInfo = QString::fromLatin1(PersistentAuthStorage::kUserInfoKey);
const QString kUserInfoExpire = QString::fromLatin1(PersistentAuthStorage::kUserInfoExpireTimeKey);
const QString kFlag = QString::fromLatin1(PersistentAuthStorage::kInvalidatedFlagKey);
const QString kResetMarker = QString::fromLatin1(PersistentAuthStorage::kResetMarker);

// Wraps the real store and misbehaves on request: a write that fails, reads
// that answer something else than what is stored, or an operation that never
// completes (the process stopped there).
class FaultySecureStore : public SecureStore {
 public:
  enum class Op { read, write, remove };

  explicit FaultySecureStore(SecureStore& inner) : inner_(inner) {}

  void failWrites(QString key) { failingWrites_.insert(std::move(key)); }
  void answerReads(QString key, QString value) { readAnswers_.insert(std::move(key), std::move(value)); }
  void hang(Op op, QString key) { hang_ = {op, std::move(key)}; }
  bool hanging() const { return hanging_; }

  QCoro::Task<std::optional<QString>> read(QString key) override {
    co_await maybeHang(Op::read, key);
    if (readAnswers_.contains(key)) co_return readAnswers_.value(key);
    co_return co_await inner_.read(key);
  }
  QCoro::Task<void> write(QString key, QString value) override {
    co_await maybeHang(Op::write, key);
    if (failingWrites_.contains(key)) throw SecureStoreError("injected write failure");
    co_await inner_.write(key, value);
  }
  QCoro::Task<void> remove(QString key) override {
    co_await maybeHang(Op::remove, key);
    co_await inner_.remove(key);
  }
  QCoro::Task<bool> containsKey(QString key) override { return inner_.containsKey(std::move(key)); }
  QCoro::Task<QMap<QString, QString>> readAll() override { return inner_.readAll(); }
  QCoro::Task<void> deleteAll() override { return inner_.deleteAll(); }

 private:
  QCoro::Task<> maybeHang(Op op, const QString& key) {
    if (!hang_ || hang_->first != op || hang_->second != key) co_return;
    hanging_ = true;
    co_await std::suspend_always{};  // never resumed
  }

  SecureStore& inner_;
  QSet<QString> failingWrites_;
  QMap<QString, QString> readAnswers_;
  std::optional<std::pair<Op, QString>> hang_;
  bool hanging_ = false;
};

// One installation: the encrypted secure store and the settings file in a
// temporary folder, and a storage over them with its own session counter.
struct Installation {
  QTemporaryDir dir;
  EncryptedFileSecureStore secure{dir.filePath(QStringLiteral("secure_store.bin"))};
  FaultySecureStore faulty{secure};
  std::unique_ptr<KeyValueStore> preferences = std::make_unique<KeyValueStore>(settingsPath());
  std::unique_ptr<AuthSessionService> session = std::make_unique<AuthSessionService>();
  std::unique_ptr<PersistentAuthStorage> store =
      std::make_unique<PersistentAuthStorage>(faulty, *preferences, *session);

  QString settingsPath() const { return dir.filePath(QStringLiteral("settings.json")); }

  // Every later write of the settings file fails: its path becomes a folder.
  void breakSettingsWrites() {
    ASSERT_TRUE(QFile::remove(settingsPath()));
    ASSERT_TRUE(QDir().mkdir(settingsPath()));
  }

  // The process ends here and starts again over the same files. The old
  // storage is abandoned, not destroyed: an action of it may still be parked
  // inside the store.
  void restart() {
    (void)store.release();
    (void)session.release();
    (void)preferences.release();
    preferences = std::make_unique<KeyValueStore>(settingsPath());
    session = std::make_unique<AuthSessionService>();
    store = std::make_unique<PersistentAuthStorage>(secure, *preferences, *session);
  }

  QStringList storedKeys() {
    QStringList keys = await(secure.readAll()).keys();
    keys.sort();
    return keys;
  }
  std::optional<bool> storedFlag() const { return preferences->getBool(kFlag); }
};

enum class Outcome { completes, tokenPersistence, sessionChanged, neverCompletes };

Outcome outcomeOf(QCoro::Task<> task) {
  auto state = std::make_shared<std::optional<Outcome>>();
  auto runner = [](QCoro::Task<> t, std::shared_ptr<std::optional<Outcome>> out) -> QCoro::Task<> {
    try {
      co_await std::move(t);
      *out = Outcome::completes;
    } catch (const TokenPersistenceException&) {
      *out = Outcome::tokenPersistence;
    } catch (const AuthStorageSessionChangedException&) {
      *out = Outcome::sessionChanged;
    }
  }(std::move(task), state);
  // Everything here is local: a few turns of the event loop finish it.
  for (int i = 0; i < 50 && !state->has_value(); ++i) QCoreApplication::processEvents();
  return state->value_or(Outcome::neverCompletes);
}

struct FaultCase {
  const char* name;
  std::function<void(Installation&)> inject;
  std::function<QCoro::Task<>(Installation&, int revisionBefore)> act;
  Outcome outcome;
  QStringList keysAfter;
  std::optional<bool> flagAfter;
  int revisionRaise;
  std::optional<AuthSessionChangeType> lastChangeAfter;
  std::optional<QString> tokenAfter;
  std::optional<QString> tokenAfterRestart;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

QCoro::Task<> saveNewToken(Installation& i, int) { return i.store->saveToken(QStringLiteral("new-token")); }

class CredentialFaults : public ::testing::TestWithParam<FaultCase> {};

// Each case starts signed in with "old-token" (revision 1) and injects one
// fault into the next credential operation.
TEST_P(CredentialFaults, leaveTheStoredStateAndRevisionAsDescribed) {
  const FaultCase& c = GetParam();
  Installation i;
  await(i.store->saveToken(QStringLiteral("old-token"), {.expireTime = QStringLiteral("2099-12-31 23:59:59")}));
  ASSERT_EQ(i.session->authSessionRevision(), 1);
  if (c.inject) c.inject(i);

  EXPECT_EQ(outcomeOf(c.act(i, i.session->authSessionRevision())), c.outcome);

  EXPECT_EQ(i.storedKeys(), c.keysAfter);
  EXPECT_EQ(i.storedFlag(), c.flagAfter);
  EXPECT_EQ(i.session->authSessionRevision(), 1 + c.revisionRaise);
  EXPECT_EQ(i.session->lastChange() ? std::optional(i.session->lastChange()->type) : std::nullopt,
            c.lastChangeAfter);
  if (c.outcome != Outcome::neverCompletes) {
    EXPECT_EQ(await(i.store->getToken()), c.tokenAfter);
  }

  i.restart();
  EXPECT_EQ(await(i.store->getToken()), c.tokenAfterRestart);
}

const QStringList kOldSession{kExpire, kToken};
using T = AuthSessionChangeType;

INSTANTIATE_TEST_SUITE_P(
    Table, CredentialFaults,
    ::testing::Values(
        // The flag cannot be set: the save fails, the old keys are gone, and the
        // in-memory mark keeps the session void for the rest of the run.
        FaultCase{"flagWriteFails", [](Installation& i) { i.breakSettingsWrites(); }, saveNewToken,
                  Outcome::tokenPersistence, {}, false, 1, T::signedOut, std::nullopt, std::nullopt},
        FaultCase{"flagWriteFailsWhileDeleting", [](Installation& i) { i.breakSettingsWrites(); },
                  [](Installation& i, int) { return i.store->deleteToken(); }, Outcome::tokenPersistence, {}, false,
                  1, T::signedOut, std::nullopt, std::nullopt},
        FaultCase{"tokenWriteFails", [](Installation& i) { i.faulty.failWrites(kToken); }, saveNewToken,
                  Outcome::tokenPersistence, {}, true, 1, T::signedOut, std::nullopt, std::nullopt},
        FaultCase{"readBackMismatch", [](Installation& i) { i.faulty.answerReads(kToken, QStringLiteral("other")); },
                  saveNewToken, Outcome::tokenPersistence, {}, true, 1, T::signedOut, std::nullopt, std::nullopt},
        FaultCase{"resetMarkerOnReadBack", [](Installation& i) { i.faulty.answerReads(kExpire, kResetMarker); },
                  saveNewToken, Outcome::tokenPersistence, {}, true, 1, T::signedOut, std::nullopt, std::nullopt},
        // A read that meets the reset marker voids the session as expired and answers none.
        FaultCase{"resetMarkerOnRead", [](Installation& i) { i.faulty.answerReads(kToken, kResetMarker); },
                  [](Installation& i, int) -> QCoro::Task<> { co_await i.store->getToken(); }, Outcome::completes, {},
                  true, 1, T::expired, std::nullopt, std::nullopt},
        FaultCase{"staleRevisionOnSave", nullptr,
                  [](Installation& i, int revision) {
                    return i.store->saveToken(QStringLiteral("new-token"), {.expectedSessionRevision = revision - 1});
                  },
                  Outcome::sessionChanged, kOldSession, false, 0, T::signedIn, QStringLiteral("old-token"),
                  QStringLiteral("old-token")},
        FaultCase{"staleRevisionOnDelete", nullptr,
                  [](Installation& i, int revision) {
                    return i.store->deleteToken({.changeType = T::expired, .expectedSessionRevision = revision - 1});
                  },
                  Outcome::sessionChanged, kOldSession, false, 0, T::signedIn, QStringLiteral("old-token"),
                  QStringLiteral("old-token")},
        // The process stops after the flag was set but before the old keys were
        // deleted: the old token is still stored, and still never comes back.
        FaultCase{"saveInterruptedBeforeDeleting",
                  [](Installation& i) { i.faulty.hang(FaultySecureStore::Op::remove, kToken); }, saveNewToken,
                  Outcome::neverCompletes, kOldSession, true, 0, T::signedIn, std::nullopt, std::nullopt},
        FaultCase{"saveInterruptedWritingTheToken",
                  [](Installation& i) { i.faulty.hang(FaultySecureStore::Op::write, kToken); }, saveNewToken,
                  Outcome::neverCompletes, {}, true, 0, T::signedIn, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class PersistentAuthStorageTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::setShared(nullptr); }
  Installation i;
};

TEST_F(PersistentAuthStorageTest, freshInstallationHasNoTokenAndRaisesNothing) {
  EXPECT_EQ(await(i.store->getToken()), std::nullopt);
  EXPECT_FALSE(await(i.store->hasValidToken()));
  EXPECT_EQ(i.session->authSessionRevision(), 0);
}

TEST_F(PersistentAuthStorageTest, blankOrResetMarkerTokensAreRefusedWithoutAnyChange) {
  for (const QString& token : {QStringLiteral("  \t "), kResetMarker}) {
    EXPECT_THROW(await(i.store->saveToken(token)), TokenPersistenceException);
  }
  EXPECT_TRUE(i.storedKeys().isEmpty());
  EXPECT_EQ(i.storedFlag(), std::nullopt);
  EXPECT_EQ(i.session->authSessionRevision(), 0);
}

TEST_F(PersistentAuthStorageTest, savedSessionIsStoredVerbatimAndSurvivesARestart) {
  await(i.store->saveToken(QStringLiteral("tok"), {.expireTime = QStringLiteral("2099-01-02 03:04:05")}));
  EXPECT_EQ(await(i.secure.read(kExpire)), QStringLiteral("2099-01-02 03:04:05"));
  EXPECT_EQ(i.storedFlag(), false);
  EXPECT_EQ(i.session->lastChange(), (AuthSessionChange{1, AuthSessionChangeType::signedIn}));
  i.restart();
  EXPECT_EQ(await(i.store->getToken()), QStringLiteral("tok"));
  EXPECT_EQ(i.session->authSessionRevision(), 0);
}

TEST_F(PersistentAuthStorageTest, tokenExpiresAtTheServicesLocalTimeAndRaisesExpiredOnce) {
  ManualClock clock(QDateTime(QDate(2024, 1, 2), QTime(8, 59, 59)));
  Clock::setShared(&clock);
  await(i.store->saveToken(QStringLiteral("tok"), {.expireTime = QStringLiteral("2024-01-02 09:00:00")}));
  EXPECT_EQ(await(i.store->getToken()), QStringLiteral("tok"));
  clock.setNow(QDateTime(QDate(2024, 1, 2), QTime(9, 0, 1)));
  EXPECT_EQ(await(i.store->getToken()), std::nullopt);
  EXPECT_EQ(await(i.store->getToken()), std::nullopt);
  EXPECT_EQ(i.session->authSessionRevision(), 2);
  EXPECT_EQ(i.session->lastChange()->type, AuthSessionChangeType::expired);
}

TEST_F(PersistentAuthStorageTest, missingOrUnreadableExpiryNeverExpires) {
  ManualClock clock(QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
  Clock::setShared(&clock);
  await(i.store->saveToken(QStringLiteral("a")));
  EXPECT_EQ(await(i.store->getToken()), QStringLiteral("a"));
  await(i.store->saveToken(QStringLiteral("b"), {.expireTime = QStringLiteral("明天")}));
  EXPECT_EQ(await(i.store->getToken()), QStringLiteral("b"));
}

TEST_F(PersistentAuthStorageTest, tokenRemovedBehindTheBackExpiresOnlyASessionThatWasSeen) {
  await(i.store->saveToken(QStringLiteral("tok")));
  await(i.secure.remove(kToken));
  EXPECT_EQ(await(i.store->getToken()), std::nullopt);
  EXPECT_EQ(i.session->lastChange()->type, AuthSessionChangeType::expired);
  EXPECT_EQ(i.storedFlag(), true);

}

TEST_F(PersistentAuthStorageTest, actionsRunOneAfterAnotherInCallOrder) {
  auto first = i.store->saveToken(QStringLiteral("first"));
  auto read = i.store->getToken();
  auto second = i.store->saveToken(QStringLiteral("second"));
  auto readAgain = i.store->getToken();
  await(std::move(first));
  EXPECT_EQ(await(std::move(read)), QStringLiteral("first"));
  await(std::move(second));
  EXPECT_EQ(await(std::move(readAgain)), QStringLiteral("second"));
  EXPECT_EQ(i.session->authSessionRevision(), 2);
}

TEST_F(PersistentAuthStorageTest, profileIsKeptForMonthsTimesThirtyDays) {
  ManualClock clock(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
  Clock::setShared(&clock);
  await(i.store->saveToken(QStringLiteral("tok")));
  await(i.store->saveUserInfo(QStringLiteral(R"({"nickName":"小明"})"),
                              {.expireInMonths = 3, .expectedToken = QStringLiteral("tok")}));
  EXPECT_EQ(await(i.secure.read(kUserInfoExpire)), QStringLiteral("2024-03-31T12:00:00.000"));
  clock.setNow(QDateTime(QDate(2024, 3, 31), QTime(11, 59)));
  EXPECT_EQ(await(i.store->getUserInfo()), QStringLiteral(R"({"nickName":"小明"})"));
  clock.setNow(QDateTime(QDate(2024, 3, 31), QTime(12, 1)));
  EXPECT_EQ(await(i.store->getUserInfo()), std::nullopt);
  EXPECT_EQ(i.storedKeys(), (QStringList{kToken}));
  EXPECT_EQ(await(i.store->getToken()), QStringLiteral("tok"));
}

TEST_F(PersistentAuthStorageTest, profileOfAnotherSessionIsRefused) {
  await(i.store->saveToken(QStringLiteral("current")));
  const int revision = i.session->authSessionRevision();
  EXPECT_THROW(await(i.store->saveUserInfo(QStringLiteral("{}"), {.expectedToken = QStringLiteral("older")})),
               AuthStorageSessionChangedException);
  EXPECT_THROW(await(i.store->saveUserInfo(QStringLiteral("{}"), {.expectedSessionRevision = revision - 1})),
               AuthStorageSessionChangedException);
  EXPECT_EQ(i.storedKeys(), (QStringList{kToken}));
  EXPECT_EQ(i.session->authSessionRevision(), revision);
}

TEST_F(PersistentAuthStorageTest, profileForATokenThatVanishedVoidsTheSession) {
  await(i.store->saveToken(QStringLiteral("tok")));
  await(i.secure.remove(kToken));
  EXPECT_THROW(await(i.store->saveUserInfo(QStringLiteral("{}"), {.expectedToken = QStringLiteral("tok")})),
               TokenPersistenceException);
  EXPECT_EQ(i.session->lastChange()->type, AuthSessionChangeType::expired);
  EXPECT_EQ(i.storedFlag(), true);
}

TEST_F(PersistentAuthStorageTest, failedProfileWriteKeepsTheSessionAndCachesNoProfile) {
  await(i.store->saveToken(QStringLiteral("tok")));
  i.faulty.failWrites(kUserInfoExpire);
  try {
    await(i.store->saveUserInfo(QStringLiteral("{}"), {.expectedToken = QStringLiteral("tok")}));
    ADD_FAILURE() << "the save should fail";
  } catch (const AppException& error) {
    EXPECT_EQ(error.message(), QStringLiteral("User profile cache unavailable"));
  }
  EXPECT_EQ(i.storedKeys(), (QStringList{kToken}));
  EXPECT_EQ(await(i.store->getToken()), QStringLiteral("tok"));
  EXPECT_EQ(i.session->authSessionRevision(), 1);
}

// A full disk (every write fails, removing still works): neither the void
// flag nor the deletion of the keys can be written, yet no restart may bring
// the old token back.
TEST(CredentialsOnDisk, aFullDiskLetsNoRestartReviveTheOldToken) {
  const std::pair<const char*, std::function<QCoro::Task<>(Installation&)>> acts[] = {
      {"sign-out", [](Installation& i) { return i.store->deleteToken(); }},
      {"failed save", [](Installation& i) { return i.store->saveToken(QStringLiteral("new-token")); }},
  };
  for (const auto& [name, act] : acts) {
    SCOPED_TRACE(name);
    Installation i;
    await(i.store->saveToken(QStringLiteral("old-token")));
    {
      test::FileSizeLimit full(1);
      EXPECT_EQ(outcomeOf(act(i)), Outcome::tokenPersistence);
      EXPECT_EQ(await(i.store->getToken()), std::nullopt);
    }
    i.restart();
    EXPECT_EQ(await(i.store->getToken()), std::nullopt);
    EXPECT_FALSE(QFile::exists(i.secure.dataPath()));
  }
}

TEST(CredentialsOnDisk, aFileThatCannotBeOpenedIsNotDamage) {
  Installation i;
  await(i.store->saveToken(QStringLiteral("tok")));
  const QStringList files = QDir(i.dir.path()).entryList(QDir::Files);
  {
    test::UnopenableFile unopenable(i.secure.dataPath());
    ASSERT_TRUE(unopenable.active());
    EXPECT_EQ(await(i.store->getToken()), std::nullopt);
    EXPECT_THROW(await(i.secure.write(QStringLiteral("app_config"), QStringLiteral("{}"))), SecureStoreError);
  }
  EXPECT_EQ(QDir(i.dir.path()).entryList(QDir::Files), files) << "nothing was set aside or replaced";
  EXPECT_EQ(await(i.store->getToken()), QStringLiteral("tok"));
  EXPECT_EQ(i.session->authSessionRevision(), 1) << "the session was not voided";
}

TEST(CredentialStoreKinds, voidingClearsTheKindThisRunDidNotChoose) {
  for (const bool keychainAnswers : {true, false}) {
    SCOPED_TRACE(keychainAnswers ? "keychain chosen" : "file chosen");
    QTemporaryDir dir;
    const QString keychainPath = dir.filePath(QStringLiteral("keychain.bin"));
    const QString filePath = dir.filePath(QStringLiteral("secure_store.bin"));
    // An earlier run, with the keychain in the other state, left its token in the other kind.
    const QString otherPath = keychainAnswers ? filePath : keychainPath;
    await(EncryptedFileSecureStore(otherPath).write(kToken, QStringLiteral("earlier-token")));

    SelectingSecureStore selecting(
        [&] {
          using Fault = test::StandInKeychain::Fault;
          return std::make_unique<test::StandInKeychain>(keychainPath, keychainAnswers ? Fault::None : Fault::WriteFails);
        },
        [&] { return std::make_unique<EncryptedFileSecureStore>(filePath); });
    KeyValueStore preferences(dir.filePath(QStringLiteral("settings.json")));
    AuthSessionService session;
    PersistentAuthStorage store(selecting, preferences, session);
    await(store.deleteToken());
    EXPECT_EQ(await(EncryptedFileSecureStore(otherPath).read(kToken)), std::nullopt);
  }
}

TEST_F(PersistentAuthStorageTest, profileSaveWithoutASessionStoresNothing) {
  await(i.store->saveUserInfo(QStringLiteral("{}")));
  EXPECT_TRUE(i.storedKeys().isEmpty());
}

}  // namespace
}  // namespace lk
