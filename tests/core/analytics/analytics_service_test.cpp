// The analytics facade over its channel: inert while nobody answers it,
// forwarding once the service accepted the initialisation.
#include "core/analytics/analytics_page_mapper.h"
#include "core/analytics/analytics_route_observer.h"
#include "core/analytics/analytics_service.h"
#include "core/config/flavor_config.h"
#include "main_tavikora.h"
#include "platform/channel/method_channel.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(AnalyticsEventTest, EventsSetTheirPropertiesInOrderAndTheCallersExtrasWin) {
  const AnalyticsEvent click = AnalyticsEvent::click("bookshelf", "search_entry", Json{{"target", "x"}, {"k", 1}});
  EXPECT_EQ(click.name, "app_click");
  EXPECT_EQ(keysOf(click.properties), (std::vector<std::string>{"event_type", "page", "target", "k"}));
  EXPECT_EQ(click.properties["event_type"], "click");
  EXPECT_EQ(click.properties["target"], "x");

  MediaActionDetails details;
  details.trackIndex = 3;
  details.trackTitle = QString();
  const AnalyticsEvent media = AnalyticsEvent::mediaAction("play", "audio", Json{{"speed", 1.5}}, "42", "", details);
  EXPECT_EQ(keysOf(media.properties),
            (std::vector<std::string>{"event_type", "media_type", "action", "resource_id", "track_index", "speed"}))
      << "empty titles and absent options are left out";

  const AnalyticsEvent reading = AnalyticsEvent::readingAction("turn", "7", "Book", 2, Json::object(), "auto");
  EXPECT_EQ(keysOf(reading.properties),
            (std::vector<std::string>{"event_type", "action", "resource_id", "resource_type", "resource_title",
                                      "page_index", "reading_mode"}));
  EXPECT_EQ(reading.properties["resource_type"], "picture_book");

  const AnalyticsEvent leave = AnalyticsEvent::pageLeave(
      PageLeaveDetails{"reading", "book-reader", QStringLiteral("book-reader"), std::nullopt, "home", "pop", 1200});
  EXPECT_EQ(keysOf(leave.properties),
            (std::vector<std::string>{"event_type", "page", "page_name", "route_name", "route_path", "next_route",
                                      "leave_type", "stay_duration_ms"}));
}

TEST(AnalyticsPageMapperTest, MapsRouteNamesToPageNames) {
  const AnalyticsPageMapper& mapper = AnalyticsPageMapper::instance();
  EXPECT_EQ(mapper.resolve(QStringLiteral("book-reader")), "reading");
  EXPECT_EQ(mapper.resolve(QStringLiteral(" video-player ")), "video");
  EXPECT_EQ(mapper.resolve(QStringLiteral("audio-player")), "audio");
  EXPECT_EQ(mapper.resolve(QStringLiteral("membership-purchase")), "membership_purchase");
  EXPECT_EQ(mapper.resolve(QStringLiteral("word-book-select")), "word_book_select");
  EXPECT_EQ(mapper.resolve(QStringLiteral("  "), QStringLiteral("/album-detail")), "/album_detail");
  EXPECT_EQ(mapper.resolve(QStringLiteral(""), std::nullopt), "unknown");
  EXPECT_EQ(mapper.resolve(std::nullopt, QStringLiteral(" ")), "unknown");
}

// The facade against a channel handler that records every call.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlavorConfig::install(tavikoraFlavorConfig());
    AnalyticsService::resetForTesting();
    service().setChannels(&registry);
  }
  // The facade outlives the fixture: it must not keep pointing at this registry.
  void TearDown() override { AnalyticsService::resetForTesting(); }

  static AnalyticsService& service() { return AnalyticsService::instance(); }

  void answerTheChannel() {
    registry.setHandler(kAnalyticsChannelName, [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
      calls.push_back(call);
      reply->success();
    });
  }

  void initialize() {
    QCoro::waitFor(service().initialize(tavikoraFlavorConfig().analytics));
    ASSERT_TRUE(service().isInitialized());
    calls.clear();
  }

  // The observer starts the facade's work without waiting for it.
  void waitForCalls(size_t count) {
    for (int i = 0; i < 200 && calls.size() < count; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(calls.size(), count);
  }

  std::vector<QString> methods() const {
    std::vector<QString> names;
    for (const MethodCall& call : calls) names.push_back(call.method);
    return names;
  }

  MethodChannelRegistry registry;
  std::vector<MethodCall> calls;
};

TEST_F(AnalyticsServiceTest, StaysInertWhileNobodyAnswersTheChannel) {
  QCoro::waitFor(service().initialize(tavikoraFlavorConfig().analytics));
  EXPECT_FALSE(service().isInitialized());

  // Build a handler only now: an inert facade sends it nothing.
  answerTheChannel();
  QCoro::waitFor(service().trackClick("bookshelf", "search_entry"));
  QCoro::waitFor(service().enterPage("reading", "book-reader#1", "book-reader", QStringLiteral("book-reader")));
  EXPECT_TRUE(service().hasPageStartTime("book-reader#1")) << "bookkeeping runs while inert";
  QCoro::waitFor(service().leavePage("pop", std::nullopt, std::nullopt, "reading", "book-reader#1", "book-reader",
                                     QStringLiteral("book-reader")));
  EXPECT_TRUE(service().hasPageStartTime("book-reader#1")) << "a page that never started produces no leave";
  QCoro::waitFor(service().signOff());
  EXPECT_TRUE(calls.empty());

  // The bookshelf's recovery tries the offered settings again.
  QCoro::waitFor(service().retryInitialize());
  EXPECT_TRUE(service().isInitialized());
  ASSERT_EQ(methods(), std::vector<QString>{"initialize"});
  EXPECT_EQ(calls[0].argument.toMap().value("androidChannel").toString(), "tavikora_android");
}

TEST_F(AnalyticsServiceTest, ForwardsEventsWithBrandVersionAndTimeFirst) {
  answerTheChannel();
  initialize();
  QCoro::waitFor(service().trackClick("bookshelf", "search_entry", Json{{"brand", "other"}}));
  ASSERT_EQ(methods(), std::vector<QString>{"onEvent"});
  const QVariantMap argument = calls[0].argument.toMap();
  EXPECT_EQ(argument.value("event").toString(), "app_click");
  const QVariantMap properties = argument.value("properties").toMap();
  EXPECT_EQ(properties.value("brand").toString(), "other") << "the caller's properties come last and win";
  EXPECT_EQ(properties.value("app_version").toString(), "2.5.15");
  EXPECT_GT(properties.value("timestamp").toLongLong(), 1'600'000'000'000LL);
  EXPECT_EQ(properties.value("target").toString(), "search_entry");
}

TEST_F(AnalyticsServiceTest, PagesStartOnceAndEndWithTheirStay) {
  answerTheChannel();
  initialize();
  QCoro::waitFor(service().enterPage("reading", "book-reader#1", "book-reader", QStringLiteral("book-reader"),
                                     std::nullopt, QStringLiteral("home")));
  QCoro::waitFor(service().enterPage("reading", "book-reader#1", "book-reader", QStringLiteral("book-reader")));
  EXPECT_EQ(methods(), (std::vector<QString>{"onPageStart", "onEvent", "onEvent"}))
      << "one page start per instance, a page view per enter";
  EXPECT_EQ(calls[1].argument.toMap().value("properties").toMap().value("previous_route").toString(), "home");

  calls.clear();
  QCoro::waitFor(service().leavePage("pop", std::nullopt, QStringLiteral("home"), "reading", "book-reader#1",
                                     "book-reader", QStringLiteral("book-reader")));
  ASSERT_EQ(methods(), (std::vector<QString>{"onEvent", "onPageEnd"}));
  const QVariantMap leave = calls[0].argument.toMap();
  EXPECT_EQ(leave.value("event").toString(), "page_leave");
  EXPECT_TRUE(leave.value("properties").toMap().contains("stay_duration_ms"));
  EXPECT_EQ(calls[1].argument.toString(), "reading");
  EXPECT_FALSE(service().hasPageStartTime("book-reader#1"));

  calls.clear();
  QCoro::waitFor(service().pageEnd("reading", "book-reader#1"));
  EXPECT_TRUE(calls.empty()) << "an ended page does not end twice";
}

// The route observer over the facade's bookkeeping (nothing forwarded: inert).
TEST_F(AnalyticsServiceTest, RouteObserverEndsAndResumesTheTabAroundPushedPages) {
  answerTheChannel();
  initialize();
  QCoro::waitFor(service().startTabPage("bookshelf"));
  calls.clear();

  AnalyticsRouteObserver observer;
  const RouteInfo home{1, "home", "/", RouteKind::Page};
  const RouteInfo reader{2, "book-reader", "/reading", RouteKind::Page};
  observer.didPush(reader, &home);
  waitForCalls(4);
  // The tab page ends, then the reader starts with the scaffold as previous route.
    EXPECT_EQ(calls[0].argument.toMap().value("event").toString(), "page_leave");
  EXPECT_EQ(calls[1].method, "onPageEnd");
  EXPECT_EQ(calls[1].argument.toString(), "bookshelf");
  EXPECT_EQ(calls[2].method, "onPageStart");
  EXPECT_EQ(calls[2].argument.toString(), "reading");
  const QVariantMap view = calls[3].argument.toMap().value("properties").toMap();
  EXPECT_EQ(view.value("page").toString(), "reading");
  EXPECT_FALSE(view.contains("previous_page"));
  EXPECT_EQ(view.value("previous_route").toString(), "home");
  EXPECT_EQ(observer.currentPageInstanceId(), AnalyticsRouteObserver::pageInstanceId(reader));

  // Entering the same instance again records nothing new.
  calls.clear();
  observer.didReplace(reader, RouteInfo{});
  QCoreApplication::processEvents();
  EXPECT_TRUE(calls.empty());

  observer.didPop(reader, &home);
  waitForCalls(4);
    EXPECT_EQ(calls[0].argument.toMap().value("properties").toMap().value("leave_type").toString(), "pop");
  EXPECT_EQ(calls[1].method, "onPageEnd");
  EXPECT_EQ(calls[2].method, "onPageStart");
  EXPECT_EQ(calls[2].argument.toString(), "bookshelf");
  EXPECT_FALSE(calls[3].argument.toMap().value("properties").toMap().contains("previous_page"));
  EXPECT_FALSE(observer.currentPageInstanceId());
}

TEST_F(AnalyticsServiceTest, TwoPagesOfOneRouteAreTrackedApart) {
  answerTheChannel();
  initialize();
  AnalyticsRouteObserver observer;
  const RouteInfo first{10, "album-detail", "/album-detail", RouteKind::Page};
  const RouteInfo second{11, "album-detail", "/album-detail", RouteKind::Page};
  observer.didPush(first, nullptr);
  waitForCalls(2);
  observer.didPush(second, &first);
  waitForCalls(6);
  EXPECT_EQ(methods(), (std::vector<QString>{"onPageStart", "onEvent", "onEvent", "onPageEnd", "onPageStart",
                                             "onEvent"}));
  EXPECT_EQ(calls[2].argument.toMap().value("properties").toMap().value("leave_type").toString(), "push");
  EXPECT_EQ(calls[5].argument.toMap().value("properties").toMap().value("previous_page").toString(),
            "album_detail");
}

}  // namespace
}  // namespace lk
