// The page builders of the study-plan routes: "/daily-tasks",
// "/study-plan-detail", "/create-study-plan" and the album pickers
// "/album-select", "/group-albums" and "/selectable-album-search". Each makes
// its page's controller (and the clients it needs) when the page is made,
// parented to the page, and sends the first event.
#include "app/routes/app_router.h"
#include "core/network/dio_client.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/domain/usecases/get_category_detail_use_case.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/study_plan/presentation/pages/album_picker_states.h"
#include "features/study_plan/presentation/pages/create_plan_page_state.h"
#include "features/study_plan/presentation/pages/daily_tasks_page_state.h"
#include "features/study_plan/presentation/pages/group_albums_params.h"
#include "features/study_plan/presentation/pages/plan_detail_page_state.h"
#include "features/study_plan/presentation/pages/plan_detail_params.h"
#include "lanternkit.h"

#include <QDebug>

#include <stdexcept>

namespace lk {

namespace {

QUrl studyPlanPage(const char* name) {
  return QUrl(QStringLiteral("qrc:/Tavikora/features/study_plan/presentation/pages/") + QString::fromLatin1(name) +
              QStringLiteral(".qml"));
}

// A study-plan repository of the page's own over the shared API client; none
// when the app has no API client.
std::shared_ptr<StudyPlanRepository> newStudyPlanRepository() {
  try {
    return std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(DioClient::dio()));
  } catch (const std::logic_error& e) {
    qInfo("study-plan page: no API client: %s", e.what());
    return nullptr;
  }
}

std::shared_ptr<BookshelfRepository> newPickerBookshelf() {
  try {
    return std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
  } catch (const std::logic_error& e) {
    qInfo("album picker: no API client: %s", e.what());
    return nullptr;
  }
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(daily_tasks, "daily-tasks", [](const RouterState&) -> std::optional<PageSpec> {
  PageSpec spec;
  spec.component = studyPlanPage("DailyTasksPage");
  spec.onCreated = [](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (root == nullptr) return;
    std::shared_ptr<StudyPlanRepository> repository;
    try {
      repository = root->studyPlanRepository();
    } catch (const std::logic_error& e) {
      qInfo("daily tasks: no API client: %s", e.what());
      return;
    }
    auto* bloc = new DailyTasksBloc(repository, page);
    auto* state = new DailyTasksPageState(bloc, page);
    bloc->add(dailyTasks::LoadDailyTasksDataEvent{});
    page->setProperty("pageState", QVariant::fromValue(state));
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(study_plan_detail, "study-plan-detail", [](const RouterState& state) -> std::optional<PageSpec> {
  const std::optional<PlanDetailParams> params = PlanDetailParams::fromExtra(state.extra);
  if (!params) return std::nullopt;
  PageSpec spec;
  spec.component = studyPlanPage("PlanDetailPage");
  spec.onCreated = [params = *params](QObject* page) {
    auto repository = newStudyPlanRepository();
    if (!repository) return;
    auto* bloc = new PlanDetailBloc(repository, params.onJoined, page);
    auto* pageState = new PlanDetailPageState(bloc, params.planId, page);
    bloc->loadPlanDetail(params.planId);
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(create_study_plan, "create-study-plan", [](const RouterState&) -> std::optional<PageSpec> {
  PageSpec spec;
  spec.component = studyPlanPage("CreatePlanPage");
  spec.onCreated = [](QObject* page) {
    auto repository = newStudyPlanRepository();
    if (!repository) return;
    auto* bloc = new CreatePlanBloc(repository, page);
    page->setProperty("pageState", QVariant::fromValue(new CreatePlanPageState(bloc, page)));
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(album_select, "album-select", [](const RouterState& state) -> std::optional<PageSpec> {
  const AlbumSelectionPurpose purpose = AlbumSelectionRules::purposeOf(state.extra);
  PageSpec spec;
  spec.component = studyPlanPage("AlbumSelectPage");
  spec.onCreated = [purpose](QObject* page) {
    auto repository = newPickerBookshelf();
    if (!repository) return;
    auto* bloc = new CategoryDetailBloc(GetCategoryDetailUseCase(repository), std::nullopt, page);
    QObject::connect(page, &QObject::destroyed, bloc, [bloc] { bloc->close(); });
    auto* pageState = new AlbumSelectPageState(bloc, GetResourceInfoUseCase(repository), AlbumPickerContext{purpose, {}}, page);
    page->setProperty("pageState", QVariant::fromValue(pageState));
    pageState->loadCategories();
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(group_albums, "group-albums", [](const RouterState& state) -> std::optional<PageSpec> {
  if (state.extra.metaType() != QMetaType::fromType<GroupAlbumsParams>()) return std::nullopt;
  const GroupAlbumsParams params = state.extra.value<GroupAlbumsParams>();
  PageSpec spec;
  spec.component = studyPlanPage("GroupAlbumsPage");
  spec.onCreated = [params](QObject* page) {
    auto* pageState = new GroupAlbumsPageState(params.groupId, params.groupName, params.getResourceInfo,
                                               AlbumPickerContext{params.purpose, {}}, page);
    page->setProperty("pageState", QVariant::fromValue(pageState));
    pageState->load();
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(selectable_album_search, "selectable-album-search",
                       [](const RouterState& state) -> std::optional<PageSpec> {
                         const AlbumSelectionPurpose purpose = AlbumSelectionRules::purposeOf(state.extra);
                         PageSpec spec;
                         spec.component = studyPlanPage("SelectableAlbumSearchPage");
                         spec.onCreated = [purpose](QObject* page) {
                           Lanternkit* root = Lanternkit::current();
                           auto bookshelf = newPickerBookshelf();
                           if (root == nullptr || !bookshelf) return;
                           std::shared_ptr<SelectableAlbumSearchRepository> repository;
                           try {
                             repository = root->selectableAlbumSearchRepository();
                           } catch (const std::logic_error& e) {
                             qInfo("album search: no API client: %s", e.what());
                             return;
                           }
                           auto* bloc = new SelectableAlbumSearchBloc(repository, page);
                           auto* pageState = new SelectableAlbumSearchPageState(
                               bloc, GetResourceInfoUseCase(bookshelf), AlbumPickerContext{purpose, {}}, page);
                           page->setProperty("pageState", QVariant::fromValue(pageState));
                         };
                         return spec;
                       })

}  // namespace lk
