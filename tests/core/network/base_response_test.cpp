#include "core/network/base_response.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using nlohmann::ordered_json;

ordered_json identity(const ordered_json& value) { return value; }

struct ReadCase {
  const char* name;
  const char* body;
  bool readable;
  int code = 0;
  std::int64_t systemTime = 0;
  bool hasResult = false;
};

class EnvelopeRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EnvelopeRead, followsTheReadingRules) {
  const ReadCase& c = GetParam();
  const auto json = ordered_json::parse(c.body);
  if (!c.readable) {
    EXPECT_THROW(BaseResponse<ordered_json>::fromJson(json, identity), JsonReadError);
    return;
  }
  const auto response = BaseResponse<ordered_json>::fromJson(json, identity);
  EXPECT_EQ(response.code, c.code);
  EXPECT_EQ(response.systemTime, c.systemTime);
  EXPECT_EQ(response.result.has_value(), c.hasResult);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnvelopeRead,
    ::testing::Values(
        ReadCase{"codeAsFloat", R"({"code":200.0,"msg":"","success":true,"systemTime":1,"result":1})", true, 200, 1, true},
        ReadCase{"fractionalSystemTime", R"({"code":200,"msg":"","success":true,"systemTime":1712345678901.9})", true, 200, 1712345678901},
        ReadCase{"negativeFractionTruncatesTowardZero", R"({"code":-1.7,"msg":"","success":false,"systemTime":-2.5})", true, -1, -2},
        ReadCase{"nullResult", R"({"code":200,"msg":"ok","success":true,"systemTime":0,"result":null})", true, 200, 0, false},
        ReadCase{"missingResult", R"({"code":200,"msg":"ok","success":true,"systemTime":0})", true, 200, 0, false},
        ReadCase{"falseResultIsAPayload", R"({"code":200,"msg":"ok","success":true,"systemTime":0,"result":false})", true, 200, 0, true},
        ReadCase{"missingMsgEvenOnSuccess", R"({"code":200,"success":true,"systemTime":0,"result":1})", false},
        ReadCase{"nullMsg", R"({"code":200,"msg":null,"success":true,"systemTime":0})", false},
        ReadCase{"codeAsText", R"({"code":"200","msg":"","success":true,"systemTime":0})", false},
        ReadCase{"successAsNumber", R"({"code":200,"msg":"","success":1,"systemTime":0})", false},
        ReadCase{"missingSystemTime", R"({"code":200,"msg":"","success":true})", false},
        ReadCase{"codeOutOfRange", R"({"code":1e300,"msg":"","success":true,"systemTime":0})", false},
        ReadCase{"bodyIsAList", R"([1,2])", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BaseResponse, payloadReaderRunsOnlyForAPresentResultAndItsErrorsPassThrough) {
  int calls = 0;
  auto strictInt = [&calls](const ordered_json& v) {
    ++calls;
    if (!v.is_number_integer()) throw std::invalid_argument("result must be an integer");
    return v.get<int>();
  };
  const auto nullResult = ordered_json::parse(R"({"code":200,"msg":"","success":true,"systemTime":0,"result":null})");
  EXPECT_FALSE(BaseResponse<int>::fromJson(nullResult, strictInt).result);
  EXPECT_EQ(calls, 0);
  const auto wrongShape = ordered_json::parse(R"({"code":200,"msg":"","success":true,"systemTime":0,"result":"x"})");
  EXPECT_THROW(BaseResponse<int>::fromJson(wrongShape, strictInt), std::invalid_argument);
}

TEST(BaseResponse, listReaderMapsElementsAndTreatsANonListAsEmpty) {
  auto reader = listReader<int>([](const ordered_json& v) { return v.get<int>(); });
  const auto list = ordered_json::parse(R"({"code":200,"msg":"","success":true,"systemTime":0,"result":[3,1]})");
  EXPECT_EQ(*BaseResponse<std::vector<int>>::fromJson(list, reader).result, (std::vector<int>{3, 1}));
  const auto object = ordered_json::parse(R"({"code":200,"msg":"","success":true,"systemTime":0,"result":{"a":1}})");
  EXPECT_TRUE(BaseResponse<std::vector<int>>::fromJson(object, reader).result->empty());
}

TEST(BaseResponse, equalityIsDeepAndOrderSensitiveInLists) {
  const auto read = [](const char* body) {
    return BaseResponse<ordered_json>::fromJson(ordered_json::parse(body), identity);
  };
  const auto a = read(R"({"code":200,"msg":"m","success":true,"systemTime":5,"result":{"ids":[1,2]}})");
  const auto same = read(R"({"code":200.0,"msg":"m","success":true,"systemTime":5.4,"result":{"ids":[1,2]}})");
  const auto reordered = read(R"({"code":200,"msg":"m","success":true,"systemTime":5,"result":{"ids":[2,1]}})");
  EXPECT_EQ(a, same);
  EXPECT_EQ(std::hash<BaseResponse<ordered_json>>{}(a), std::hash<BaseResponse<ordered_json>>{}(same));
  EXPECT_NE(a, reordered);
}

TEST(BaseResponse, textFormNamesThePayloadTypeAndTheFiveValues) {
  BaseResponse<bool> response{200, QStringLiteral("成功"), true, 17, false};
  EXPECT_EQ(response.toString(),
            QStringLiteral("BaseResponse<bool>(code: 200, msg: 成功, success: true, systemTime: 17, result: false)"));
  BaseResponse<std::vector<int>> empty{500, QStringLiteral("x"), false, 0, std::nullopt};
  EXPECT_EQ(empty.toString(),
            QStringLiteral("BaseResponse<List<int>>(code: 500, msg: x, success: false, systemTime: 0, result: null)"));
}

}  // namespace
}  // namespace lk
