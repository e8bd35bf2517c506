// The window channel against a real window on the offscreen platform.
#include "runner/window_channel.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

class WindowChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setGeometry(40, 50, 640, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    registry.setHandler(kWindowChannelName, [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
      HandleWindowChannelCall(&window, state, call, reply);
    });
  }

  MethodResult call(const QString& method, QVariant argument = {}) {
    std::optional<MethodResult> result;
    int answers = 0;
    registry.invoke(kWindowChannelName, MethodCall{method, std::move(argument)}, [&](MethodResult r) {
      ++answers;
      result = std::move(r);
    });
    EXPECT_EQ(answers, 1) << "every call is answered exactly once";
    return result.value_or(MethodResult::notImplemented());
  }

  QQuickWindow window;
  FullscreenState state;
  MethodChannelRegistry registry;
};

TEST_F(WindowChannelTest, EntersFullscreenOnceAndRestoresTheFrameAndGeometry) {
  const QRect before = window.geometry();
  const QRect screen = window.screen()->geometry();

  EXPECT_TRUE(call("setFullscreen", true).isSuccess());
  EXPECT_TRUE(state.fullscreen);
  EXPECT_EQ(window.geometry(), screen);
  EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));

  // A second request for the same state succeeds and keeps what was saved.
  EXPECT_TRUE(call("setFullscreen", true).isSuccess());
  EXPECT_EQ(state.savedGeometry, before);
  EXPECT_EQ(window.geometry(), screen);

  EXPECT_TRUE(call("setFullscreen", false).isSuccess());
  EXPECT_FALSE(state.fullscreen);
  EXPECT_EQ(window.geometry(), before);
  EXPECT_FALSE(window.flags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(WindowChannelTest, LeavingOnANormalWindowChangesNothing) {
  const QRect before = window.geometry();
  const Qt::WindowFlags flags = window.flags();
  EXPECT_TRUE(call("setFullscreen", false).isSuccess());
  EXPECT_EQ(window.geometry(), before);
  EXPECT_EQ(window.flags(), flags);
}

TEST_F(WindowChannelTest, AMaximisedWindowComesBackMaximised) {
  window.showMaximized();
  QTest::qWait(20);
  ASSERT_TRUE(call("setFullscreen", true).isSuccess());
  ASSERT_TRUE(call("setFullscreen", false).isSuccess());
  EXPECT_TRUE(window.windowStates().testFlag(Qt::WindowMaximized));
}

TEST_F(WindowChannelTest, LeavingAnswersTheErrorWhenTheWindowDoesNotTakeItsOldPlaceBack) {
  const QRect before = window.geometry();
  ASSERT_TRUE(call("setFullscreen", true).isSuccess());
  // No window manager here refuses a place, but every platform window is at
  // least 1×1, so a saved placement without area is one it cannot take.
  state.savedGeometry = QRect(before.topLeft(), QSize(0, 0));

  const MethodResult refused = call("setFullscreen", false);
  EXPECT_EQ(refused.kind, MethodResult::Kind::Error);
  EXPECT_EQ(refused.errorCode, "fullscreen");
  EXPECT_EQ(refused.errorMessage, "Could not change window mode");
  EXPECT_TRUE(state.fullscreen) << "the flag keeps its old value";

  // A placement the window can take restores it on the next request.
  state.savedGeometry = before;
  EXPECT_TRUE(call("setFullscreen", false).isSuccess());
  EXPECT_FALSE(state.fullscreen);
  EXPECT_EQ(window.geometry(), before);
}

TEST_F(WindowChannelTest, ArgumentsThatAreNotABooleanGetTheErrorAndChangeNothing) {
  const QRect before = window.geometry();
  for (const QVariant& argument : {QVariant(), QVariant(1), QVariant(QStringLiteral("true")), QVariant(0.0)}) {
    const MethodResult result = call("setFullscreen", argument);
    EXPECT_EQ(result.kind, MethodResult::Kind::Error) << argument.typeName();
    EXPECT_EQ(result.errorCode, "fullscreen");
    EXPECT_EQ(result.errorMessage, "Could not change window mode");
  }
  EXPECT_FALSE(state.fullscreen);
  EXPECT_EQ(window.geometry(), before);
}

TEST_F(WindowChannelTest, OtherMethodsAreNotImplementedAndTheChannelStaysUsable) {
  for (const char* method : {"setfullscreen", "SetFullscreen", "minimize", ""})
    EXPECT_EQ(call(method, true).kind, MethodResult::Kind::NotImplemented) << method;
  EXPECT_TRUE(call("setFullscreen", true).isSuccess());
}

TEST(MethodChannelRegistryTest, UnknownChannelsAndUnansweredCallsAreNotImplemented) {
  MethodChannelRegistry registry;
  std::optional<MethodResult> result;
  registry.invoke("nobody", MethodCall{"x", {}}, [&](MethodResult r) { result = r; });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, MethodResult::Kind::NotImplemented);

  registry.setHandler("silent", [](const MethodCall&, std::shared_ptr<MethodReply>) {});
  result.reset();
  registry.invoke("silent", MethodCall{"x", {}}, [&](MethodResult r) { result = r; });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, MethodResult::Kind::NotImplemented);

  int answers = 0;
  registry.setHandler("twice", [](const MethodCall&, std::shared_ptr<MethodReply> reply) {
    reply->success(1);
    reply->error("late", "ignored");
  });
  registry.invoke("twice", MethodCall{"x", {}}, [&](MethodResult r) {
    ++answers;
    EXPECT_TRUE(r.isSuccess());
  });
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace lk
