#pragma once
// The main tabs and the locations that show them ("/?tab=<name>").
#include <QString>

#include <optional>

namespace lk {

// In the order of the classic layout's bar.
enum class TabType { myBookshelf, bookshelf, studyPlan, vocabulary, studyCircle, profile };

QString tabName(TabType tab);
QString tabAnalyticsPageName(TabType tab);

namespace MainTabNavigation {
// "/?tab=studyCircle" and so on.
QString locationFor(TabType tab);
// The tab whose name equals the value exactly; nothing or no match is the bookshelf.
TabType fromQuery(const std::optional<QString>& value);
}  // namespace MainTabNavigation

}  // namespace lk
