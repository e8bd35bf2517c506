// Every input that once crashed a fuzz target (tests/fuzz/crashes/<target>/),
// and the seeds, replayed through the same code: none may crash again.
#include "tests/fuzz/fuzz_entries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace lk {
namespace {

void replayFuzzInputs(const char* target, void (*entry)(const std::uint8_t*, std::size_t)) {
  int replayed = 0;
  for (const char* kind : {"crashes", "seeds"}) {
    const QDir dir((qEnvironmentVariable("LK_TEST_SOURCE_DIR") + QStringLiteral("/tests/fuzz/%1/%2")).arg(kind, target));
    for (const QString& name : dir.entryList(QDir::Files)) {
      if (name.startsWith(u'.') || name == QLatin1String("README")) continue;
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      const QByteArray bytes = file.readAll();
      SCOPED_TRACE(name.toStdString());
      entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

TEST(FuzzCrashInputsTest, AssessmentXml) { replayFuzzInputs("assessment_xml", &fuzz::assessmentXml); }
TEST(FuzzCrashInputsTest, BookDetail) { replayFuzzInputs("book_detail", &fuzz::bookDetail); }
TEST(FuzzCrashInputsTest, ReplyEnvelope) { replayFuzzInputs("reply_envelope", &fuzz::replyEnvelope); }
TEST(FuzzCrashInputsTest, AdbPacket) { replayFuzzInputs("adb_packet", &fuzz::adbPacket); }
TEST(FuzzCrashInputsTest, AdbReassembly) { replayFuzzInputs("adb_reassembly", &fuzz::adbReassembly); }

}  // namespace
}  // namespace lk
