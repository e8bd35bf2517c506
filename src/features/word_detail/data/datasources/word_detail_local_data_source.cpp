#include "features/word_detail/data/datasources/word_detail_local_data_source.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cstdint>

namespace lk {

namespace {

// A word list as one JSON text, bound to a single parameter and read with json_each.
QString wordCacheJsonList(const QStringList& words) {
  Json array = Json::array();
  for (const QString& word : words) array.push_back(word.toStdString());
  return QString::fromUtf8(dumpJson(array));
}

// Columns in the order of the SELECT statements below, from column `first` on.
WordDetailDto wordCacheRowToDto(const SqlRow& row, int first = 0) {
  const auto at = [&row, first](int column) -> const SqlValue& { return row.at(first + column); };
  WordDetailDto dto;
  dto.wordInfoId = at(0).optInteger("wordInfoId").value_or(0);
  dto.word = at(1).optText("word").value_or(QString());
  dto.phonetic = at(2).optText("phonetic").value_or(QString());
  dto.chinese = at(3).optText("chinese").value_or(QString());
  dto.oneLineChinese = at(4).optText("oneLineChinese").value_or(QString());
  dto.audio = at(5).optText("audio").value_or(QString());
  dto.sample = at(6).optText("sample").value_or(QString());
  dto.sampleChinese = at(7).optText("sampleChinese").value_or(QString());
  dto.sampleAudio = at(8).optText("sampleAudio").value_or(QString());
  dto.tenses = at(9).optText("tenses").value_or(QString());
  dto.photoUrl = at(10).optText("photoUrl").value_or(QString());
  dto.phonicWords = at(11).optText("phonicWords").value_or(QString());
  dto.phonicsWords = at(12).optText("phonicsWords").value_or(QString());
  return dto;
}

}  // namespace

const DatabaseSchema& WordDetailLocalDataSourceImpl::schema() {
  static const DatabaseSchema kSchema{
      QStringLiteral("word_detail_cache"),
      DatabaseFolder::Cache,
      {[](WriteTransaction& tx) {
        // `word` uses the default binary collation: "Apple" and "apple" are two rows.
        tx.execute(
            "CREATE TABLE CachedWordDetail("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " wordInfoId INTEGER NOT NULL DEFAULT 0,"
            " word TEXT NOT NULL,"
            " phonetic TEXT NOT NULL DEFAULT '',"
            " chinese TEXT NOT NULL DEFAULT '',"
            " oneLineChinese TEXT NOT NULL DEFAULT '',"
            " audio TEXT NOT NULL DEFAULT '',"
            " sample TEXT NOT NULL DEFAULT '',"
            " sampleChinese TEXT NOT NULL DEFAULT '',"
            " sampleAudio TEXT NOT NULL DEFAULT '',"
            " tenses TEXT NOT NULL DEFAULT '',"
            " photoUrl TEXT NOT NULL DEFAULT '',"
            " phonicWords TEXT NOT NULL DEFAULT '',"
            " phonicsWords TEXT NOT NULL DEFAULT '',"
            " updatedAt INTEGER NOT NULL DEFAULT 0)");
        tx.execute("CREATE UNIQUE INDEX word ON CachedWordDetail(word)");
      }}};
  return kSchema;
}

std::shared_ptr<Database> WordDetailLocalDataSourceImpl::database() { return Database::open(schema()); }

QCoro::Task<std::vector<WordDetailDto>> WordDetailLocalDataSourceImpl::getDetails(QStringList words) {
  std::vector<WordDetailDto> out;
  if (words.isEmpty()) co_return out;
  const auto db = database();
  const auto rows = db->select(
      "SELECT wordInfoId, word, phonetic, chinese, oneLineChinese, audio, sample, sampleChinese, sampleAudio,"
      " tenses, photoUrl, phonicWords, phonicsWords FROM CachedWordDetail"
      " WHERE word IN (SELECT value FROM json_each(?))",
      {wordCacheJsonList(words)});
  QHash<QString, WordDetailDto> byWord;
  for (const SqlRow& row : rows) {
    WordDetailDto dto = wordCacheRowToDto(row);
    byWord.insert(dto.word, std::move(dto));
  }
  for (const QString& word : words) {
    const auto it = byWord.constFind(word);
    if (it != byWord.constEnd()) out.push_back(*it);
  }
  co_return out;
}

QCoro::Task<void> WordDetailLocalDataSourceImpl::saveDetails(std::vector<WordDetailDto> details) {
  if (details.empty()) co_return;
  const auto db = database();
  std::vector<const WordDetailDto*> rows;
  for (const WordDetailDto& dto : details)
    if (!dto.word.isEmpty()) rows.push_back(&dto);
  if (rows.empty()) co_return;
  const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
  db->write([&](WriteTransaction& tx) {
    for (const WordDetailDto* dto : rows) {
      // An upsert, not a replace: the row keeps its id.
      tx.execute(
          "INSERT INTO CachedWordDetail(wordInfoId, word, phonetic, chinese, oneLineChinese, audio, sample,"
          " sampleChinese, sampleAudio, tenses, photoUrl, phonicWords, phonicsWords, updatedAt)"
          " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
          " ON CONFLICT(word) DO UPDATE SET wordInfoId = excluded.wordInfoId, phonetic = excluded.phonetic,"
          " chinese = excluded.chinese, oneLineChinese = excluded.oneLineChinese, audio = excluded.audio,"
          " sample = excluded.sample, sampleChinese = excluded.sampleChinese, sampleAudio = excluded.sampleAudio,"
          " tenses = excluded.tenses, photoUrl = excluded.photoUrl, phonicWords = excluded.phonicWords,"
          " phonicsWords = excluded.phonicsWords, updatedAt = excluded.updatedAt",
          {dto->wordInfoId, dto->word, dto->phonetic, dto->chinese, dto->oneLineChinese, dto->audio, dto->sample,
           dto->sampleChinese, dto->sampleAudio, dto->tenses, dto->photoUrl, dto->phonicWords, dto->phonicsWords,
           now});
    }
  });
}

QCoro::Task<std::vector<WordDetailDto>> WordDetailLocalDataSourceImpl::getRandomDetails(QSet<QString> excluded,
                                                                                        int maxCount) {
  std::vector<WordDetailDto> out;
  const auto db = database();
  if (maxCount <= 0) co_return out;
  // SQLite shuffles the row ids on the word index alone (no row is read) and keeps as
  // many as asked plus one per excluded word; only those rows are read, excluded words
  // are dropped and the first maxCount left are kept in the drawn order. The eligible
  // rows come in a uniformly random order, so the result is a uniform draw among them.
  const qint64 drawCount = qint64(maxCount) + excluded.size();
  const auto drawn =
      db->select("SELECT id FROM CachedWordDetail WHERE word <> '' ORDER BY random() LIMIT ?", {drawCount});
  if (drawn.empty()) co_return out;
  Json ids = Json::array();
  for (const SqlRow& row : drawn) ids.push_back(row.at(0).integer("id"));
  const auto rows = db->select(
      "SELECT id, wordInfoId, word, phonetic, chinese, oneLineChinese, audio, sample, sampleChinese, sampleAudio,"
      " tenses, photoUrl, phonicWords, phonicsWords FROM CachedWordDetail"
      " WHERE id IN (SELECT value FROM json_each(?))",
      {QString::fromUtf8(dumpJson(ids))});
  QHash<std::int64_t, const SqlRow*> byId;
  for (const SqlRow& row : rows) byId.insert(row.at(0).integer("id"), &row);
  out.reserve(static_cast<size_t>(std::min<qint64>(maxCount, qint64(rows.size()))));
  for (const SqlRow& id : drawn) {
    const auto it = byId.constFind(id.at(0).integer("id"));
    if (it == byId.constEnd()) continue;
    WordDetailDto dto = wordCacheRowToDto(**it, 1);
    if (excluded.contains(dto.word)) continue;
    out.push_back(std::move(dto));
    if (static_cast<int>(out.size()) == maxCount) break;
  }
  co_return out;
}

}  // namespace lk
