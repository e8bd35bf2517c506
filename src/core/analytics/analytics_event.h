#pragma once
// One usage-analytics event: a name and its properties in the order they were
// set. The builders fix the vocabulary of names and property keys; optional
// properties are set only when given (titles only when not empty), and the
// caller's extra properties come last and win on equal keys.
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace lk {

struct MediaActionDetails {
  std::optional<int> episodeIndex;
  std::optional<QString> episodeTitle;
  std::optional<int> trackIndex;
  std::optional<QString> trackTitle;
  std::optional<QString> playlistName;
};

struct PageLeaveDetails {
  QString pageName;
  QString routeName;
  std::optional<QString> routePath;
  std::optional<QString> nextPage;
  std::optional<QString> nextRoute;
  QString leaveType;
  std::optional<qint64> stayDurationMs;
};

struct AnalyticsEvent {
  QString name;
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();

  bool operator==(const AnalyticsEvent&) const = default;

  static AnalyticsEvent pageView(const QString& page, const nlohmann::ordered_json& properties = {});
  static AnalyticsEvent pageLeave(const PageLeaveDetails& details);
  static AnalyticsEvent click(const QString& page, const QString& target,
                              const nlohmann::ordered_json& properties = {});
  static AnalyticsEvent mediaAction(const QString& action, const QString& mediaType,
                                    const nlohmann::ordered_json& extraProperties, const QString& resourceId,
                                    const QString& resourceTitle, const MediaActionDetails& details = {});
  static AnalyticsEvent readingAction(const QString& action, const QString& resourceId,
                                      const QString& resourceTitle, int pageIndex,
                                      const nlohmann::ordered_json& extraProperties, const QString& readingMode);
  static AnalyticsEvent resourceClick(const QString& resourceId, const QString& resourceTitle,
                                      const QString& resourceType, const QString& sourcePage);
};

}  // namespace lk
