#include "app/routes/main_tab_navigation.h"

#include <array>

namespace lk {

namespace {
struct TabInfo {
  TabType tab;
  const char* name;
  const char* analyticsPage;
};
constexpr std::array<TabInfo, 6> kTabs = {{
    {TabType::myBookshelf, "myBookshelf", "my_bookshelf"},
    {TabType::bookshelf, "bookshelf", "bookshelf"},
    {TabType::studyPlan, "studyPlan", "study_plan"},
    {TabType::vocabulary, "vocabulary", "vocabulary"},
    {TabType::studyCircle, "studyCircle", "study_circle"},
    {TabType::profile, "profile", "profile"},
}};
}  // namespace

QString tabName(TabType tab) { return QString::fromLatin1(kTabs[static_cast<size_t>(tab)].name); }

QString tabAnalyticsPageName(TabType tab) {
  return QString::fromLatin1(kTabs[static_cast<size_t>(tab)].analyticsPage);
}

QString MainTabNavigation::locationFor(TabType tab) { return QStringLiteral("/?tab=") + tabName(tab); }

TabType MainTabNavigation::fromQuery(const std::optional<QString>& value) {
  if (value)
    for (const TabInfo& info : kTabs)
      if (*value == QLatin1String(info.name)) return info.tab;
  return TabType::bookshelf;
}

}  // namespace lk
