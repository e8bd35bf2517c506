// The word selection controller on in-memory repositories whose answers the
// tests release in the order they choose.
#include "features/vocabulary/presentation/bloc/free_practice_word_selection_bloc.h"
#include "features/vocabulary/presentation/utils/word_study_error_message.h"
#include "features/word_detail/domain/errors/word_detail_exception.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"
#include "platform/http/http_exception.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::practiceDetail;
using test::practicePlan;
using test::pumpPractice;
using Loaded = FreePracticeWordSelectionLoadedState;

class WordSelectionBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    study->plans = {practicePlan(2101, 101, QStringLiteral("三年级")), practicePlan(1001, 102)};
    PlanWordList a;
    a.planId = 101;
    a.wordBookId = 2101;
    a.unlearnedWords = {QStringLiteral("apple"), QStringLiteral("cat"), QStringLiteral("dog")};
    a.learnedGroups = {{QStringLiteral("2024-05-01"), {QStringLiteral("sun"), QStringLiteral("tree")}}};
    a.allWords = a.unlearnedWords + QStringList{QStringLiteral("sun"), QStringLiteral("tree")};
    selection->lists[101] = a;
    PlanWordList b;
    b.planId = 102;
    b.wordBookId = 1001;
    b.unlearnedWords = {QStringLiteral("fish")};
    b.allWords = b.unlearnedWords;
    selection->lists[102] = b;
    selection->notebook = {QStringLiteral("Apple"), QStringLiteral("milk")};
    for (const char* w : {"apple", "cat", "dog", "sun", "tree", "fish", "milk", "egg", "hat", "bed", "pig", "box"})
      details->know(practiceDetail(QString::fromLatin1(w)));
  }

  FreePracticeWordSelectionBloc& make(PracticeModeType mode, std::optional<int> initialPlanId = std::nullopt) {
    // Top-up words keep their order (the "shuffle" swaps nothing).
    bloc = std::make_unique<FreePracticeWordSelectionBloc>(
        study, selection, details, FreePracticeWordSelectionParams{mode, initialPlanId},
        std::make_shared<DictationSettingsRepositoryImpl>(dictationSource), [](std::size_t bound) { return bound - 1; });
    return *bloc;
  }
  FreePracticeWordSelectionBloc& loadedBloc(PracticeModeType mode, std::optional<int> initialPlanId = std::nullopt) {
    make(mode, initialPlanId).add(FreePracticeWordSelectionLoadEvent{});
    pumpPractice();
    EXPECT_NE(bloc->loaded(), nullptr);
    return *bloc;
  }
  const Loaded& state() const {
    static const Loaded none;
    const Loaded* s = bloc->loaded();
    EXPECT_NE(s, nullptr);
    return s ? *s : none;
  }
  void pick(const QStringList& words) {
    for (const QString& w : words) bloc->add(FreePracticeWordSelectionToggleWordEvent{w});
    pumpPractice();
  }
  void start() {
    bloc->add(FreePracticeWordSelectionStartLearningEvent{});
    pumpPractice();
  }

  std::shared_ptr<test::FakePracticeStudy> study = std::make_shared<test::FakePracticeStudy>();
  std::shared_ptr<test::FakePracticeSelection> selection = std::make_shared<test::FakePracticeSelection>();
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
  std::shared_ptr<test::MemoryDictationSettingsSource> dictationSource =
      std::make_shared<test::MemoryDictationSettingsSource>();
  std::unique_ptr<FreePracticeWordSelectionBloc> bloc;
};

TEST_F(WordSelectionBlocTest, LoadOffersPlansWithAPlanIdAndPrefersTheInitialPlan) {
  study->plans.insert(study->plans.begin(), practicePlan(9, std::nullopt));
  study->plans.push_back(practicePlan(8, 0));
  loadedBloc(PracticeModeType::spelling, 102);
  ASSERT_EQ(state().plans.size(), 2u);
  EXPECT_EQ(state().selectedSourceId, QStringLiteral("plan:102"));
  EXPECT_EQ(state().activeWordBookId, 1001);
  EXPECT_EQ(selection->planWordCalls, std::vector<int>{102});
  EXPECT_TRUE(state().planWordLists.contains(102));
  EXPECT_FALSE(state().isLoadingWordSource);

  // An unknown initial plan falls back to the first plan.
  loadedBloc(PracticeModeType::spelling, 555);
  EXPECT_EQ(state().selectedSourceId, QStringLiteral("plan:101"));
}

TEST_F(WordSelectionBlocTest, WithoutPlansTheNotebookIsTheSourceAndWithNothingTheStateIsEmpty) {
  study->plans = {practicePlan(9, std::nullopt)};
  loadedBloc(PracticeModeType::spelling, 9);
  EXPECT_EQ(state().selectedSourceId, QStringLiteral("notebook"));
  EXPECT_EQ(state().activeWordBookId, std::nullopt);
  EXPECT_TRUE(selection->planWordCalls.empty());

  selection->notebook.clear();
  make(PracticeModeType::spelling).add(FreePracticeWordSelectionLoadEvent{});
  pumpPractice();
  EXPECT_TRUE(std::holds_alternative<FreePracticeWordSelectionEmptyState>(bloc->state()));
}

TEST_F(WordSelectionBlocTest, LoadFailuresCarryTheirCode) {
  const RequestOptions request;
  HttpResponse notFound;
  notFound.statusCode = 404;
  HttpResponse broken;
  broken.statusCode = 502;
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool onNotebook;
    QString code;
  };
  const std::vector<Case> cases{
      {"business 404", std::make_exception_ptr(WordStudyException(404, QStringLiteral("没有"))), false, "not_found"},
      {"business 500", std::make_exception_ptr(WordStudyException(500, QStringLiteral("坏了"))), true, "server_error"},
      {"receive time-out", std::make_exception_ptr(HttpException(HttpException::Kind::ReceiveTimeout, request, "t")), false, "timeout"},
      {"certificate", std::make_exception_ptr(HttpException(HttpException::Kind::BadCertificate, request, "c")), false, "network_error"},
      {"http 404", std::make_exception_ptr(HttpException(HttpException::Kind::BadResponse, request, "n", notFound)), false, "not_found"},
      {"http 502", std::make_exception_ptr(HttpException(HttpException::Kind::BadResponse, request, "b", broken)), true, "server_error"},
      {"no reply", std::make_exception_ptr(HttpException(HttpException::Kind::BadResponse, request, "b")), false, "server_error"},
      {"cancelled", std::make_exception_ptr(HttpException(HttpException::Kind::Cancel, request, "x")), false, "network_error"},
      {"connection", std::make_exception_ptr(HttpException(HttpException::Kind::ConnectionError, request, "x")), true, "network_error"},
      {"other", std::make_exception_ptr(std::runtime_error("boom")), false, "unknown"},
  };
  for (const Case& c : cases) {
    study->failure = c.onNotebook ? nullptr : c.error;
    selection->notebookFailure = c.onNotebook ? c.error : nullptr;
    make(PracticeModeType::spelling).add(FreePracticeWordSelectionLoadEvent{});
    pumpPractice();
    const auto* error = std::get_if<FreePracticeWordSelectionErrorState>(&bloc->state());
    ASSERT_NE(error, nullptr) << c.name;
    EXPECT_EQ(error->errorCode, c.code) << c.name;
    EXPECT_EQ(error->message, wordStudyErrorMessage(c.error)) << c.name;
  }
}

TEST_F(WordSelectionBlocTest, AStaleWordListIsDroppedAndFetchedAgainWhenThePlanIsSelectedNext) {
  loadedBloc(PracticeModeType::spelling);
  selection->gate.arm();
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("plan:102")});
  pumpPractice();
  EXPECT_TRUE(state().isLoadingWordSource);
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("notebook")});
  pumpPractice();
  EXPECT_FALSE(state().isLoadingWordSource);
  selection->gate.openNext();
  pumpPractice();
  EXPECT_FALSE(state().planWordLists.contains(102));
  EXPECT_EQ(state().selectedSourceId, QStringLiteral("notebook"));
  EXPECT_FALSE(state().isLoadingWordSource);

  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("plan:102")});
  pumpPractice();
  selection->gate.openNext();
  pumpPractice();
  EXPECT_EQ(selection->planWordCalls, (std::vector<int>{101, 102, 102}));
  EXPECT_TRUE(state().planWordLists.contains(102));
}

TEST_F(WordSelectionBlocTest, RevisitingAFetchedPlanSendsNothingButRetryAlwaysFetches) {
  loadedBloc(PracticeModeType::spelling);
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("plan:102")});
  pumpPractice();
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("plan:101")});
  pumpPractice();
  EXPECT_EQ(selection->planWordCalls, (std::vector<int>{101, 102}));
  bloc->add(FreePracticeWordSelectionRetryCurrentSourceEvent{});
  pumpPractice();
  EXPECT_EQ(selection->planWordCalls, (std::vector<int>{101, 102, 101}));
  // Unknown sources and the selected one change nothing.
  const Loaded before = state();
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("plan:777")});
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("plan:101")});
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("elsewhere")});
  pumpPractice();
  EXPECT_EQ(state(), before);
}

TEST_F(WordSelectionBlocTest, AWordListFailureSetsTheSourceErrorAndMembershipRaisesItsRevision) {
  selection->planFailures[101] = std::make_exception_ptr(WordStudyException(4001, QStringLiteral("需要会员权限")));
  selection->planFailures[102] = std::make_exception_ptr(WordStudyException(500, QStringLiteral("坏了")));
  loadedBloc(PracticeModeType::spelling);
  EXPECT_EQ(state().sourceError, QStringLiteral("需要会员权限"));
  EXPECT_EQ(state().membershipRevision, 1);
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("plan:102")});
  pumpPractice();
  EXPECT_EQ(state().sourceError, QStringLiteral("坏了"));
  EXPECT_EQ(state().membershipRevision, 1);
}

TEST_F(WordSelectionBlocTest, CategoriesKeepPicksSourcesClearThemAndGroupsToggle) {
  loadedBloc(PracticeModeType::spelling);
  pick({QStringLiteral("apple"), QStringLiteral("cat"), QStringLiteral("apple")});
  EXPECT_EQ(state().selectedWords, QStringList{QStringLiteral("cat")});
  bloc->add(FreePracticeWordSelectionSelectCategoryEvent{PlanWordCategory::learned});
  pumpPractice();
  EXPECT_EQ(currentSelectionWords(state()), (QStringList{QStringLiteral("sun"), QStringLiteral("tree")}));
  EXPECT_EQ(state().selectedWords, QStringList{QStringLiteral("cat")});
  bloc->add(FreePracticeWordSelectionToggleGroupEvent{QStringLiteral("101:2024-05-01:0")});
  pumpPractice();
  EXPECT_TRUE(state().collapsedGroupIds.contains(QStringLiteral("101:2024-05-01:0")));
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("notebook")});
  pumpPractice();
  EXPECT_TRUE(state().selectedWords.isEmpty());
  EXPECT_EQ(state().selectedCategory, PlanWordCategory::unlearned);
  EXPECT_EQ(state().activeWordBookId, 2101);  // kept for the notebook
  EXPECT_EQ(state().collapsedGroupIds.size(), 1);
}

TEST_F(WordSelectionBlocTest, UnfavouritingTheLastNotebookWordFallsBackToThePlanOfTheWordBook) {
  study->plans = {practicePlan(2101, 101), practicePlan(1001, 102)};
  loadedBloc(PracticeModeType::spelling, 102);
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("notebook")});
  pumpPractice();
  pick({QStringLiteral("milk")});
  // A case variant of a notebook word changes nothing; a new word goes first, normalised.
  bloc->add(FreePracticeWordSelectionFavoriteChangedEvent{QStringLiteral(" APPLE "), true});
  bloc->add(FreePracticeWordSelectionFavoriteChangedEvent{QStringLiteral(" Egg"), true});
  pumpPractice();
  EXPECT_EQ(state().notebookWords, (QStringList{QStringLiteral("egg"), QStringLiteral("Apple"), QStringLiteral("milk")}));
  for (const char* w : {"egg", "apple", "Milk "})
    bloc->add(FreePracticeWordSelectionFavoriteChangedEvent{QString::fromLatin1(w), false});
  pumpPractice();
  EXPECT_TRUE(state().notebookWords.isEmpty());
  EXPECT_TRUE(state().selectedWords.isEmpty());
  EXPECT_EQ(state().selectedSourceId, QStringLiteral("plan:102"));  // the plan of word book 1001
  EXPECT_EQ(state().selectedCategory, PlanWordCategory::unlearned);

  // With no plan left to fall back on the source becomes none.
  study->plans.clear();
  selection->notebook = {QStringLiteral("milk")};
  loadedBloc(PracticeModeType::spelling);
  bloc->add(FreePracticeWordSelectionFavoriteChangedEvent{QStringLiteral("milk"), false});
  pumpPractice();
  EXPECT_EQ(state().selectedSourceId, QString());
}

TEST_F(WordSelectionBlocTest, PreviewsUseHeldDetailsAndOnlyTheLatestReply) {
  loadedBloc(PracticeModeType::spelling);
  details->gate.arm();
  bloc->add(FreePracticeWordSelectionShowDetailEvent{QStringLiteral("Cat")});
  pumpPractice();
  EXPECT_EQ(state().pendingPreviewWord, QStringLiteral("Cat"));
  bloc->add(FreePracticeWordSelectionShowDetailEvent{QStringLiteral("unknownword")});
  pumpPractice();
  details->gate.openNext();  // the first reply is stale
  pumpPractice();
  EXPECT_EQ(state().previewRevision, 0);
  EXPECT_EQ(state().pendingPreviewWord, QStringLiteral("unknownword"));
  details->gate.openNext();
  pumpPractice();
  EXPECT_EQ(state().actionError, QStringLiteral("暂无该单词详情"));
  EXPECT_TRUE(state().resolvedDetailWords.contains(QStringLiteral("unknownword")));
  EXPECT_EQ(state().pendingPreviewWord, std::nullopt);

  bloc->add(FreePracticeWordSelectionShowDetailEvent{QStringLiteral("cat")});
  pumpPractice();
  details->gate.openNext();
  pumpPractice();
  EXPECT_EQ(state().previewRevision, 1);
  EXPECT_EQ(state().previewDetail->word, QStringLiteral("cat"));
  EXPECT_EQ(state().actionError, std::nullopt);
  // Held now: the second preview needs no request.
  const auto calls = details->calls.size();
  bloc->add(FreePracticeWordSelectionShowDetailEvent{QStringLiteral(" CAT")});
  pumpPractice();
  EXPECT_EQ(details->calls.size(), calls);
  EXPECT_EQ(state().previewRevision, 2);

  details->failure = std::make_exception_ptr(WordDetailException(QStringLiteral("词典维护中")));
  bloc->add(FreePracticeWordSelectionShowDetailEvent{QStringLiteral("dog")});
  pumpPractice();
  details->gate.openNext();
  pumpPractice();
  EXPECT_EQ(state().actionError, QStringLiteral("词典维护中"));
  EXPECT_FALSE(state().resolvedDetailWords.contains(QStringLiteral("dog")));
}

// Preparation ---------------------------------------------------------------

TEST_F(WordSelectionBlocTest, ListReviewFetchesTheFirstTenDistinctWordsAndSendsTheRestAsPlaceholders) {
  QStringList many;
  for (int i = 0; i < 25; ++i) many << QStringLiteral("w%1").arg(i);
  selection->lists[101].unlearnedWords = many;
  for (const QString& w : many) details->know(practiceDetail(w));
  loadedBloc(PracticeModeType::listReview);
  pick(QStringList{QStringLiteral("W0")} + many);  // "W0" and "w0" are one word
  start();
  ASSERT_EQ(details->calls.size(), 1u);
  const auto& call = details->calls.front();
  EXPECT_EQ(call.words.size(), 10);
  EXPECT_EQ(call.words.front(), QStringLiteral("W0"));
  EXPECT_EQ(call.planId, 101);
  EXPECT_TRUE(call.forceRemote);
  ASSERT_TRUE(state().preparedSession);
  const FreePracticeSessionParams& session = *state().preparedSession;
  EXPECT_EQ(session.words.size(), 26);
  EXPECT_EQ(session.words[0].word, QStringLiteral("W0"));
  EXPECT_TRUE(hasPracticeWordDetail(session.words[0]));
  EXPECT_TRUE(hasPracticeWordDetail(session.words[1]));  // "w0", same detail
  EXPECT_FALSE(hasPracticeWordDetail(session.words[25]));
  EXPECT_EQ(session.resolvedDetailWords.size(), 10);
  EXPECT_EQ(session.planId, 101);
  EXPECT_EQ(session.wordBookId, 2101);
  EXPECT_TRUE(session.optionPool.isEmpty());
  EXPECT_EQ(state().navigationRevision, 1);
  EXPECT_FALSE(state().isPreparingSession);
  EXPECT_NE(findPracticeWordDetail(state().wordDetails, QStringLiteral("w9")), nullptr);

  // Consuming keeps the revision and clears the session.
  bloc->add(FreePracticeWordSelectionConsumeNavigationEvent{});
  pumpPractice();
  EXPECT_FALSE(state().preparedSession);
  EXPECT_EQ(state().navigationRevision, 1);
}

TEST_F(WordSelectionBlocTest, ModesRefuseWhatTheyCannotRun) {
  WordDetail mute = practiceDetail(QStringLiteral("mute"), QStringLiteral("无声"));
  mute.audioUrl.clear();
  details->know(mute);
  selection->notebook = {QStringLiteral("mute"), QStringLiteral("苹果"), QStringLiteral("ghost")};
  struct Case {
    const char* name;
    PracticeModeType mode;
    QStringList picks;
    std::optional<QString> refusal;
  };
  const std::vector<Case> cases{
      {"listening without audio", PracticeModeType::listeningChoice, {QStringLiteral("mute")},
       QStringLiteral("部分单词暂无发音，无法进行听音选义")},
      {"portable without audio", PracticeModeType::portableListening, {QStringLiteral("mute")},
       QStringLiteral("部分单词暂无发音，无法进行随身听")},
      {"list review accepts it", PracticeModeType::listReview, {QStringLiteral("mute")}, std::nullopt},
      {"no detail", PracticeModeType::listReview, {QStringLiteral("ghost")}, QStringLiteral("部分单词详情暂不可用，请重试")},
      {"a word the service does not know", PracticeModeType::spelling, {QStringLiteral("苹果")},
       QStringLiteral("部分单词详情暂不可用，请重试")},
  };
  for (const Case& c : cases) {
    loadedBloc(c.mode);
    bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("notebook")});
    pumpPractice();
    pick(c.picks);
    start();
    EXPECT_EQ(state().actionError, c.refusal) << c.name;
    EXPECT_EQ(state().preparationError, c.refusal) << c.name;
    EXPECT_EQ(bool(state().preparedSession), !c.refusal) << c.name;
    EXPECT_FALSE(state().isPreparingSession) << c.name;
    EXPECT_EQ(state().selectedWords, c.picks) << c.name;
  }
}

TEST_F(WordSelectionBlocTest, SpellingTestsEveryWordForLettersAlsoBeyondTheFirstTen) {
  QStringList words;
  for (int i = 0; i < 10; ++i) words << QStringLiteral("s%1").arg(i);
  for (const QString& w : words) details->know(practiceDetail(w));
  selection->notebook = words + QStringList{QStringLiteral("一二三")};
  loadedBloc(PracticeModeType::spelling);
  bloc->add(FreePracticeWordSelectionSelectSourceEvent{QStringLiteral("notebook")});
  pumpPractice();
  pick(selection->notebook);
  start();
  EXPECT_EQ(state().actionError, QStringLiteral("部分条目不包含英文字母，无法进行拼写练习"));
  EXPECT_EQ(details->calls.back().planId, FreePracticeWordSelectionBloc::kNotebookDetailPlanId);
}

TEST_F(WordSelectionBlocTest, ChoiceModesTopUpFromTheListThenFromTheCacheAndCountLabelsByMode) {
  // Three picks, five more words in the category: eight fetched, the five form the pool.
  selection->lists[101].unlearnedWords = {QStringLiteral("apple"), QStringLiteral("cat"), QStringLiteral("dog"),
                                          QStringLiteral("egg"),   QStringLiteral("hat"), QStringLiteral("bed"),
                                          QStringLiteral("pig"),   QStringLiteral("box")};
  loadedBloc(PracticeModeType::enCnChoice);
  pick({QStringLiteral("apple"), QStringLiteral("cat"), QStringLiteral("dog")});
  start();
  EXPECT_EQ(details->calls.back().words.size(), 8);
  ASSERT_TRUE(state().preparedSession);
  EXPECT_EQ(state().preparedSession->optionPool.size(), 5);
  EXPECT_TRUE(details->randomExcluded.empty());

  struct Case {
    const char* name;
    PracticeModeType mode;
    std::vector<WordDetail> cached;
    bool accepted;
  };
  // Notebook of two words, one of them without a meaning: the list gives no top-up.
  const WordDetail bare = [] {
    WordDetail d = practiceDetail(QStringLiteral("blank"));
    d.chinese.clear();
    return d;
  }();
  details->know(bare);
  const std::vector<WordDetail> twoMeanings{practiceDetail(QStringLiteral("r1")), practiceDetail(QStringLiteral("r2"))};
  const std::vector<WordDetail> oneMeaning{practiceDetail(QStringLiteral("r1"))};
  const std::vector<Case> cases{
      {"meanings: two cached make four", PracticeModeType::enCnChoice, twoMeanings, false},
      {"meanings: three cached make four", PracticeModeType::listeningChoice,
       {practiceDetail(QStringLiteral("r1")), practiceDetail(QStringLiteral("r2")), practiceDetail(QStringLiteral("r3"))},
       true},
      {"words: the meaningless word counts", PracticeModeType::cnEnChoice, twoMeanings, true},
      {"words: still too few", PracticeModeType::cnEnChoice, oneMeaning, false},
  };
  selection->notebook = {QStringLiteral("milk"), QStringLiteral("blank")};
  for (const Case& c : cases) {
    details->cached = c.cached;
    details->randomExcluded.clear();
    study->plans.clear();
    loadedBloc(c.mode);
    pick(selection->notebook);
    start();
    ASSERT_EQ(details->randomExcluded.size(), 1u) << c.name;
    EXPECT_TRUE(details->randomExcluded[0].contains(QStringLiteral("milk"))) << c.name;
    EXPECT_EQ(bool(state().preparedSession), c.accepted) << c.name;
    if (!c.accepted)
      EXPECT_EQ(state().actionError, QStringLiteral("可用选项不足，请确保至少有 4 个有效单词")) << c.name;
    else
      EXPECT_EQ(state().preparedSession->optionPool.size(), qsizetype(c.cached.size())) << c.name;
  }
}

TEST_F(WordSelectionBlocTest, StartingTwiceOrWithoutWordsAndTogglingWhilePreparingChangeNothing) {
  loadedBloc(PracticeModeType::listReview);
  start();
  EXPECT_EQ(state().actionError, QStringLiteral("请先选择单词"));
  EXPECT_EQ(state().preparationError, std::nullopt);
  EXPECT_TRUE(details->calls.empty());

  pick({QStringLiteral("apple")});
  EXPECT_EQ(state().actionError, std::nullopt);
  details->gate.arm();
  start();
  EXPECT_TRUE(state().isPreparingSession);
  start();
  pick({QStringLiteral("cat")});
  EXPECT_EQ(details->calls.size(), 1u);
  EXPECT_EQ(state().selectedWords, QStringList{QStringLiteral("apple")});
  // A change made while the request waits survives the emission after it.
  bloc->add(FreePracticeWordSelectionToggleGroupEvent{QStringLiteral("g")});
  pumpPractice();
  details->gate.openNext();
  pumpPractice();
  ASSERT_TRUE(state().preparedSession);
  EXPECT_TRUE(state().collapsedGroupIds.contains(QStringLiteral("g")));
  // A published session blocks further starts until it is consumed.
  start();
  EXPECT_EQ(details->calls.size(), 1u);
}

TEST_F(WordSelectionBlocTest, AFailedDetailRequestIsARefusalWithItsMessage) {
  loadedBloc(PracticeModeType::listReview);
  pick({QStringLiteral("apple")});
  details->failure = std::make_exception_ptr(
      HttpException(HttpException::Kind::ConnectionError, RequestOptions{}, QStringLiteral("refused")));
  start();
  EXPECT_EQ(state().actionError, QStringLiteral("网络连接失败，请检查网络设置"));
  EXPECT_FALSE(state().isPreparingSession);
  EXPECT_EQ(state().membershipRevision, 0);
}

TEST_F(WordSelectionBlocTest, FirstDictationAsksForSettingsThenSavesAndGoesOn) {
  loadedBloc(PracticeModeType::dictation);
  pick({QStringLiteral("apple")});
  start();
  EXPECT_TRUE(details->calls.empty());
  EXPECT_TRUE(state().needsInitialDictationSettings);
  EXPECT_EQ(state().dictationSettingsRevision, 1);
  EXPECT_EQ(state().pendingDictationSettings, (DictationSettings{2, 4}));
  EXPECT_FALSE(state().isPreparingSession);
  pick({QStringLiteral("cat")});  // ignored while asking
  EXPECT_EQ(state().selectedWords, QStringList{QStringLiteral("apple")});

  bloc->add(FreePracticeWordSelectionSaveInitialDictationSettingsEvent{DictationSettings{0, 4}});  // invalid: ignored
  pumpPractice();
  EXPECT_TRUE(state().needsInitialDictationSettings);
  bloc->add(FreePracticeWordSelectionSaveInitialDictationSettingsEvent{DictationSettings{3, 8}});
  pumpPractice();
  EXPECT_EQ(dictationSource->text, QStringLiteral(R"({"version":1,"playCount":3,"nextWordIntervalSeconds":8})"));
  ASSERT_TRUE(state().preparedSession);
  EXPECT_EQ(state().dictationSettings, (DictationSettings{3, 8}));
  EXPECT_FALSE(state().needsInitialDictationSettings);
  EXPECT_EQ(state().pendingDictationSettings, std::nullopt);

  // The next page visit finds the stored settings and asks nothing.
  loadedBloc(PracticeModeType::dictation);
  pick({QStringLiteral("apple")});
  start();
  EXPECT_EQ(state().dictationSettingsRevision, 0);
  ASSERT_TRUE(state().preparedSession);
  EXPECT_EQ(state().dictationSettings, (DictationSettings{3, 8}));
}

TEST_F(WordSelectionBlocTest, CancellingOrFailingToSaveTheFirstDictationSettingsReturnsToIdle) {
  loadedBloc(PracticeModeType::dictation);
  pick({QStringLiteral("apple")});
  start();
  bloc->add(FreePracticeWordSelectionCancelInitialDictationSettingsEvent{});
  pumpPractice();
  EXPECT_FALSE(state().needsInitialDictationSettings);
  EXPECT_FALSE(state().isPreparingSession);
  EXPECT_EQ(state().actionError, std::nullopt);
  EXPECT_TRUE(details->calls.empty());

  dictationSource->refuseWrites = true;
  start();
  EXPECT_EQ(state().dictationSettingsRevision, 2);
  bloc->add(FreePracticeWordSelectionSaveInitialDictationSettingsEvent{DictationSettings{2, 4}});
  pumpPractice();
  EXPECT_EQ(state().actionError, QStringLiteral("听写设置保存失败，请重试"));
  EXPECT_EQ(state().preparationError, QStringLiteral("听写设置保存失败，请重试"));
  EXPECT_FALSE(state().needsInitialDictationSettings);
  EXPECT_FALSE(state().preparedSession);
  EXPECT_TRUE(details->calls.empty());
}

TEST_F(WordSelectionBlocTest, AnUnknownSourceIsRefusedWithoutARequest) {
  study->plans.clear();
  selection->notebook = {QStringLiteral("milk")};
  loadedBloc(PracticeModeType::listReview);
  pick({QStringLiteral("milk")});
  bloc->add(FreePracticeWordSelectionFavoriteChangedEvent{QStringLiteral("milk"), false});  // source becomes ""
  pumpPractice();
  pick({QStringLiteral("milk")});
  start();
  EXPECT_EQ(state().actionError, QStringLiteral("学习计划信息缺失，请刷新后重试"));
  EXPECT_TRUE(details->calls.empty());
}

}  // namespace
}  // namespace lk
