// Small persisted facts by key, with typed values.
//
// Values are bool, 64-bit int, double, string or string list; a read reveals
// the stored kind: reading an int key as a string gives nothing, kindOf tells
// what is stored. The whole store is one JSON object in one file, rewritten
// atomically (QSaveFile) on every change. A change that could not be written
// returns false and leaves the store as it was, in memory and on disk.
//
// A file that cannot be read or parsed at start counts as empty; before the
// first write replaces it, it is moved aside to "<file>.corrupt" (or
// "<file>.corrupt.N" when that exists), so nothing is overwritten silently.
// Entries of kinds this store does not write (objects, mixed arrays) read as
// absent but are kept in the file.
//
// Used from the UI thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace lk {

class KeyValueStore {
 public:
  enum class Kind { None, Bool, Int, Double, String, StringList };

  explicit KeyValueStore(QString filePath);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The app's store: "settings.json" in the support folder, created on first
  // use. setShared replaces it (tests); nullptr restores the app's own.
  static KeyValueStore& shared();
  static void setShared(KeyValueStore* store);

  const QString& filePath() const { return filePath_; }

  Kind kindOf(const QString& key) const;
  bool contains(const QString& key) const { return kindOf(key) != Kind::None; }
  QStringList keys() const;

  std::optional<bool> getBool(const QString& key) const;
  std::optional<std::int64_t> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  bool setBool(const QString& key, bool value);
  bool setInt(const QString& key, std::int64_t value);
  // A value that is not finite cannot be stored in JSON and is refused.
  bool setDouble(const QString& key, double value);
  bool setString(const QString& key, const QString& value);
  bool setStringList(const QString& key, const QStringList& value);

  // Removing an absent key succeeds without writing.
  bool remove(const QString& key);
  bool clear();

 private:
  using Document = nlohmann::ordered_json;

  void load();
  const Document* find(const QString& key) const;
  // Writes `next` to the file and, when that worked, makes it the store.
  bool commit(Document next);
  bool set(const QString& key, Document value);
  bool moveCorruptFileAside();

  QString filePath_;
  Document values_;
  bool corruptOnDisk_ = false;
};

}  // namespace lk
