// The fake service's bookshelf home records are valid and point at the sample
// catalogue it serves.
#include <gtest/gtest.h>

#include "features/bookshelf/data/bookshelf_home_config_format.h"
#include "features/bookshelf/data/datasources/bookshelf_home_config_api.h"
#include "platform/http/http_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

TEST(SampleHomeConfigTest, RecordsAreAcceptedAndResolveAgainstTheCatalogue) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  BaseOptions options;
  options.baseUrl = service.baseUrl();
  HttpClient client(options);
  BookshelfHomeConfigApi api(client);

  const Json body = test::await(api.getAppConfig());
  ASSERT_EQ(service.lastRequest("/user/app/config")->method, "GET");
  const Json& records = body.at("result");
  const auto entries = BookshelfHomeConfigFormat::decideEntries(records, QStringLiteral("2.5.15"));
  const auto sections = BookshelfHomeConfigFormat::decideSections(records, QStringLiteral("2.5.15"));
  EXPECT_EQ(entries.status, BookshelfConfigStatus::enabled);
  EXPECT_EQ(sections.status, BookshelfConfigStatus::enabled);
  ASSERT_EQ(entries.items.size(), 6u);
  EXPECT_EQ(entries.items[0].entryKey, "listening");
  ASSERT_EQ(sections.items.size(), 5u);

  // Every icon the entries name is served.
  for (const auto& entry : entries.items) {
    if (!entry.iconUrl) continue;
    RequestOptions bytes;
    bytes.responseType = ResponseType::Bytes;
    const HttpResponse icon = test::await(client.get(*entry.iconUrl, bytes));
    EXPECT_EQ(icon.statusCode, 200) << entry.entryKey.toStdString();
  }
  // Every category section names a sub category of its category.
  for (const auto& section : sections.items) {
    if (!section.isCategory()) continue;
    const HttpResponse answer = test::await(client.post(
        QStringLiteral("/v2/resource/getCategoryDetail"),
        RequestBody::json({{"resourceType", section.resourceType->toStdString()}, {"pageNo", 1}, {"pageSize", 1}})));
    QStringList codes;
    for (const auto& sub : answer.json().at("result").at("subCategoryList")) {
      codes << QString::fromStdString(sub.at("categoryCode").get<std::string>());
    }
    EXPECT_TRUE(codes.contains(*section.subCategoryCode)) << section.sectionKey.toStdString();
  }
}

}  // namespace
}  // namespace lk
