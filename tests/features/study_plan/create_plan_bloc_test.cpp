// The create-plan form over the sample service: the count clamp, repeated
// albums, validation order, what a submission sends, and what a failure keeps.
#include "core/network/dio_client.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/study_plan/presentation/blocs/create_plan_bloc.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;

AlbumInfo createPlanAlbum(qint64 id, const char* type = "picture_book_album") {
  return AlbumInfo{id, QStringLiteral("Album %1").arg(id), std::nullopt, QString::fromLatin1(type)};
}

class CreatePlanBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    test::await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    bloc = std::make_unique<CreatePlanBloc>(std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(*client)));
  }
  void TearDown() override {
    bloc.reset();
    for (FakeResponder& r : held) r(FakeResponse::ok());
    QTest::qWait(20);
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }
  const CreatePlanFormState& form() const { return *bloc->form(); }
  std::vector<qint64> albumIds() const {
    std::vector<qint64> ids;
    for (const AlbumInfo& a : form().selectedAlbums) ids.push_back(a.albumId);
    return ids;
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<CreatePlanBloc> bloc;
  std::vector<FakeResponder> held;
};

TEST_F(CreatePlanBlocTest, TheDailyCountStaysWithinOneToEight) {
  const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}, {8, 8}, {9, 8}};
  for (const auto& [given, kept] : cases) {
    bloc->updateDailyCount(given);
    EXPECT_EQ(form().dailyCount, kept) << given;
  }
}

TEST_F(CreatePlanBlocTest, AlbumsKeepTheirPickedOrderAndAreNeverRepeated) {
  for (qint64 id : {201, 202, 203, 204, 205, 206}) bloc->addAlbum(createPlanAlbum(id));
  EXPECT_EQ(albumIds().size(), 6u) << "the cap of five is the page's";
  QSignalSpy changes(bloc.get(), &CreatePlanBloc::viewChanged);
  bloc->addAlbum(createPlanAlbum(202, "song_album"));
  EXPECT_EQ(changes.count(), 0) << "the same id with another type";
  bloc->removeAlbum(202);
  bloc->removeAlbum(999);
  EXPECT_EQ(albumIds(), (std::vector<qint64>{201, 203, 204, 205, 206}));
  EXPECT_EQ(changes.count(), 1) << "removing an id that is not there changes nothing";
}

TEST_F(CreatePlanBlocTest, ValidationReportsTheNameFirstAndSendsTheTrimmedName) {
  bloc->updatePlanName(QStringLiteral("   "));
  EXPECT_FALSE(bloc->isValid());
  bloc->submit();
  EXPECT_EQ(bloc->errorMessage(), QStringLiteral("请输入计划名称"));
  bloc->updatePlanName(QStringLiteral("  晨读计划 "));
  EXPECT_EQ(bloc->errorMessage(), QString()) << "an edit clears the message";
  bloc->submit();
  EXPECT_EQ(bloc->errorMessage(), QStringLiteral("请选择绘本集"));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/create")), 0);

  for (qint64 id : {201, 202, 401}) bloc->addAlbum(createPlanAlbum(id, id > 400 ? "song_album" : "picture_book_album"));
  bloc->removeAlbum(202);
  bloc->updateDailyCount(3);
  bloc->updateReviewCount(QStringLiteral("d"));
  bloc->updateArrangeMode(QStringLiteral("sequential"));
  QSignalSpy created(bloc.get(), &CreatePlanBloc::created);
  bloc->submit();
  EXPECT_TRUE(bloc->isSubmitting());
  EXPECT_EQ(form().planName, QStringLiteral("  晨读计划 ")) << "the state keeps what was typed";
  ASSERT_TRUE(created.wait(5000));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/study-plan/create"))->body,
            QByteArray(R"({"planName":"晨读计划","planResources":[{"albumId":201,"resourceType":"picture_book_album"},)"
                       R"({"albumId":401,"resourceType":"song_album"}],"planItemsPerDay":3,"planReviewCounts":"d",)"
                       R"("albumArrangeMode":"sequential"})"));
  const auto* success = std::get_if<CreatePlanSuccessState>(&bloc->state());
  ASSERT_TRUE(success);
  EXPECT_EQ(created.at(0).at(0).toLongLong(), success->planId);
  EXPECT_GT(success->studyTotalDays, 0);
  EXPECT_TRUE(bloc->isSubmitting()) << "never set back after a success";
}

TEST_F(CreatePlanBlocTest, AFailureKeepsTheFormAsItIsWhenTheFailureArrives) {
  fake.overrideRouteAsync(QStringLiteral("POST"), QStringLiteral("/v2/study-plan/create"),
                          [this](const FakeRequest&, FakeResponder respond) { held.push_back(respond); });
  bloc->updatePlanName(QStringLiteral("A"));
  bloc->addAlbum(createPlanAlbum(201));
  bloc->submit();
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 1; }, 5000));
  bloc->updatePlanName(QStringLiteral("AB"));  // typed while the request runs
  held.front()(FakeResponse::fail(400, QStringLiteral("名称重复")));
  held.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->isSubmitting(); }, 5000));
  EXPECT_EQ(bloc->errorMessage(), QStringLiteral("创建失败，请重试")) << "not the service's text";
  EXPECT_EQ(form().planName, QStringLiteral("AB"));
  bloc->updateReviewCount(QStringLiteral("c"));
  EXPECT_EQ(bloc->errorMessage(), QString());
}

}  // namespace
}  // namespace lk
