// tavikora_word_cache_bench: the word detail cache with 20,000 rows in a
// temporary data folder, timed against one raw SQLite query for the same
// answer: a lookup of 200 words, and a random draw of 24. Used by scripts/bench.
#include "features/word_detail/data/datasources/word_detail_local_data_source.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRows = 20000;
constexpr int kLookup = 200;
constexpr int kRepeats = 50;

QString wordBenchWord(int i) { return QStringLiteral("word%1").arg(i, 5, 10, QLatin1Char('0')); }

// Mean milliseconds of `kRepeats` runs, after one warm-up run.
double wordBenchMean(const std::function<void()>& run) {
  run();
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kRepeats; ++i) run();
  return double(timer.nsecsElapsed()) / 1e6 / kRepeats;
}

// Runs `sql` with the words bound one a parameter and reads every column of every row.
int wordBenchRawQuery(sqlite3* db, const char* sql, const QStringList& words) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return -1;
  for (int i = 0; i < words.size(); ++i) {
    const QByteArray utf8 = words[i].toUtf8();
    sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  }
  int rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(statement); ++c) (void)sqlite3_column_text(statement, c);
    ++rows;
  }
  sqlite3_finalize(statement);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  lk::WordDetailLocalDataSourceImpl cache;

  std::vector<lk::WordDetailDto> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    lk::WordDetailDto dto;
    dto.wordInfoId = i;
    dto.word = wordBenchWord(i);
    dto.phonetic = QStringLiteral("/wɜːd/");
    dto.chinese = QStringLiteral("n. 单词 %1").arg(i);
    dto.sample = QStringLiteral("This is the sample sentence of word %1.").arg(i);
    dto.phonicsWords = QStringLiteral(R"([{"letterWord":"w"},{"letterWord":"or"},{"letterWord":"d"}])");
    rows.push_back(std::move(dto));
  }
  lk::test::await(cache.saveDetails(std::move(rows)), 120000);

  QStringList words;
  for (int i = 0; i < kLookup; ++i) words << wordBenchWord(int(QRandomGenerator::global()->bounded(kRows)));
  words.removeDuplicates();

  std::size_t found = 0;
  const double lookupMs = wordBenchMean([&] { found = lk::test::await(cache.getDetails(words)).size(); });
  std::size_t drawn = 0;
  const double drawMs = wordBenchMean([&] { drawn = lk::test::await(cache.getRandomDetails({}, 24)).size(); });

  sqlite3* raw = nullptr;
  const QByteArray file = (data.path() + QStringLiteral("/cache/word_detail_cache.sqlite")).toUtf8();
  if (sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "word cache bench: cannot open %s\n", file.constData());
    return 1;
  }
  QString in = QStringLiteral("SELECT * FROM CachedWordDetail WHERE word IN (");
  for (int i = 0; i < words.size(); ++i) in += i ? QStringLiteral(",?") : QStringLiteral("?");
  in += QLatin1Char(')');
  const QByteArray lookupSql = in.toUtf8();
  int rawFound = 0;
  const double rawLookupMs = wordBenchMean([&] { rawFound = wordBenchRawQuery(raw, lookupSql.constData(), words); });
  int rawDrawn = 0;
  const double rawDrawMs = wordBenchMean([&] {
    rawDrawn = wordBenchRawQuery(raw, "SELECT * FROM CachedWordDetail ORDER BY random() LIMIT 24", {});
  });
  sqlite3_close(raw);

  std::printf("word cache lookup of %zu words in %d rows: %.3f ms (raw SQLite %.3f ms, %d rows; ratio %.2f)\n", found,
              kRows, lookupMs, rawLookupMs, rawFound, rawLookupMs > 0 ? lookupMs / rawLookupMs : 0.0);
  std::printf("word cache random draw of %zu in %d rows: %.3f ms (raw SQLite %.3f ms, %d rows; ratio %.2f)\n", drawn,
              kRows, drawMs, rawDrawMs, rawDrawn, rawDrawMs > 0 ? drawMs / rawDrawMs : 0.0);
  return found == std::size_t(words.size()) && drawn == 24 ? 0 : 1;
}
