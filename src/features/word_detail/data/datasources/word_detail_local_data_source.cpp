#include "features/word_detail/data/datasources/word_detail_local_data_source.h"

#include <QDateTime>
#include <QHash>

namespace lk {

namespace {

// A word list as one JSON text, bound to a single parameter and read with json_each.
QString wordCacheJsonList(const QStringList& words) {
  Json array = Json::array();
  for (const QString& word : words) array.push_back(word.toStdString());
  return QString::fromUtf8(dumpJson(array));
}

// Columns in the order of the SELECT statements below.
WordDetailDto wordCacheRowToDto(const SqlRow& row) {
  WordDetailDto dto;
  dto.wordInfoId = row.at(0).optInteger("wordInfoId").value_or(0);
  dto.word = row.at(1).optText("word").value_or(QString());
  dto.phonetic = row.at(2).optText("phonetic").value_or(QString());
  dto.chinese = row.at(3).optText("chinese").value_or(QString());
  dto.oneLineChinese = row.at(4).optText("oneLineChinese").value_or(QString());
  dto.audio = row.at(5).optText("audio").value_or(QString());
  dto.sample = row.at(6).optText("sample").value_or(QString());
  dto.sampleChinese = row.at(7).optText("sampleChinese").value_or(QString());
  dto.sampleAudio = row.at(8).optText("sampleAudio").value_or(QString());
  dto.tenses = row.at(9).optText("tenses").value_or(QString());
  dto.photoUrl = row.at(10).optText("photoUrl").value_or(QString());
  dto.phonicWords = row.at(11).optText("phonicWords").value_or(QString());
  dto.phonicsWords = row.at(12).optText("phonicsWords").value_or(QString());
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
  // SQLite draws the sample: every eligible row is equally likely, and only the
  // drawn rows are read out.
  const QStringList excludedWords(excluded.begin(), excluded.end());
  const auto rows = db->select(
      "SELECT wordInfoId, word, phonetic, chinese, oneLineChinese, audio, sample, sampleChinese, sampleAudio,"
      " tenses, photoUrl, phonicWords, phonicsWords FROM CachedWordDetail"
      " WHERE word <> '' AND word NOT IN (SELECT value FROM json_each(?))"
      " ORDER BY random() LIMIT ?",
      {wordCacheJsonList(excludedWords), maxCount});
  out.reserve(rows.size());
  for (const SqlRow& row : rows) out.push_back(wordCacheRowToDto(row));
  co_return out;
}

}  // namespace lk
