#pragma once
// The profile page's rules as functions: membership, the card's line and the
// function list's visible entries, targets and icons.
#include "features/profile/domain/entities/menu_item.h"

#include <QDateTime>
#include <QString>

#include <functional>

#include <vector>

namespace lk::profileFormat {

// True when the expiry text reads as a date (and time) after `now`. A date
// alone ends at the start of that day; empty or unreadable text is false.
bool isVip(const QString& expireDate, const QDateTime& now);
// "会员有效期至: 2030-01-05" (the local calendar date) for a member with a
// readable date, else "2000万家庭的选择".
QString vipDescription(bool isVip, const QString& expireDate);

// Whether the app has a page for a location's path (AppRouter::servesLocation).
using LocationServed = std::function<bool(const QString& path)>;
// The entries the list shows, order kept, plus the local "设置" entry at the
// end when layout customization is available. A native entry whose target
// has no page in the app is left out (none is checked without `served`).
std::vector<MenuItem> visibleMenuEntries(const std::vector<MenuItem>& items, bool settingsAvailable,
                                         const LocationServed& served = {});
// The local settings entry.
MenuItem settingsEntry();
// The target LinkNavigator opens for an entry without a flow of its own:
// native entries their url, else their code's route; others their url; "" for none.
QString menuTarget(const MenuItem& item);
// The Material icon name of a row.
QString menuIcon(const QString& code);

}  // namespace lk::profileFormat
