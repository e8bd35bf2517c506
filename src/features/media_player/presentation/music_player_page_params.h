#pragma once
// The route extra of "/audio-player": whether the page opens on the
// account's recent-listening queue.
#include <QMetaType>

namespace lk {

struct MusicPlayerPageParams {
  bool openRecentListening = false;
  static MusicPlayerPageParams recentListening() { return {true}; }
  bool operator==(const MusicPlayerPageParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::MusicPlayerPageParams)
