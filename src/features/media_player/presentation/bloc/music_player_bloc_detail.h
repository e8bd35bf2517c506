#pragma once
// Helpers shared by the files of MusicPlayerBloc.
#include <QString>

namespace lk::music_player_detail {

// The service's membership refusal ("需要会员权限").
bool isMembershipRefusal(const QString& text);
// Risk-control refusals, which the search for a playable track never skips.
bool isRiskControl(const QString& text);
int clampIndex(int index, int count);

}  // namespace lk::music_player_detail
