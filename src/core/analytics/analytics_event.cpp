#include "core/analytics/analytics_event.h"

namespace lk {

namespace {

using Json = nlohmann::ordered_json;

std::string text(const QString& value) { return value.toStdString(); }

void addExtra(Json& properties, const Json& extra) {
  if (!extra.is_object()) return;
  for (auto it = extra.begin(); it != extra.end(); ++it) properties[it.key()] = it.value();
}

void addOptional(Json& properties, const char* key, const std::optional<QString>& value) {
  if (value) properties[key] = text(*value);
}

void addTitle(Json& properties, const char* key, const std::optional<QString>& value) {
  if (value && !value->isEmpty()) properties[key] = text(*value);
}

}  // namespace

AnalyticsEvent AnalyticsEvent::pageView(const QString& page, const Json& properties) {
  AnalyticsEvent event{QStringLiteral("page_view")};
  event.properties["event_type"] = "page_view";
  event.properties["page"] = text(page);
  addExtra(event.properties, properties);
  return event;
}

AnalyticsEvent AnalyticsEvent::pageLeave(const PageLeaveDetails& details) {
  AnalyticsEvent event{QStringLiteral("page_leave")};
  Json& p = event.properties;
  p["event_type"] = "page_leave";
  p["page"] = text(details.pageName);
  p["page_name"] = text(details.pageName);
  p["route_name"] = text(details.routeName);
  addOptional(p, "route_path", details.routePath);
  addOptional(p, "next_page", details.nextPage);
  addOptional(p, "next_route", details.nextRoute);
  p["leave_type"] = text(details.leaveType);
  if (details.stayDurationMs) p["stay_duration_ms"] = *details.stayDurationMs;
  return event;
}

AnalyticsEvent AnalyticsEvent::click(const QString& page, const QString& target, const Json& properties) {
  AnalyticsEvent event{QStringLiteral("app_click")};
  event.properties["event_type"] = "click";
  event.properties["page"] = text(page);
  event.properties["target"] = text(target);
  addExtra(event.properties, properties);
  return event;
}

AnalyticsEvent AnalyticsEvent::mediaAction(const QString& action, const QString& mediaType,
                                           const Json& extraProperties, const QString& resourceId,
                                           const QString& resourceTitle, const MediaActionDetails& details) {
  AnalyticsEvent event{QStringLiteral("media_action")};
  Json& p = event.properties;
  p["event_type"] = "media_action";
  p["media_type"] = text(mediaType);
  p["action"] = text(action);
  p["resource_id"] = text(resourceId);
  addTitle(p, "resource_title", resourceTitle);
  if (details.episodeIndex) p["episode_index"] = *details.episodeIndex;
  addTitle(p, "episode_title", details.episodeTitle);
  if (details.trackIndex) p["track_index"] = *details.trackIndex;
  addTitle(p, "track_title", details.trackTitle);
  addOptional(p, "playlist_name", details.playlistName);
  addExtra(p, extraProperties);
  return event;
}

AnalyticsEvent AnalyticsEvent::readingAction(const QString& action, const QString& resourceId,
                                             const QString& resourceTitle, int pageIndex,
                                             const Json& extraProperties, const QString& readingMode) {
  AnalyticsEvent event{QStringLiteral("reading_action")};
  Json& p = event.properties;
  p["event_type"] = "reading_action";
  p["action"] = text(action);
  p["resource_id"] = text(resourceId);
  p["resource_type"] = "picture_book";
  addTitle(p, "resource_title", resourceTitle);
  p["page_index"] = pageIndex;
  p["reading_mode"] = text(readingMode);
  addExtra(p, extraProperties);
  return event;
}

AnalyticsEvent AnalyticsEvent::resourceClick(const QString& resourceId, const QString& resourceTitle,
                                             const QString& resourceType, const QString& sourcePage) {
  AnalyticsEvent event{QStringLiteral("resource_click")};
  Json& p = event.properties;
  p["event_type"] = "resource_click";
  p["source_page"] = text(sourcePage);
  p["resource_id"] = text(resourceId);
  p["resource_type"] = text(resourceType);
  addTitle(p, "resource_title", resourceTitle);
  return event;
}

}  // namespace lk
