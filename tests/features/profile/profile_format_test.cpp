// The profile page's rules: membership and its card line, and which menu
// entries the function list shows and opens where.
#include "features/profile/presentation/profile_formatters.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace profileFormat;

TEST(ProfileFormatTest, Membership) {
  const QDateTime now(QDate(2026, 3, 15), QTime(10, 0));  // local
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"2030-01-05 20:00:00", true, "会员有效期至: 2030-01-05"},
      {"2030-01-05T20:00:00", true, "会员有效期至: 2030-01-05"},
      {"2030-01-05", true, "会员有效期至: 2030-01-05"},
      {"2026-03-15", false, "2000万家庭的选择"},  // a date alone ends at the start of that day
      {"2026-03-15 10:00:01", true, "会员有效期至: 2026-03-15"},
      {"2026-03-14 23:59:59", false, "2000万家庭的选择"},
      {"next year", false, "2000万家庭的选择"},
      {"", false, "2000万家庭的选择"},
  };
  for (const auto& [text, member, line] : cases) {
    const QString expire = QString::fromUtf8(text);
    EXPECT_EQ(isVip(expire, now), member) << text;
    EXPECT_EQ(vipDescription(isVip(expire, now), expire), QString::fromUtf8(line)) << text;
  }
  // A zoned time shows its local date.
  const QString zoned = QStringLiteral("2030-01-04T20:00:00Z");
  EXPECT_EQ(vipDescription(true, zoned),
            QStringLiteral("会员有效期至: ") + QDateTime::fromString(zoned, Qt::ISODate).toLocalTime().date().toString(Qt::ISODate));
}

MenuItem profileTestEntry(const char* code, std::optional<QString> url, NavigateType type = NavigateType::native_page) {
  MenuItem item;
  item.code = QString::fromUtf8(code);
  item.name = item.code;
  item.url = std::move(url);
  item.navigateType = type;
  return item;
}

TEST(ProfileFormatTest, VisibleEntriesAndTargets) {
  const std::vector<MenuItem> menu = {
      profileTestEntry("tv_push_install", std::nullopt),
      profileTestEntry("system_settings", std::nullopt),
      profileTestEntry("membership_purchase", std::nullopt),
      profileTestEntry("vip", QStringLiteral("/membership-purchase"), NavigateType::webview),
      profileTestEntry("settings_page", QStringLiteral("/system-settings?from=menu")),
      profileTestEntry("personal_info", std::nullopt),
      profileTestEntry("unknown_native", std::nullopt),
      profileTestEntry("unknown_with_url", QStringLiteral("/search")),
      profileTestEntry("help_center", std::nullopt, NavigateType::webview),
      profileTestEntry("use_invite_code", std::nullopt),
      profileTestEntry("to_delete_user", QString()),
      profileTestEntry("about_us", QStringLiteral("https://example.test/about"), NavigateType::auth_webview),
  };
  QStringList codes;
  for (const MenuItem& item : visibleMenuEntries(menu, true)) codes << item.code + ":" + menuTarget(item);
  EXPECT_EQ(codes, (QStringList{"personal_info:/personal-info", "unknown_with_url:/search", "help_center:",
                                "use_invite_code:", "to_delete_user:", "about_us:https://example.test/about",
                                "system_settings:/system-settings"}));
  EXPECT_EQ(visibleMenuEntries(menu, false).size(), 6u);
  // A native target the app has no page for is left out, with or without a url of its own.
  const LocationServed served = [](const QString& path) { return path == QLatin1String("/search"); };
  codes.clear();
  for (const MenuItem& item : visibleMenuEntries(menu, false, served)) codes << item.code;
  EXPECT_EQ(codes, (QStringList{"unknown_with_url", "help_center", "use_invite_code", "to_delete_user", "about_us"}));
  const LocationServed none = [](const QString&) { return false; };
  EXPECT_EQ(visibleMenuEntries({profileTestEntry("feedback", QStringLiteral("/search?from=menu"))}, false, none).size(),
            0u);
  EXPECT_EQ(visibleMenuEntries(menu, true).back().name, QStringLiteral("设置"));
  EXPECT_EQ(menuIcon(QStringLiteral("to_delete_user")), QStringLiteral("delete_forever"));
  EXPECT_EQ(menuIcon(QStringLiteral("anything")), QStringLiteral("arrow_forward"));
}

}  // namespace
}  // namespace lk
