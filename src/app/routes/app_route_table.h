#pragma once
// What the route table holds, for checks over every route of it.
#include "app/routes/app_router.h"

#include <QStringList>

namespace lk {

// Every location of the route table, in table order: each top-level path
// (tab aliases included) and each child below its parent ("/system-settings").
QStringList appRouteLocations();

// The page builder registered under a route name (empty when none), so a
// test that replaces one can put it back.
AppRouter::PageBuilder registeredRoutePage(const QString& routeName);

}  // namespace lk
