#include "platform/storage/keychain_secure_store.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace lk {

namespace {

void checkKey(const QString& key) {
  if (key == QLatin1String(KeychainSecureStore::kIndexKey))
    throw SecureStoreError("the key is reserved by the secure store");
}

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString& key) {
  auto job = std::make_unique<JobType>(QLatin1String(KeychainSecureStore::kServiceName));
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

// Runs a job; false when it did not finish in time. A job that timed out is
// left to delete itself whenever it finishes.
template <typename JobType>
QCoro::Task<bool> run(std::unique_ptr<JobType>& job, std::chrono::milliseconds timeout) {
  QKeychain::Job* raw = job.get();
  // A job may finish inside start() (no keychain at all); catch that before
  // waiting for the signal, which would otherwise never come.
  bool finishedAtStart = false;
  const auto early = QObject::connect(raw, &QKeychain::Job::finished, [&finishedAtStart] { finishedAtStart = true; });
  raw->start();
  QObject::disconnect(early);
  if (finishedAtStart) co_return true;
  const auto result = co_await qCoro(raw, &QKeychain::Job::finished, timeout);
  if (!result) {
    raw->setAutoDelete(true);
    job.release();
    co_return false;
  }
  co_return true;
}

[[noreturn]] void failJob(const char* what, const QString& key, const QString& reason) {
  throw SecureStoreError(QStringLiteral("keychain %1 of \"%2\" failed: %3")
                             .arg(QLatin1String(what), key, reason)
                             .toStdString());
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(std::chrono::milliseconds jobTimeout) : jobTimeout_(jobTimeout) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::readEntry(QString key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(key);
  const bool answered = co_await run(job, jobTimeout_);  // not in the condition: g++ 12 crashes there
  if (!answered) failJob("read", key, QStringLiteral("no answer"));
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) failJob("read", key, job->errorString());
  co_return job->textData();
}

QCoro::Task<void> KeychainSecureStore::writeEntry(QString key, QString value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(key);
  job->setTextData(value);
  const bool answered = co_await run(job, jobTimeout_);  // not in the condition: g++ 12 crashes there
  if (!answered) failJob("write", key, QStringLiteral("no answer"));
  if (job->error() != QKeychain::NoError) failJob("write", key, job->errorString());
}

QCoro::Task<void> KeychainSecureStore::deleteEntry(QString key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(key);
  const bool answered = co_await run(job, jobTimeout_);  // not in the condition: g++ 12 crashes there
  if (!answered) failJob("delete", key, QStringLiteral("no answer"));
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
    failJob("delete", key, job->errorString());
}

QCoro::Task<QStringList> KeychainSecureStore::readIndex() {
  const std::optional<QString> text = co_await readEntry(QLatin1String(kIndexKey));
  QStringList keys;
  if (!text) co_return keys;
  // A damaged index only loses the listing; the entries themselves stay readable by key.
  for (const QJsonValue& v : QJsonDocument::fromJson(text->toUtf8()).array())
    if (v.isString()) keys.append(v.toString());
  co_return keys;
}

QCoro::Task<void> KeychainSecureStore::writeIndex(QStringList keys) {
  if (keys.isEmpty()) {
    co_await deleteEntry(QLatin1String(kIndexKey));
    co_return;
  }
  const QByteArray text = QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact);
  co_await writeEntry(QLatin1String(kIndexKey), QString::fromUtf8(text));
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
  checkKey(key);
  co_return co_await readEntry(std::move(key));
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value) {
  checkKey(key);
  auto guard = co_await lock_.acquire();
  // The index first: an entry that is listed but missing reads as absent,
  // while an entry missing from the list would escape deleteAll.
  QStringList keys = co_await readIndex();
  if (!keys.contains(key)) {
    keys.append(key);
    co_await writeIndex(keys);
  }
  co_await writeEntry(std::move(key), std::move(value));
}

QCoro::Task<void> KeychainSecureStore::remove(QString key) {
  checkKey(key);
  auto guard = co_await lock_.acquire();
  co_await deleteEntry(key);
  QStringList keys = co_await readIndex();
  if (keys.removeAll(key) > 0) co_await writeIndex(keys);
}

QCoro::Task<bool> KeychainSecureStore::containsKey(QString key) {
  checkKey(key);
  co_return (co_await readEntry(std::move(key))).has_value();
}

QCoro::Task<QMap<QString, QString>> KeychainSecureStore::readAll() {
  auto guard = co_await lock_.acquire();
  QMap<QString, QString> out;
  const QStringList keys = co_await readIndex();
  for (const QString& key : keys)
    if (std::optional<QString> value = co_await readEntry(key)) out.insert(key, *value);
  co_return out;
}

QCoro::Task<void> KeychainSecureStore::deleteAll() {
  auto guard = co_await lock_.acquire();
  const QStringList keys = co_await readIndex();
  for (const QString& key : keys) co_await deleteEntry(key);
  co_await deleteEntry(QLatin1String(kIndexKey));
}

}  // namespace lk
