// The program's Windows resources, read as text and bytes: this machine never
// compiles them, so these checks are what a Windows build relies on.
#include "runner/program_identity.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace lk {
namespace {

QByteArray programSourceFile(const QString& relative) {
  QFile file(qEnvironmentVariable("LK_TEST_SOURCE_DIR") + QStringLiteral("/runner/") + relative);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
  return file.readAll();
}

quint32 littleEndianAt(const QByteArray& bytes, qsizetype at, int width) {
  quint32 value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | quint8(bytes.at(at + i));
  return value;
}

TEST(ProgramResourcesTest, TheIconFileHoldsSquarePicturesOfTheFiveSizes) {
  const QByteArray ico = programSourceFile(QStringLiteral("resources/app_icon.ico"));
  ASSERT_GE(ico.size(), 6);
  EXPECT_EQ(littleEndianAt(ico, 0, 2), 0u);
  EXPECT_EQ(littleEndianAt(ico, 2, 2), 1u) << "type 1 is an icon";
  const quint32 count = littleEndianAt(ico, 4, 2);
  ASSERT_GE(ico.size(), qsizetype(6 + 16 * count));
  QSet<int> sizes;
  for (quint32 i = 0; i < count; ++i) {
    const qsizetype entry = 6 + 16 * qsizetype(i);
    const int width = quint8(ico.at(entry)) == 0 ? 256 : quint8(ico.at(entry));  // 0 means 256
    const int height = quint8(ico.at(entry + 1)) == 0 ? 256 : quint8(ico.at(entry + 1));
    EXPECT_EQ(width, height);
    const quint32 length = littleEndianAt(ico, entry + 8, 4);
    const quint32 offset = littleEndianAt(ico, entry + 12, 4);
    EXPECT_LE(qint64(offset) + length, ico.size()) << "picture " << width << " lies inside the file";
    sizes.insert(width);
  }
  EXPECT_EQ(sizes, (QSet<int>{16, 32, 48, 128, 256}));
  EXPECT_EQ(count, 5u);
}

TEST(ProgramResourcesTest, TheResourceScriptGivesIcon101AndTheVersionBlock) {
  const QString rc = QString::fromUtf8(programSourceFile(QStringLiteral("tavikora_reader.rc")));

  const QRegularExpression iconId(QStringLiteral(R"(^#define\s+(\w+)\s+101\s*$)"),
                                  QRegularExpression::MultilineOption);
  const QRegularExpressionMatch id = iconId.match(rc);
  ASSERT_TRUE(id.hasMatch());
  const QRegularExpression icon(QStringLiteral(R"(^%1\s+ICON\s+"resources\\\\app_icon\.ico"\s*$)").arg(id.captured(1)),
                                QRegularExpression::MultilineOption);
  EXPECT_TRUE(icon.match(rc).hasMatch()) << "icon 101 is resources\\app_icon.ico";

  for (const char* line : {"FILEVERSION 2,5,15,4", "PRODUCTVERSION 2,5,15,4", "FILETYPE VFT_APP"}) {
    const QRegularExpression pattern(QStringLiteral(R"(^\s*%1\s*$)").arg(QRegularExpression::escape(line)),
                                     QRegularExpression::MultilineOption);
    EXPECT_TRUE(pattern.match(rc).hasMatch()) << line;
  }

  QMap<QString, QString> values;
  const QRegularExpression value(QStringLiteral(R"re(VALUE\s+"(\w+)",\s*"([^"]*)")re"));
  for (auto it = value.globalMatch(rc); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    values.insert(m.captured(1), m.captured(2));
  }
  const QMap<QString, QString> expected{
      {"CompanyName", "com.tavikora"},
      {"FileDescription", "tavikora_reader"},
      {"InternalName", "tavikora_reader"},
      {"ProductName", "tavikora_reader"},
      {"OriginalFilename", "tavikora_reader.exe"},
      {"FileVersion", "2.5.15+4"},
      {"ProductVersion", "2.5.15+4"},
  };
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(values.value(it.key()), it.value()) << it.key().toStdString();
  EXPECT_TRUE(rc.contains(QStringLiteral("VALUE \"Translation\", 0x409, 1252")));

  // The application object says the same as the version block.
  EXPECT_EQ(values.value("CompanyName"), QLatin1String(kProgramOrganisation));
  EXPECT_EQ(values.value("ProductName"), QLatin1String(kProgramName));
  EXPECT_EQ(values.value("ProductVersion"), QLatin1String(kProgramVersion));

  for (const char* kind : {"STRINGTABLE", "DIALOG", "MENU"})
    EXPECT_FALSE(QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(kind)).match(rc).hasMatch()) << kind;
}

TEST(ProgramResourcesTest, TheManifestAsksForPerMonitorDpiV2AsInvokerAndWindows10) {
  QXmlStreamReader xml(programSourceFile(QStringLiteral("tavikora_reader.exe.manifest")));
  QString dpiAwareness;
  QString executionLevel;
  QString uiAccess;
  QStringList supportedOs;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("dpiAwareness") &&
        xml.namespaceUri() == QLatin1String("http://schemas.microsoft.com/SMI/2016/WindowsSettings")) {
      dpiAwareness = xml.readElementText();
    } else if (name == QLatin1String("requestedExecutionLevel")) {
      executionLevel = xml.attributes().value("level").toString();
      uiAccess = xml.attributes().value("uiAccess").toString();
    } else if (name == QLatin1String("supportedOS") &&
               xml.namespaceUri() == QLatin1String("urn:schemas-microsoft-com:compatibility.v1")) {
      supportedOs << xml.attributes().value("Id").toString();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(dpiAwareness, "PerMonitorV2");
  EXPECT_EQ(executionLevel, "asInvoker");
  EXPECT_EQ(uiAccess, "false");
  EXPECT_EQ(supportedOs, QStringList{"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) << "Windows 10";
}

}  // namespace
}  // namespace lk
