#include "core/utils/mislabeled_audio_fallback_file_cache.h"
#include "core/network/dio_client.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace lk {
namespace {

using Cache = MislabeledAudioFallbackFileCache;

TEST(MislabeledAudioFallbackFileCache, PrefersACopyForNumberedPhonicsClips) {
  const std::pair<const char*, bool> cases[] = {
      {"https://cdn.example/phonics/a/12.mp3", true},
      {"  HTTP://cdn.example/PHONICS/A12.MP3  ", true},
      {"https://cdn.example/res/phonics/a12.mp3", true},
      {"https://cdn.example/phonics/a.mp3", false},
      {"https://cdn.example/words/12.mp3", false},
      {"https://cdn.example/phonics/12.mp3?x=1", true},
      {"https://cdn.example/phonics/12.mp3/", false},
      {"ftp://cdn.example/phonics/12.mp3", false},
      {"/data/phonics/12.mp3", false},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(Cache::shouldPreferLocalFile(QString::fromUtf8(url)), expected) << url;
}

TEST(MislabeledAudioFallbackFileCache, NamesCopiesAfterTheAddressAndTheBytes) {
  EXPECT_EQ(Cache::fnv1a(QStringLiteral("abc")), 0x1a47e90bu);
  EXPECT_EQ(Cache::fileNameFor(QStringLiteral("http://h/a6.mp3"), QStringLiteral("mp3")), QStringLiteral("a6-05b7fc45.mp3"));
  EXPECT_EQ(Cache::fileNameFor(QStringLiteral(" http://h/x.mp3 "), QStringLiteral("m4a")), QStringLiteral("x-fcbcf502.m4a"));
  EXPECT_TRUE(Cache::fileNameFor(QStringLiteral("http://h"), QStringLiteral("wav")).startsWith(QStringLiteral("audio-")));
  EXPECT_TRUE(Cache::fileNameFor(QStringLiteral("http://h/.mp3"), QStringLiteral("mp3")).startsWith(QStringLiteral("_mp3-")));
  EXPECT_TRUE(Cache::fileNameFor(QStringLiteral("http://h/a%20b%2F..%2Fc.v1.mp3"), QStringLiteral("mp3"))
                  .startsWith(QStringLiteral("a_b____c_v1-")));

  const QByteArray wav = test::makeWav(10);
  const std::pair<QByteArray, std::optional<QString>> cases[] = {
      {QByteArray("\0\0\0\x20" "ftypM4A ", 12), QStringLiteral("m4a")},
      {wav, QStringLiteral("wav")},
      {QByteArray("OggS\0\0", 6), QStringLiteral("ogg")},
      {QByteArray("fLaC\0", 5), QStringLiteral("flac")},
      {QByteArray("ID3\x04"), QStringLiteral("mp3")},
      {QByteArray("\xFF\xF3\x10"), QStringLiteral("mp3")},
      {QByteArray("\xFF\xD0\x10"), std::nullopt},
      {QByteArray("#EXTM3U\n/home/a/x.wav\n"), std::nullopt},
      {QByteArray("RIFF"), std::nullopt},
      {QByteArray(), std::nullopt},
  };
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(Cache::sniffedExtension(bytes), expected) << bytes.left(8).toHex().toStdString();
}

class FallbackCacheTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(service_.start());
    // Copies come through the resource download client.
    test::installApiClients(service_.baseUrl());
  }
  static QString failureOf(QCoro::Task<QString> task) {
    try {
      test::await(std::move(task));
      return {};
    } catch (const std::exception& error) {
      return QString::fromUtf8(error.what());
    }
  }
  test::FakeService service_;
};

TEST_F(FallbackCacheTest, StoresTheCopyUnderTheExtensionItsBytesShow) {
  const QByteArray m4a = QByteArray("\0\0\0\x20" "ftypM4A ", 12) + QByteArray(100, 'a');
  service_.serveBytes(QStringLiteral("/media/x.mp3"), m4a, QStringLiteral("audio/mpeg"));
  Cache cache;
  const QString url = service_.url(QStringLiteral("/media/x.mp3"));
  const QString path = test::await(cache.resolve(url));
  const QString expected = QDir(dataDir()).filePath(QStringLiteral("tmp/resolved_audio/") + Cache::fileNameFor(url, QStringLiteral("m4a")));
  EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), m4a);
  // No account headers go with resource downloads.
  EXPECT_FALSE(service_.lastRequest()->headers.contains(QStringLiteral("token")));
}

TEST_F(FallbackCacheTest, SharesOneDownloadPerAddressAndForgetsFailures) {
  int served = 0;
  service_.overrideRoute(QStringLiteral("GET"), QStringLiteral("/media/y.mp3"), [&served](const test::FakeRequest&) {
    ++served;
    if (served == 1) return test::FakeResponse::text(QStringLiteral("busy"), 503);
    return test::FakeResponse::bytes(test::makeWav(20), QStringLiteral("audio/mpeg"));
  });
  Cache cache;
  const QString url = service_.url(QStringLiteral("/media/y.mp3"));
  EXPECT_FALSE(failureOf(cache.resolve(url)).isEmpty());
  // Two at once after the failure: one new download.
  auto first = cache.resolve(url);
  auto second = cache.resolve(QStringLiteral("  ") + url);
  const QString a = test::await(std::move(first));
  const QString b = test::await(std::move(second));
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a.endsWith(QStringLiteral(".wav")));
  EXPECT_EQ(test::await(cache.resolve(url)), a);
  EXPECT_EQ(served, 2);
}

TEST_F(FallbackCacheTest, KeepsNoCopyOfBytesThatShowNoAudioFormatOrAreTooLarge) {
  service_.serveBytes(QStringLiteral("/media/list.mp3"), QByteArray("#EXTM3U\n/etc/hostname\n"), QStringLiteral("audio/mpeg"));
  service_.serveBytes(QStringLiteral("/media/huge.mp3"), "ID3" + QByteArray(4096, 'x'), QStringLiteral("audio/mpeg"));
  service_.serveBytes(QStringLiteral("/media/fits.mp3"), "ID3" + QByteArray(1000, 'x'), QStringLiteral("audio/mpeg"));
  Cache cache({}, {}, {.maxCopyBytes = 1024, .maxTotalBytes = 4096});
  EXPECT_EQ(failureOf(cache.resolve(service_.url(QStringLiteral("/media/list.mp3")))),
            QStringLiteral("音频文件格式无法识别"));
  EXPECT_EQ(failureOf(cache.resolve(service_.url(QStringLiteral("/media/huge.mp3")))), QStringLiteral("音频文件过大"));
  EXPECT_EQ(QDir(dataDir() + QStringLiteral("/tmp/resolved_audio")).entryList(QDir::Files), QStringList());
  EXPECT_TRUE(failureOf(cache.resolve(service_.url(QStringLiteral("/media/fits.mp3")))).isEmpty());
}

TEST_F(FallbackCacheTest, HoldsOnlyThisRunsCopiesWithinTheTotalSize) {
  const QString folder = dataDir() + QStringLiteral("/tmp/resolved_audio");
  ASSERT_TRUE(test::writeWav(folder + QStringLiteral("/earlier-run-0000000a.wav"), 20));
  for (const char* name : {"a", "b", "c"})
    service_.serveBytes(QStringLiteral("/media/%1.mp3").arg(QLatin1String(name)), "ID3" + QByteArray(997, name[0]),
                        QStringLiteral("audio/mpeg"));
  Cache cache({}, {}, {.maxCopyBytes = 1000, .maxTotalBytes = 2000});
  const auto url = [this](const char* name) { return service_.url(QStringLiteral("/media/%1.mp3").arg(QLatin1String(name))); };
  const QString a = test::await(cache.resolve(url("a")));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(a).fileName()}) << "earlier copies went";
  const QString b = test::await(cache.resolve(url("b")));
  const QString c = test::await(cache.resolve(url("c")));
  EXPECT_FALSE(QFileInfo::exists(a)) << "the oldest copy made room";
  EXPECT_TRUE(QFileInfo::exists(b));
  EXPECT_TRUE(QFileInfo::exists(c));
  // Asked for again, the removed copy is downloaded again.
  EXPECT_EQ(test::await(cache.resolve(url("a"))), a);
  EXPECT_TRUE(QFileInfo::exists(a));
  EXPECT_EQ(service_.requestCount(QStringLiteral("/media/a.mp3")), 2);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

TEST_F(FallbackCacheTest, RefusesNonWebAddressesAndEmptyBodies) {
  service_.serveBytes(QStringLiteral("/media/empty.mp3"), QByteArray(), QStringLiteral("audio/mpeg"));
  Cache cache;
  EXPECT_EQ(failureOf(cache.resolve(QStringLiteral("file:///etc/passwd"))), QStringLiteral("不是有效的远程音频地址"));
  EXPECT_EQ(failureOf(cache.resolve(QStringLiteral("/etc/passwd"))), QStringLiteral("不是有效的远程音频地址"));
  EXPECT_EQ(failureOf(cache.resolve(service_.url(QStringLiteral("/media/empty.mp3")))), QStringLiteral("音频文件内容为空"));
  Cache noBody([](QString) -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; });
  EXPECT_EQ(failureOf(noBody.resolve(QStringLiteral("https://cdn.example/a.mp3"))), QStringLiteral("音频下载结果为空"));
  EXPECT_FALSE(QDir(dataDir() + QStringLiteral("/tmp/resolved_audio")).exists() &&
               !QDir(dataDir() + QStringLiteral("/tmp/resolved_audio")).isEmpty());
}

}  // namespace
}  // namespace lk
