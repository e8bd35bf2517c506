#include "platform/storage/key_value_store.h"

#include "platform/json/json_limits.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"

#include <QFile>
#include <QtDebug>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace lk {

namespace {

KeyValueStore* sharedKeyValueStoreOverride = nullptr;

KeyValueStore::Kind kindOfValue(const nlohmann::ordered_json& v) {
  using K = KeyValueStore::Kind;
  if (v.is_boolean()) return K::Bool;
  if (v.is_number_integer() && !v.is_number_unsigned()) return K::Int;
  if (v.is_number_unsigned())
    return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? K::Int
                                                                                            : K::None;
  if (v.is_number_float()) return K::Double;
  if (v.is_string()) return K::String;
  if (v.is_array()) {
    for (const auto& item : v)
      if (!item.is_string()) return K::None;
    return K::StringList;
  }
  return K::None;
}

}  // namespace

KeyValueStore::KeyValueStore(QString filePath) : filePath_(std::move(filePath)) { load(); }

KeyValueStore& KeyValueStore::shared() {
  if (sharedKeyValueStoreOverride) return *sharedKeyValueStoreOverride;
  // The store of the support folder in use: the folder is fixed for a run of
  // the app, but a test process moves it for every case. A store once handed
  // out is never destroyed (a caller may still hold it).
  static std::map<QString, std::unique_ptr<KeyValueStore>> stores;
  const QString path = AppFolders::supportDir() + QStringLiteral("/settings.json");
  std::unique_ptr<KeyValueStore>& store = stores[path];
  if (!store) store = std::make_unique<KeyValueStore>(path);
  return *store;
}

void KeyValueStore::setShared(KeyValueStore* store) { sharedKeyValueStoreOverride = store; }

void KeyValueStore::load() const {
  values_ = Document::object();
  corruptOnDisk_ = false;
  unreadable_ = false;
  QFile file(filePath_);
  if (!file.exists()) return;
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    qWarning("KeyValueStore: cannot read %s: %s", qPrintable(filePath_), qPrintable(file.errorString()));
    unreadable_ = true;
    return;
  }
  Document parsed = parseOutsideJson(bytes);
  if (parsed.is_discarded() || !parsed.is_object()) {
    qWarning("KeyValueStore: %s is not a JSON object; starting empty", qPrintable(filePath_));
    corruptOnDisk_ = true;
    return;
  }
  values_ = std::move(parsed);
}

void KeyValueStore::retryIfUnreadable() const {
  if (unreadable_) load();
}

bool KeyValueStore::readable() const {
  retryIfUnreadable();
  return !unreadable_;
}

const KeyValueStore::Document* KeyValueStore::find(const QString& key) const {
  retryIfUnreadable();
  const auto it = values_.find(key.toStdString());
  return it == values_.end() ? nullptr : &*it;
}

KeyValueStore::Kind KeyValueStore::kindOf(const QString& key) const {
  const Document* v = find(key);
  return v ? kindOfValue(*v) : Kind::None;
}

QStringList KeyValueStore::keys() const {
  retryIfUnreadable();
  QStringList out;
  for (auto it = values_.begin(); it != values_.end(); ++it)
    if (kindOfValue(it.value()) != Kind::None) out.append(QString::fromStdString(it.key()));
  return out;
}

std::optional<bool> KeyValueStore::getBool(const QString& key) const {
  if (kindOf(key) != Kind::Bool) return std::nullopt;
  return find(key)->get<bool>();
}

std::optional<std::int64_t> KeyValueStore::getInt(const QString& key) const {
  if (kindOf(key) != Kind::Int) return std::nullopt;
  return find(key)->get<std::int64_t>();
}

std::optional<double> KeyValueStore::getDouble(const QString& key) const {
  if (kindOf(key) != Kind::Double) return std::nullopt;
  return find(key)->get<double>();
}

std::optional<QString> KeyValueStore::getString(const QString& key) const {
  if (kindOf(key) != Kind::String) return std::nullopt;
  return QString::fromStdString(find(key)->get_ref<const std::string&>());
}

std::optional<QStringList> KeyValueStore::getStringList(const QString& key) const {
  if (kindOf(key) != Kind::StringList) return std::nullopt;
  QStringList out;
  for (const auto& item : *find(key)) out.append(QString::fromStdString(item.get_ref<const std::string&>()));
  return out;
}

bool KeyValueStore::setBool(const QString& key, bool value) { return set(key, Document(value)); }
bool KeyValueStore::setInt(const QString& key, std::int64_t value) { return set(key, Document(value)); }

bool KeyValueStore::setDouble(const QString& key, double value) {
  if (!std::isfinite(value)) return false;
  return set(key, Document(value));
}

bool KeyValueStore::setString(const QString& key, const QString& value) {
  return set(key, Document(value.toStdString()));
}

bool KeyValueStore::setStringList(const QString& key, const QStringList& value) {
  Document list = Document::array();
  for (const QString& item : value) list.push_back(item.toStdString());
  return set(key, std::move(list));
}

bool KeyValueStore::set(const QString& key, Document value) {
  if (!readable()) return false;
  Document next = values_;
  next[key.toStdString()] = std::move(value);
  return commit(std::move(next));
}

bool KeyValueStore::remove(const QString& key) {
  if (!readable()) return false;
  const std::string k = key.toStdString();
  if (!values_.contains(k)) return true;
  Document next = values_;
  next.erase(k);
  return commit(std::move(next));
}

bool KeyValueStore::clear() { return commit(Document::object()); }

bool KeyValueStore::moveCorruptFileAside() {
  const QString aside = moveFileAside(filePath_);
  if (aside.isEmpty()) {
    qWarning("KeyValueStore: cannot move the unreadable %s aside", qPrintable(filePath_));
    return false;
  }
  if (aside != filePath_) qWarning("KeyValueStore: kept the unreadable store as %s", qPrintable(aside));
  return true;
}

bool KeyValueStore::commit(Document next) {
  // An unreadable file is not replaced: its content is unknown, not damaged.
  if (!readable()) return false;
  if (corruptOnDisk_) {
    if (!moveCorruptFileAside()) return false;
    corruptOnDisk_ = false;
  }
  const std::string text = next.dump(2, ' ', false, Document::error_handler_t::replace);
  QString error;
  if (!writeFileAtomically(filePath_, QByteArray(text.data(), qsizetype(text.size())),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error)) {
    qWarning("KeyValueStore: cannot write %s: %s", qPrintable(filePath_), qPrintable(error));
    return false;
  }
  values_ = std::move(next);
  return true;
}

}  // namespace lk
