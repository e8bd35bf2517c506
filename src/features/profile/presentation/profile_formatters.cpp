#include "features/profile/presentation/profile_formatters.h"

#include "core/utils/service_date_time.h"

#include <QUrl>

namespace lk::profileFormat {

namespace {

QString profileRouteOfCode(const QString& code) {
  static const QHash<QString, QString> kRoutes = {
      {QStringLiteral("membership_purchase"), QStringLiteral("/membership-purchase")},
      {QStringLiteral("personal_info"), QStringLiteral("/personal-info")},
      {QStringLiteral("system_settings"), QStringLiteral("/system-settings")},
      {QStringLiteral("contact_support"), QStringLiteral("/contact-support")},
      {QStringLiteral("feedback"), QStringLiteral("/feedback")},
  };
  return kRoutes.value(code);
}

bool profileHasOwnFlow(const QString& code) {
  return code == QLatin1String("use_invite_code") || code == QLatin1String("to_delete_user") ||
         code == QLatin1String("tv_push_install");
}

bool profileEntryVisible(const MenuItem& item, const LocationServed& served) {
  const QString url = item.url.value_or(QString());
  const bool native = item.navigateType == NavigateType::native_page;
  if (item.code == QLatin1String("tv_push_install") || item.code == QLatin1String("system_settings")) return false;
  if (native && QUrl(url).path() == QLatin1String("/system-settings")) return false;
  if (item.code == QLatin1String("membership_purchase") || url == QLatin1String("/membership-purchase")) return false;
  if (!native || profileHasOwnFlow(item.code)) return true;
  const QString target = menuTarget(item);
  if (target.isEmpty()) return false;
  // A route the app builds no page for would only show the not-found page.
  return !served || served(QUrl(target).path());
}

}  // namespace

bool isVip(const QString& expireDate, const QDateTime& now) {
  if (expireDate.isEmpty()) return false;
  const std::optional<QDateTime> end = parseServiceDateTime(expireDate);
  return end && now < *end;
}

QString vipDescription(bool member, const QString& expireDate) {
  const std::optional<QDateTime> end = member && !expireDate.isEmpty() ? parseServiceDateTime(expireDate) : std::nullopt;
  if (!end) return QStringLiteral("2000万家庭的选择");
  return QStringLiteral("会员有效期至: ") + end->toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

std::vector<MenuItem> visibleMenuEntries(const std::vector<MenuItem>& items, bool settingsAvailable,
                                         const LocationServed& served) {
  std::vector<MenuItem> visible;
  for (const MenuItem& item : items) {
    if (profileEntryVisible(item, served)) visible.push_back(item);
  }
  if (settingsAvailable) visible.push_back(settingsEntry());
  return visible;
}

MenuItem settingsEntry() {
  MenuItem item;
  item.code = QStringLiteral("system_settings");
  item.name = QStringLiteral("设置");
  item.navigateType = NavigateType::native_page;
  return item;
}

QString menuTarget(const MenuItem& item) {
  const QString url = item.url.value_or(QString());
  if (item.navigateType != NavigateType::native_page || !url.isEmpty()) return url;
  return profileRouteOfCode(item.code);
}

QString menuIcon(const QString& code) {
  static const QHash<QString, QString> kIcons = {
      {QStringLiteral("membership_purchase"), QStringLiteral("card_membership")},
      {QStringLiteral("use_invite_code"), QStringLiteral("card_giftcard")},
      {QStringLiteral("personal_info"), QStringLiteral("person")},
      {QStringLiteral("system_settings"), QStringLiteral("settings")},
      {QStringLiteral("contact_support"), QStringLiteral("support_agent")},
      {QStringLiteral("feedback"), QStringLiteral("chat_bubble_outline")},
      {QStringLiteral("help_center"), QStringLiteral("help_outline")},
      {QStringLiteral("get_android"), QStringLiteral("android")},
      {QStringLiteral("get_study_plan"), QStringLiteral("menu_book")},
      {QStringLiteral("about_us"), QStringLiteral("info_outline")},
      {QStringLiteral("privacy_policy"), QStringLiteral("privacy_tip")},
      {QStringLiteral("to_delete_user"), QStringLiteral("delete_forever")},
      {QStringLiteral("tv_push_install"), QStringLiteral("tv")},
  };
  return kIcons.value(code, QStringLiteral("arrow_forward"));
}

}  // namespace lk::profileFormat
