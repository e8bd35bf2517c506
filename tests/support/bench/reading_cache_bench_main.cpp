// tavikora_reading_cache_bench: the reader's way of fetching a picture book
// (book detail, then every page file through the resource cache, three at a
// time) against a running service, timed from the first request until every
// file is cached. Used by scripts/bench.
//   --base-url U   the API base address (the sample service's)
//   --book N       the book id (default 1001, the 20-page sample book)
//   --list F       only write the book's file addresses to F, one a line
#include "features/reading/data/repositories/reading_repository_impl.h"
#include "features/reading/data/services/resource_cache_service.h"
#include "features/reading/domain/usecases/get_book_detail_use_case.h"
#include "tests/support/api_clients.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QStringList cacheBenchAddresses(const lk::BookDetail& d) {
  QStringList out;
  const auto add = [&out](const std::optional<QString>& v) {
    if (v && v->startsWith(QLatin1String("http")) && !out.contains(*v)) out << *v;
  };
  add(d.book.cover);
  add(d.book.audioUrl);
  for (const auto& page : d.pages) {
    add(page.imageUrl);
    add(page.audioUrl);
    for (const auto& chapter : page.chapterDetails) add(chapter.audioUrl);
  }
  return out;
}

QCoro::Task<int> runCacheBench(QString listFile, qint64 bookId) {
  try {
    QElapsedTimer timer;
    timer.start();
    lk::GetBookDetailUseCase useCase(
        std::make_shared<lk::ReadingRepositoryImpl>(lk::ReadingApi(lk::DioClient::dio())));
    auto request = useCase.call(bookId);
    const lk::BookDetail detail = co_await request;
    if (!listFile.isEmpty()) {
      QFile file(listFile);
      if (!file.open(QIODevice::WriteOnly)) co_return 1;
      file.write(cacheBenchAddresses(detail).join(QLatin1Char('\n')).toUtf8() + '\n');
      co_return 0;
    }
    int done = 0;
    int total = 0;
    lk::ResourceCacheService cache;
    const lk::ResourceCacheService::ProgressCallback progress = [&](int d, int t) {
      done = d;
      total = t;
    };
    auto caching = cache.cacheBookResources(detail, bookId, progress);
    co_await caching;
    const lk::BookDetail local = cache.replaceResourceUrlsWithLocal(detail);
    const int elapsed = static_cast<int>(timer.elapsed());
    const int stillRemote = static_cast<int>(cacheBenchAddresses(local).size());
    std::printf("reading cache, reader: %d files (%d remote after caching) in %d ms\n", total, stillRemote, elapsed);
    co_return stillRemote == 0 && done == total ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    co_return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("base-url"), QStringLiteral("API base address."), QStringLiteral("U")});
  parser.addOption({QStringLiteral("book"), QStringLiteral("Book id."), QStringLiteral("N"), QStringLiteral("1001")});
  parser.addOption({QStringLiteral("list"), QStringLiteral("Write the file addresses here."), QStringLiteral("F")});
  parser.process(app);
  if (!parser.isSet(QStringLiteral("base-url"))) {
    std::fprintf(stderr, "--base-url is required\n");
    return 2;
  }
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  lk::test::installApiClients(parser.value(QStringLiteral("base-url")));
  int exitCode = 1;
  auto run = [&]() -> QCoro::Task<void> {
    exitCode = co_await runCacheBench(parser.value(QStringLiteral("list")),
                                      parser.value(QStringLiteral("book")).toLongLong());
    QCoreApplication::quit();
  };
  QTimer::singleShot(0, &app, [&run] { run(); });
  app.exec();
  return exitCode;
}
