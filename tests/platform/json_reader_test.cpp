#include "platform/json/json_reader.h"

#include "platform/json/json_limits.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

Json doc(const char* text) { return parseJson(QByteArray(text)); }

// Runs read and returns the JsonReadError it throws (fails the test if none).
template <typename Fn>
JsonReadError errorOf(Fn&& read) {
  try {
    read();
  } catch (const JsonReadError& e) {
    return e;
  }
  ADD_FAILURE() << "no JsonReadError thrown";
  return JsonReadError({}, {}, {});
}

TEST(JsonReaderTest, RequiredValuesReportMissingNullAndWrongKindWithKeyAndPath) {
  const Json d = doc(R"({"data": {"items": [{"name": 5}, {"name": null}, {}]}})");
  const JsonReader items = JsonReader(d).requireObject("data").requireArray("items");

  struct Case {
    std::size_t index;
    const char* expectedWords;
  };
  for (const Case& c : {Case{0, "must be a string, found an integer"}, Case{1, "is null"},
                        Case{2, "is missing"}}) {
    const JsonReadError e = errorOf([&] { items.at(c.index).requireString("name"); });
    EXPECT_EQ(e.key(), "name");
    EXPECT_EQ(e.path(), "data.items[" + std::to_string(c.index) + "].name");
    EXPECT_NE(std::string(e.what()).find(c.expectedWords), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(e.path()), std::string::npos) << e.what();
  }
}

TEST(JsonReaderTest, EveryKindReadsWhenPresent) {
  const Json d = doc(R"({"s": "文本", "b": true, "i": -7, "d": 1.5, "o": {"x": 1}, "a": ["p", "q"]})");
  const JsonReader r(d);
  EXPECT_EQ(r.requireQString("s"), QStringLiteral("文本"));
  EXPECT_EQ(r.requireString("s"), "文本");
  EXPECT_TRUE(r.requireBool("b"));
  EXPECT_EQ(r.requireInt("i"), -7);
  EXPECT_DOUBLE_EQ(r.requireDouble("d"), 1.5);
  EXPECT_DOUBLE_EQ(r.requireDouble("i"), -7.0);
  EXPECT_EQ(r.requireObject("o").requireInt("x"), 1);
  EXPECT_EQ(r.requireArray("a").asQStringList(), (QStringList{"p", "q"}));
}

TEST(JsonReaderTest, OptionalReadersTreatMissingAndNullAsAbsentButRefuseWrongKind) {
  const Json d = doc(R"({"n": null, "s": "x", "i": 3})");
  const JsonReader r(d);
  EXPECT_EQ(r.optString("missing"), std::nullopt);
  EXPECT_EQ(r.optString("n"), std::nullopt);
  EXPECT_EQ(r.optInt("n").value_or(42), 42);
  EXPECT_FALSE(r.optObject("n").has_value());
  EXPECT_FALSE(r.optArray("missing").has_value());
  EXPECT_EQ(r.optQString("s"), QStringLiteral("x"));
  EXPECT_FALSE(r.has("n"));
  EXPECT_TRUE(r.has("s"));

  EXPECT_EQ(errorOf([&] { r.optString("i"); }).key(), "i");
  EXPECT_EQ(errorOf([&] { r.optBool("s"); }).key(), "s");
  EXPECT_EQ(errorOf([&] { r.optObject("s"); }).key(), "s");
  EXPECT_EQ(errorOf([&] { r.optArray("i"); }).key(), "i");
}

TEST(JsonReaderTest, StrictIntegersAcceptOnlyJsonIntegers) {
  const Json d = doc(R"({"two": 2, "twoPointZero": 2.0, "twoAndAHalf": 2.5, "text": "2",
                         "big": 9223372036854775807, "tooBig": 9223372036854775808})");
  const JsonReader r(d);
  EXPECT_EQ(r.requireInt("two"), 2);
  EXPECT_EQ(r.requireInt("big"), INT64_MAX);
  for (const char* key : {"twoPointZero", "twoAndAHalf", "text", "tooBig"}) {
    EXPECT_EQ(errorOf([&] { r.requireInt(key); }).key(), key);
    EXPECT_EQ(errorOf([&] { r.optInt(key); }).key(), key);
  }
}

TEST(JsonReaderTest, TruncatingIntegersAcceptAnyNumberTowardZero) {
  const Json d = doc(R"({"two": 2, "twoPointZero": 2.0, "twoAndAHalf": 2.5, "minus": -2.9,
                         "text": "2", "flag": true, "huge": 1e300})");
  const JsonReader r(d);
  EXPECT_EQ(r.requireIntTruncated("two"), 2);
  EXPECT_EQ(r.requireIntTruncated("twoPointZero"), 2);
  EXPECT_EQ(r.requireIntTruncated("twoAndAHalf"), 2);
  EXPECT_EQ(r.optIntTruncated("minus"), -2);
  for (const char* key : {"text", "flag", "huge"})
    EXPECT_EQ(errorOf([&] { r.requireIntTruncated(key); }).key(), key);
}

TEST(JsonReaderTest, ParseErrorsAreReadable) {
  const JsonReadError e = errorOf([] { parseJson(QByteArray(R"({"a": 1,)")); });
  EXPECT_NE(std::string(e.what()).find("invalid JSON at byte"), std::string::npos) << e.what();
  EXPECT_THROW(parseJson(QByteArray()), JsonReadError);
  // A reader over a non-object refuses member access instead of crashing.
  const Json list = doc("[1, 2]");
  EXPECT_THROW(JsonReader(list).requireInt("a"), JsonReadError);
  EXPECT_THROW(JsonReader(list).at(2), JsonReadError);
}

TEST(JsonReaderTest, OutsideDocumentsNestingDeeperThanTheLimitAreRefused) {
  const auto arrays = [](int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); };
  struct Case {
    QByteArray text;
    bool accepted;
  };
  const std::vector<Case> cases{
      {arrays(64), true},
      {arrays(65), false},
      {"{\"a\":" + arrays(63) + "}", true},
      {"{\"a\":" + arrays(64) + "}", false},
      {arrays(100000), false},
      // Brackets and escaped quotes inside strings are text, not nesting.
      {"[\"" + QByteArray(100, '[') + "\\\"{{{\"," + arrays(63) + "]", true},
      {"[\"\\\\\"," + arrays(64) + "]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(80).toStdString());
    EXPECT_EQ(jsonDepthWithin(c.text), c.accepted);
    EXPECT_EQ(!parseOutsideJson(c.text).is_discarded(), c.accepted);
    if (c.accepted) {
      EXPECT_NO_THROW(parseJson(c.text));
    } else {
      const JsonReadError e = errorOf([&] { parseJson(c.text); });
      EXPECT_NE(std::string(e.what()).find("deeper than 64"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(parseOutsideJson(QByteArray("{\"a\":")).is_discarded()) << "and text that is no JSON";
}

TEST(JsonReaderTest, WritingKeepsKeyOrderAndNumberKinds) {
  Json out;
  out["zeta"] = 1;
  out["alpha"] = 2.0;
  out["mid"] = toStdString(QStringLiteral("中"));
  EXPECT_EQ(dumpJson(out), QByteArray(R"({"zeta":1,"alpha":2.0,"mid":"中"})"));
  // And a parsed document is written back in its own order.
  const QByteArray text = R"({"b":1,"a":{"d":2,"c":3}})";
  EXPECT_EQ(dumpJson(parseJson(text)), text);
}

}  // namespace
}  // namespace lk
