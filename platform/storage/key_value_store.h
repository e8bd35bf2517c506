// Small persisted facts by key, with typed values.
//
// Values are bool, 64-bit int, double, string or string list; a read reveals
// the stored kind: reading an int key as a string gives nothing, kindOf tells
// what is stored. The whole store is one JSON object in one file, rewritten
// atomically (QSaveFile) on every change. A change that could not be written
// returns false and leaves the store as it was, in memory and on disk.
//
// A file that was read but cannot be parsed counts as empty; before the first
// write replaces it, it is moved aside to "<file>.corrupt" (or
// "<file>.corrupt.N" when that exists), so nothing is overwritten silently.
// A file that cannot be opened or read (out of file handles, say) is not
// damaged: the store is unreadable (readable() is false), every access tries
// the file again, reads give nothing meanwhile and writes fail, leaving the
// file as it is.
//
// The file is written owner-only: other users of the machine cannot read it.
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

  // The app's store: "settings.json" in the support folder in use, created on
  // first use. setShared replaces it (tests); nullptr restores the app's own.
  static KeyValueStore& shared();
  static void setShared(KeyValueStore* store);

  const QString& filePath() const { return filePath_; }
  // False while the file exists but cannot be opened or read.
  bool readable() const;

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

  // Reads the file; an open or read failure leaves the store unreadable.
  void load() const;
  void retryIfUnreadable() const;
  const Document* find(const QString& key) const;
  // Writes `next` to the file and, when that worked, makes it the store.
  bool commit(Document next);
  bool set(const QString& key, Document value);
  bool moveCorruptFileAside();

  QString filePath_;
  // Mutable: a read of an unreadable store tries the file again.
  mutable Document values_;
  mutable bool corruptOnDisk_ = false;
  mutable bool unreadable_ = false;
};

}  // namespace lk
