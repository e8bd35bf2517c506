// The reader page's logic over a real reader controller and the sample
// service: the reading-time tick and the completion flag never rebuild the
// page's view, the guide flag gates narration, and page views are kept per
// page until another book loads.
#include "features/reading/data/repositories/reading_controls_guide_repository.h"
#include "features/reading/presentation/pages/reading_page_state.h"
#include "features/reading/presentation/widgets/reading_page_item_state.h"
#include "tests/features/reading/presentation/blocs/reading_bloc_fixture.h"

#include <QSignalSpy>

namespace lk {
namespace {

class ReadingPageStateTest : public test::ReadingBlocFixture {
 protected:
  std::unique_ptr<ReadingPageState> makeState(bool guideDone) {
    guideStore = std::make_unique<KeyValueStore>(QDir(dataDir()).filePath(QStringLiteral("guide.json")));
    if (guideDone) guideStore->setBool(ReadingControlsGuideRepository::kKey, true);
    ReadingPageState::Collaborators collaborators;
    collaborators.guide = std::make_shared<ReadingControlsGuideRepository>(guideStore.get());
    auto state = std::make_unique<ReadingPageState>(nullptr, nullptr, bloc.get(), collaborators);
    state->setRouteCurrent(true);
    return state;
  }

  std::unique_ptr<KeyValueStore> guideStore;
};

TEST_F(ReadingPageStateTest, TheReadingTickAndTheCompletionFlagDoNotRebuildTheView) {
  makeBloc();
  auto state = makeState(true);
  loadAndSettle(1001);
  ASSERT_TRUE(waitFor([&] { return state->guideCompleted() == true; }));
  ASSERT_TRUE(waitFor([&] { return state->view().value(QStringLiteral("kind")) == QStringLiteral("loaded") &&
                                   !state->view().value(QStringLiteral("isLoadingResources")).toBool(); }));
  QSignalSpy views(state.get(), &ReadingPageState::viewChanged);
  QSignalSpy completions(state.get(), &ReadingPageState::completionChanged);
  const int seconds = loaded().elapsedSeconds;
  ASSERT_TRUE(waitFor([&] { return loaded().elapsedSeconds >= seconds + 2; }, 5000));
  EXPECT_EQ(views.count(), 0);
  EXPECT_EQ(completions.count(), 0);

  bloc->add(ReadingFinishEvent{false});
  ASSERT_TRUE(waitFor([&] { return state->completion().value(QStringLiteral("visible")).toBool(); }));
  EXPECT_EQ(completions.count(), 1);
  const int rebuilt = views.count();
  bloc->add(ReadingCloseCompletionOverlayEvent{});
  ASSERT_TRUE(waitFor([&] { return !state->completion().value(QStringLiteral("visible")).toBool(); }));
  EXPECT_EQ(views.count(), rebuilt) << "only the overlay follows its flag";
}

TEST_F(ReadingPageStateTest, TheGuideHoldsNarrationBackUntilCompleted) {
  makeBloc();
  auto state = makeState(false);
  loadAndSettle(1001);
  ASSERT_TRUE(waitFor([&] { return state->guideCompleted() == false; }));
  EXPECT_TRUE(state->view().value(QStringLiteral("guideShown")).toBool());
  EXPECT_FALSE(state->view().value(QStringLiteral("canGoNext")).toBool());
  ReadingPageItemState* first = state->pageItem(0);
  ASSERT_TRUE(first);
  QTest::qWait(600);
  EXPECT_FALSE(first->isPlaying()) << "no automatic start behind the guide";

  state->completeGuide();
  EXPECT_TRUE(guideStore->getBool(ReadingControlsGuideRepository::kKey).value_or(false));
  EXPECT_TRUE(state->view().value(QStringLiteral("canGoNext")).toBool());
  ASSERT_TRUE(waitFor([&] { return first->isPlaying(); }));
  EXPECT_EQ(state->pageItem(0), first) << "one view per page";

  // Another book empties the page views.
  QPointer<ReadingPageItemState> kept(first);
  bloc->add(ReadingNextBookEvent{});
  ASSERT_TRUE(waitFor([&] { return bloc->loadedState() && loaded().bookDetail.book.id == 1002; }, 20000));
  ASSERT_TRUE(waitFor([&] { return kept.isNull(); }));
  EXPECT_EQ(state->existingPageItem(0), nullptr);
}

}  // namespace
}  // namespace lk
