#include "features/study_circle/presentation/pages/study_circle_page_state.h"

#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "core/utils/resource_navigator.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/study_circle/data/repositories/study_circle_repository_impl.h"
#include "platform/router/router.h"

namespace lk {

StudyCirclePageState::StudyCirclePageState(StudyCircleBloc* bloc, QObject* page,
                                           std::function<void(int)> onVocabularyPlanTap)
    : QObject(page), bloc_(bloc), page_(page), onVocabularyPlanTap_(std::move(onVocabularyPlanTap)) {
  if (bloc_) bloc_->load();
}

void StudyCirclePageState::openRecord(int row) {
  const LearningHistoryItem* found = bloc_ ? bloc_->history()->itemAt(row) : nullptr;
  if (found == nullptr) return;
  const LearningHistoryItem item = *found;
  const QString type = item.resourceType.value_or(QString());
  const QString title = item.title.value_or(QString());
  // Albums prefer the album's id; rows without ids open id 0 or an empty id.
  const std::optional<qint64> albumOrResource = item.albumId ? item.albumId : item.resourceId;
  if (type == QLatin1String("picture_book_group") || type == QLatin1String("picture_book_album")) {
    Router* router = NavigationService::currentContext();
    if (router == nullptr) return;
    const AlbumDetailParams params{albumOrResource ? QString::number(*albumOrResource) : QString(), type, title,
                                   std::nullopt};
    router->push(QStringLiteral("/album-detail"), QVariant::fromValue(params));
  } else if (type == QLatin1String("picture_book")) {
    if (item.resourceId) ResourceNavigator::navigateToResource(page_, std::nullopt, *item.resourceId, type, title);
  } else if (type == QLatin1String("vocabulary_plan")) {
    if (item.resourceId && onVocabularyPlanTap_) onVocabularyPlanTap_(static_cast<int>(*item.resourceId));
  } else if (type == QLatin1String("song_album") || type == QLatin1String("video_album")) {
    ResourceNavigator::navigateToResource(page_, std::nullopt, albumOrResource.value_or(0), type, title);
  }
}

LK_REGISTER_TAB_PAGE(studyCircle, "StudyCirclePage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/study_circle/presentation/pages/StudyCirclePage.qml"));
  spec.properties.insert(QStringLiteral("sessionChanges"), QVariant::fromValue<QObject*>(context.sessionChanges));
  const std::function<void(int)> onVocabularyPlanTap = context.onVocabularyPlanTap;
  spec.onCreated = [onVocabularyPlanTap](QObject* page) {
    auto* bloc = new StudyCircleBloc(std::make_shared<StudyCircleRepositoryImpl>(StudyCircleApi(DioClient::dio())), page);
    page->setProperty("pageState", QVariant::fromValue(new StudyCirclePageState(bloc, page, onVocabularyPlanTap)));
  };
  return spec;
})

}  // namespace lk
