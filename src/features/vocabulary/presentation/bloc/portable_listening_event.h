#pragma once
// The events of the portable listening controller: the page's controls, the
// engine's transport requests (through the playback service) and details
// loaded ahead.
#include "features/vocabulary/domain/entities/portable_listening_settings.h"
#include "features/word_detail/domain/entities/word_detail.h"

#include <variant>

namespace lk {

struct PortableListeningStartedEvent {
  bool operator==(const PortableListeningStartedEvent&) const = default;
};
struct PortableListeningPauseToggledEvent {
  bool operator==(const PortableListeningPauseToggledEvent&) const = default;
};
struct PortableListeningPlayRequestedEvent {
  bool operator==(const PortableListeningPlayRequestedEvent&) const = default;
};
struct PortableListeningPauseRequestedEvent {
  bool operator==(const PortableListeningPauseRequestedEvent&) const = default;
};
struct PortableListeningStopRequestedEvent {
  bool operator==(const PortableListeningStopRequestedEvent&) const = default;
};
struct PortableListeningPreviousRequestedEvent {
  bool operator==(const PortableListeningPreviousRequestedEvent&) const = default;
};
struct PortableListeningNextRequestedEvent {
  bool operator==(const PortableListeningNextRequestedEvent&) const = default;
};
struct PortableListeningWordSelectedEvent {
  int index = 0;
  bool operator==(const PortableListeningWordSelectedEvent&) const = default;
};
struct PortableListeningSettingsUpdatedEvent {
  PortableListeningSettings settings;
  bool operator==(const PortableListeningSettingsUpdatedEvent&) const = default;
};
struct PortableListeningRetryRequestedEvent {
  bool operator==(const PortableListeningRetryRequestedEvent&) const = default;
};
struct PortableListeningWordAudioRequestedEvent {
  bool operator==(const PortableListeningWordAudioRequestedEvent&) const = default;
};
struct PortableListeningSentenceAudioRequestedEvent {
  bool operator==(const PortableListeningSentenceAudioRequestedEvent&) const = default;
};
struct PortableListeningDetailPreloadedEvent {
  WordDetail detail;
  bool operator==(const PortableListeningDetailPreloadedEvent&) const = default;
};

using PortableListeningEvent =
    std::variant<PortableListeningStartedEvent, PortableListeningPauseToggledEvent, PortableListeningPlayRequestedEvent,
                 PortableListeningPauseRequestedEvent, PortableListeningStopRequestedEvent,
                 PortableListeningPreviousRequestedEvent, PortableListeningNextRequestedEvent,
                 PortableListeningWordSelectedEvent, PortableListeningSettingsUpdatedEvent,
                 PortableListeningRetryRequestedEvent, PortableListeningWordAudioRequestedEvent,
                 PortableListeningSentenceAudioRequestedEvent, PortableListeningDetailPreloadedEvent>;

}  // namespace lk
