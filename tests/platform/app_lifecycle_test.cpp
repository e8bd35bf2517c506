#include "platform/lifecycle/app_lifecycle.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace lk {
namespace {

TEST(AppLifecycleTest, MapsApplicationStates) {
  using S = AppLifecycle::State;
  EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationActive), S::Resumed);
  EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationInactive), S::Inactive);
  EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationHidden), S::Hidden);
  EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationSuspended), S::Paused);
}

TEST(AppLifecycleTest, NotifiesEachChangeOnce) {
  auto* lifecycle = AppLifecycle::instance();
  ASSERT_EQ(lifecycle, AppLifecycle::instance());
  lifecycle->setStateForTesting(AppLifecycle::State::Resumed);
  QSignalSpy spy(lifecycle, &AppLifecycle::stateChanged);
  lifecycle->setStateForTesting(AppLifecycle::State::Paused);
  lifecycle->setStateForTesting(AppLifecycle::State::Paused);
  lifecycle->setStateForTesting(AppLifecycle::State::Resumed);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0).value<AppLifecycle::State>(), AppLifecycle::State::Paused);
  EXPECT_EQ(lifecycle->property("state").value<AppLifecycle::State>(), AppLifecycle::State::Resumed);
}

}  // namespace
}  // namespace lk
