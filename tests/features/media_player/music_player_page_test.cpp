// The audio player page's C++ rules: the centre (disc) size both the page
// and its skeleton use, the lyrics parser and its active line, the queue
// view's selection, the page's rebuild and reaction filters, and the row texts.
#include "features/media_player/presentation/pages/music_player_page/music_player_layout.h"
#include "features/media_player/presentation/pages/music_player_page/music_player_page_state.h"
#include "features/media_player/presentation/widgets/lyrics_view/lyrics_parser.h"
#include "features/media_player/presentation/widgets/playlist_item/playlist_item_format.h"
#include "features/media_player/presentation/widgets/recent_listening_queue/recent_listening_queue_selection.h"
#include "platform/time/clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(MusicPlayerLayoutTest, CentreSizeFollowsTheWindowWithinItsBounds) {
  struct SizeCase {
    double width, height, top, bottom, size;
  };
  for (const SizeCase& c : {
           SizeCase{375, 600, 0, 0, 256},     // 277.2 limited to 256
           SizeCase{375, 360, 0, 0, 0},       // 109.2: below 120, nothing shows
           SizeCase{375, 812, 0, 0, 256},
           SizeCase{200, 600, 0, 0, 152},     // bounded by the width less 48
           SizeCase{375, 600, 44, 34, 222.6}, // the insets come off first
           SizeCase{1280, 720, 0, 0, 280},    // 361.2 limited to 280
           SizeCase{1280, 300, 0, 0, 120},    // a very low window: never under 120
           SizeCase{800, 720, 0, 0, 280},     // 0.6 × 800 − 64 = 416
           SizeCase{768, 580, 0, 0, 263.2},
       })
    EXPECT_NEAR(MusicPlayerLayout::centreSize(c.width, c.height, c.top, c.bottom), c.size, 1e-9)
        << c.width << "x" << c.height;
  EXPECT_DOUBLE_EQ(MusicPlayerLayout::playlistPanelWidth(1280), 512);
  EXPECT_DOUBLE_EQ(MusicPlayerLayout::playlistSheetMaxHeight(812), 568.4);
}

std::vector<LyricLine> lines(std::initializer_list<std::pair<qint64, const char*>> items) {
  std::vector<LyricLine> out;
  for (const auto& [time, text] : items) out.push_back({time, QString::fromUtf8(text)});
  return out;
}

TEST(LyricsParserTest, ReadsTimedLinesAndSkipsTheRest) {
  struct ParseCase {
    const char* text;
    std::vector<LyricLine> expected;
  };
  const std::vector<ParseCase> cases = {
      {"[01:02.34]Hello", lines({{62340, "Hello"}})},
      {"[01:02.345]Hello", lines({{62345, "Hello"}})},
      {"[1:02.34]Hello\n[01:02.3]Hello\n[01:02.3456]Hello", {}},
      {"  [00:10.00]  Hi  ", lines({{10000, "Hi"}})},
      {"[00:10.00]   \n[00:11.00]", {}},
      {"[00:01.00][00:05.00]Hi", lines({{1000, "[00:05.00]Hi"}})},
      {"[00:02.00]Two\r\n[00:01.00]One\r\n", lines({{1000, "One"}, {2000, "Two"}})},
      {"[ar:Someone]\n[ti:A Song]", {}},
      {"[00:75.50]Late seconds", lines({{75500, "Late seconds"}})},
      {"", {}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(parseLyrics(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(LyricsParserTest, TheActiveLineIsTheLastOneStarted) {
  const std::vector<LyricLine> parsed = parseLyrics(QStringLiteral("[00:09.00]C\n[00:01.00]A\n[00:05.00]B\n"));
  ASSERT_EQ(parsed.size(), 3u);
  for (const auto& [position, index] : std::vector<std::pair<qint64, int>>{
           {0, 0}, {999, 0}, {1000, 0}, {4999, 0}, {5000, 1}, {7000, 1}, {9000, 2}, {600000, 2}})
    EXPECT_EQ(activeLyricIndex(parsed, position), index) << position;
  EXPECT_EQ(activeLyricIndex({}, 1000), -1);

  LyricsModel model;
  QSignalSpy changed(&model, &LyricsModel::linesChanged);
  model.setLyrics(QStringLiteral("[00:01.00]A\n[00:02.00]B"));
  model.setLyrics(QStringLiteral("[00:01.00]A\n[00:02.00]B"));
  EXPECT_EQ(changed.count(), 1) << "the same text is not parsed again";
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.activeIndex(1500), 0);
}

class RecentQueueSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override { Clock::setShared(nullptr); }
  ManualClock clock;
};

TEST_F(RecentQueueSelectionTest, SelectAllIsTickedMixedOrClearedAndNewPagesJoinIt) {
  RecentListeningQueueSelection selection;
  selection.setTrackKeys({"song:1", "song:2", "song:3"});
  selection.toggleEditing();
  EXPECT_EQ(selection.selectAllState(), Qt::Unchecked);
  for (const char* key : {"song:1", "song:2", "song:3"}) selection.toggle(QString::fromLatin1(key));
  EXPECT_EQ(selection.selectAllState(), Qt::Checked) << "every row ticked one by one";
  selection.toggle("song:2");
  EXPECT_EQ(selection.selectAllState(), Qt::PartiallyChecked);
  selection.selectAll();
  EXPECT_EQ(selection.selectAllState(), Qt::Checked);
  EXPECT_TRUE(selection.allSelected());
  selection.setTrackKeys({"song:1", "song:2", "song:3", "picture_book:4"});
  EXPECT_EQ(selection.selectedCount(), 4) << "a page arriving after select-all is selected too";
  selection.selectAll();
  EXPECT_EQ(selection.selectedCount(), 0) << "select-all with everything selected clears all";

  selection.selectAll();
  selection.toggle("song:1");
  selection.setTrackKeys({"song:1", "song:2", "song:3", "picture_book:4", "song:5"});
  EXPECT_EQ(selection.selectedCount(), 3) << "after a single toggle new tracks are not selected";
  EXPECT_FALSE(selection.isSelected("song:5"));
  selection.setTrackKeys({"song:2", "song:5"});
  EXPECT_EQ(selection.selectedCount(), 1) << "keys that left the list leave the selection";
  EXPECT_TRUE(selection.editing());
}

TEST_F(RecentQueueSelectionTest, DeleteHandsOverTheKeysOnceShowsTheToastAndTheLastDeleteEndsEditing) {
  RecentListeningQueueSelection selection;
  QSignalSpy removed(&selection, &RecentListeningQueueSelection::removeRequested);
  selection.deleteSelected();
  EXPECT_EQ(removed.count(), 0) << "nothing selected, nothing done";

  selection.setTrackKeys({"song:1", "song:2", "song:3", "song:4"});
  selection.toggleEditing();
  for (const char* key : {"song:3", "song:1", "song:2"}) selection.toggle(QString::fromLatin1(key));
  selection.deleteSelected();
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][0].toStringList(), (QStringList{"song:1", "song:2", "song:3"}));
  EXPECT_EQ(selection.selectedCount(), 0);
  EXPECT_TRUE(selection.editing()) << "tracks remain";
  EXPECT_EQ(selection.toastText(), QStringLiteral("已从听单删除 3 首"));
  clock.advance(1500);
  selection.setTrackKeys({"song:4"});
  selection.toggle("song:4");
  selection.deleteSelected();
  EXPECT_EQ(selection.toastText(), QStringLiteral("已从听单删除 1 首"));
  clock.advance(1500);
  EXPECT_FALSE(selection.toastText().isEmpty()) << "a later delete restarts the 2 s";
  clock.advance(600);
  EXPECT_TRUE(selection.toastText().isEmpty());

  selection.setTrackKeys({});
  EXPECT_FALSE(selection.editing()) << "the last delete leaves edit mode";
  EXPECT_FALSE(selection.allSelected());
}

MusicPlayerPlayingState playingState(int tracks = 2) {
  MusicPlayerPlayingState state;
  for (int i = 0; i < tracks; ++i) {
    Track track;
    track.id = QString::number(4001 + i);
    track.title = QStringLiteral("Song %1").arg(i);
    track.resourceType = QStringLiteral("song");
    state.tracks.push_back(track);
  }
  state.playlistName = QStringLiteral("Nursery Rhymes");
  return state;
}

TEST(MusicPlayerPageFiltersTest, PositionTicksNeitherRebuildNorReact) {
  const MusicPlayerPlayingState base = playingState();
  struct FilterCase {
    const char* change;
    std::function<void(MusicPlayerPlayingState&)> apply;
    bool body, list, reacts;
  };
  const std::vector<FilterCase> cases = {
      {"position", [](auto& s) { s.position = std::chrono::seconds(3); }, false, false, false},
      {"duration", [](auto& s) { s.duration = std::chrono::seconds(30); }, false, false, false},
      {"speed", [](auto& s) { s.playbackSpeed = 1.5; }, false, false, false},
      {"timer", [](auto& s) { s.sleepTimerRemaining = std::chrono::minutes(5); }, false, false, false},
      {"lyrics", [](auto& s) { s.lyricsCache.insert("4001", "[00:01.00]A"); }, false, false, false},
      {"isPlaying", [](auto& s) { s.isPlaying = true; }, true, true, false},
      {"viewMode", [](auto& s) { s.viewMode = PlayerViewMode::lyrics; }, true, false, false},
      {"inBookshelf", [](auto& s) { s.inBookshelf = true; }, true, false, false},
      {"currentIndex", [](auto& s) { s.currentIndex = 1; }, true, true, true},
      {"tracks", [](auto& s) { s.tracks.pop_back(); }, true, true, true},
      {"toastId", [](auto& s) { s.toastId = 3; s.toastMessage = "x"; }, false, false, true},
      {"recent loading", [](auto& s) { s.isLoadingRecentAlbums = true; }, true, true, false},
      {"recent error", [](auto& s) { s.recentLoadingError = "e"; }, true, true, false},
  };
  for (const FilterCase& c : cases) {
    MusicPlayerPlayingState next = base;
    c.apply(next);
    EXPECT_EQ(MusicPlayerPageState::bodyRebuilds(base, next), c.body) << c.change;
    EXPECT_EQ(MusicPlayerPageState::listRebuilds(base, next), c.list) << c.change;
    EXPECT_EQ(MusicPlayerPageState::reactsTo(base, next), c.reacts) << c.change;
  }
  const MusicPlayerState loading = MusicPlayerLoadingState{};
  EXPECT_TRUE(MusicPlayerPageState::reactsTo(loading, base));
  EXPECT_FALSE(MusicPlayerPageState::reactsTo(MusicPlayerRecentEmptyState{true, std::nullopt}, MusicPlayerRecentEmptyState{false, std::nullopt}))
      << "the same kind reacts only between playing states";
  EXPECT_TRUE(MusicPlayerPageState::bodyRebuilds(MusicPlayerRecentEmptyState{true, std::nullopt}, MusicPlayerRecentEmptyState{false, std::nullopt}));
}

TEST(MusicPlayerPageFiltersTest, StateKindsKeysAndTimerMinutes) {
  EXPECT_EQ(MusicPlayerPageState::bodyKindFor(playingState(), false), "playing");
  EXPECT_EQ(MusicPlayerPageState::bodyKindFor(MusicPlayerErrorState{"x"}, false), "error");
  EXPECT_EQ(MusicPlayerPageState::bodyKindFor(MusicPlayerRecentEmptyState{}, false), "recentEmpty");
  EXPECT_EQ(MusicPlayerPageState::bodyKindFor(MusicPlayerInitialState{}, false), "empty");
  EXPECT_EQ(MusicPlayerPageState::bodyKindFor(MusicPlayerInitialState{}, true), "skeleton");
  EXPECT_EQ(MusicPlayerPageState::bodyKindFor(MusicPlayerLoadingState{}, false), "skeleton");
  EXPECT_EQ(MusicPlayerPageState::bodyKindFor(MusicPlayerMembershipRequiredState{}, false), "skeleton");

  MusicPlayerPlayingState state = playingState();
  EXPECT_EQ(MusicPlayerPageState::pageViewKey(state), "Nursery Rhymes:4001");
  state.tracks[0].albumName = QStringLiteral("Album");
  EXPECT_EQ(MusicPlayerPageState::pageViewKey(state), "Album:4001");
  state.playlistName.reset();
  state.currentIndex = 1;
  EXPECT_EQ(MusicPlayerPageState::pageViewKey(state), ":4002") << "told apart by the id alone";

  for (const auto& [text, minutes] : std::vector<std::pair<QString, std::optional<int>>>{
           {"15", 15}, {"1", 1}, {"0", std::nullopt}, {"", std::nullopt}, {"-3", std::nullopt},
           {"abc", std::nullopt}, {"2.5", std::nullopt}, {"100000", 100000}})
    EXPECT_EQ(MusicPlayerPageState::parseTimerMinutes(text), minutes) << text.toStdString();
}

TEST(PlaylistItemFormatTest, SubtitleAndTrackCount) {
  struct SubtitleCase {
    bool current, playing;
    const char* artist;
    const char* text;
  };
  for (const SubtitleCase& c : {SubtitleCase{false, true, "Ann", "Ann"}, SubtitleCase{false, false, "", ""},
                                SubtitleCase{true, true, "Ann", "PLAYING NOW"},
                                SubtitleCase{true, false, "Ann", "已暂停 · Ann"},
                                SubtitleCase{true, false, "", "已暂停 · "}})
    EXPECT_EQ(PlaylistItemFormat::subtitle(c.current, c.playing, QString::fromUtf8(c.artist)), QString::fromUtf8(c.text));
  EXPECT_EQ(PlaylistItemFormat::trackCount(1), "1 tracks");
  EXPECT_EQ(PlaylistItemFormat::trackCount(12), "12 tracks");
}

}  // namespace
}  // namespace lk
