#pragma once
// The events of the follow-compare controller. Those with a sessionId belong
// to one evaluation attempt and are dropped once it is no longer the active one.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>
#include <variant>

namespace lk {

struct FollowCompareStartedEvent {
  bool operator==(const FollowCompareStartedEvent&) const = default;
};
struct FollowCompareRecordToggledEvent {
  bool operator==(const FollowCompareRecordToggledEvent&) const = default;
};
struct FollowCompareAssessmentStartRequestedEvent {
  int sessionId = 0;
  QString text;
  bool operator==(const FollowCompareAssessmentStartRequestedEvent&) const = default;
};
struct FollowCompareSocketConnectedEvent {
  int sessionId = 0;
  bool operator==(const FollowCompareSocketConnectedEvent&) const = default;
};
struct FollowCompareStopRequestedEvent {
  int sessionId = 0;
  bool operator==(const FollowCompareStopRequestedEvent&) const = default;
};
struct FollowCompareReferenceAudioRequestedEvent {
  bool operator==(const FollowCompareReferenceAudioRequestedEvent&) const = default;
};
struct FollowCompareRecordingAudioRequestedEvent {
  bool operator==(const FollowCompareRecordingAudioRequestedEvent&) const = default;
};
struct FollowCompareNextRequestedEvent {
  bool operator==(const FollowCompareNextRequestedEvent&) const = default;
};
struct FollowCompareAssessmentMessageReceivedEvent {
  int sessionId = 0;
  Json payload;
  bool operator==(const FollowCompareAssessmentMessageReceivedEvent&) const = default;
};
struct FollowCompareSocketClosedEvent {
  int sessionId = 0;
  std::optional<int> code;
  std::optional<QString> reason;
  bool operator==(const FollowCompareSocketClosedEvent&) const = default;
};
struct FollowCompareSessionFailedEvent {
  int sessionId = 0;
  QString message;
  bool operator==(const FollowCompareSessionFailedEvent&) const = default;
};
struct FollowCompareResultPanelRequestedEvent {
  bool operator==(const FollowCompareResultPanelRequestedEvent&) const = default;
};
struct FollowCompareResultPanelClosedEvent {
  bool operator==(const FollowCompareResultPanelClosedEvent&) const = default;
};
struct FollowCompareAutoShowAssessmentToggledEvent {
  bool operator==(const FollowCompareAutoShowAssessmentToggledEvent&) const = default;
};
struct FollowCompareLifecyclePausedEvent {
  bool operator==(const FollowCompareLifecyclePausedEvent&) const = default;
};

using FollowCompareEvent =
    std::variant<FollowCompareStartedEvent, FollowCompareRecordToggledEvent, FollowCompareAssessmentStartRequestedEvent,
                 FollowCompareSocketConnectedEvent, FollowCompareStopRequestedEvent,
                 FollowCompareReferenceAudioRequestedEvent, FollowCompareRecordingAudioRequestedEvent,
                 FollowCompareNextRequestedEvent, FollowCompareAssessmentMessageReceivedEvent,
                 FollowCompareSocketClosedEvent, FollowCompareSessionFailedEvent, FollowCompareResultPanelRequestedEvent,
                 FollowCompareResultPanelClosedEvent, FollowCompareAutoShowAssessmentToggledEvent,
                 FollowCompareLifecyclePausedEvent>;

// The evaluation service's error in a message, as shown to the child:
// "<message>（code: <code>）"; none when the code is absent, unreadable or 0.
std::optional<QString> followCompareServiceError(const Json& message);
// Whether the message carries the final result (data.status 2 or "2" with data.data).
bool isFollowCompareFinalMessage(const Json& message);
// The result XML of a final message: base64 of UTF-8, or the text itself.
std::optional<QString> followCompareRawXml(const Json& message);

}  // namespace lk
