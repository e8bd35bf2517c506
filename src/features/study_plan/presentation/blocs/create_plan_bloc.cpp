#include "features/study_plan/presentation/blocs/create_plan_bloc.h"

#include "core/error/exception_text.h"

#include <QDebug>

#include <algorithm>

namespace lk {

CreatePlanBloc::CreatePlanBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent)
    : QObject(parent), Bloc(CreatePlanFormState{}), repository_(std::move(repository)) {
  on<UpdatePlanNameEvent>([this](const UpdatePlanNameEvent& e, Emitter<CreatePlanState>& emitter) -> QCoro::Task<> {
    edit(emitter, [&](CreatePlanFormState& s) { s.planName = e.planName; });
    co_return;
  });
  on<UpdateDailyCountEvent>([this](const UpdateDailyCountEvent& e, Emitter<CreatePlanState>& emitter) -> QCoro::Task<> {
    edit(emitter, [&](CreatePlanFormState& s) { s.dailyCount = std::clamp(e.dailyCount, kMinDailyCount, kMaxDailyCount); });
    co_return;
  });
  on<AddAlbumEvent>([this](const AddAlbumEvent& e, Emitter<CreatePlanState>& emitter) -> QCoro::Task<> {
    const CreatePlanFormState* current = form();
    if (!current) co_return;
    const auto same = [&](const AlbumInfo& a) { return a.albumId == e.album.albumId; };
    if (std::any_of(current->selectedAlbums.begin(), current->selectedAlbums.end(), same)) co_return;
    edit(emitter, [&](CreatePlanFormState& s) { s.selectedAlbums.push_back(e.album); });
  });
  on<RemoveAlbumEvent>([this](const RemoveAlbumEvent& e, Emitter<CreatePlanState>& emitter) -> QCoro::Task<> {
    edit(emitter, [&](CreatePlanFormState& s) {
      std::erase_if(s.selectedAlbums, [&](const AlbumInfo& a) { return a.albumId == e.albumId; });
    });
    co_return;
  });
  on<UpdateReviewCountEvent>([this](const UpdateReviewCountEvent& e, Emitter<CreatePlanState>& emitter) -> QCoro::Task<> {
    edit(emitter, [&](CreatePlanFormState& s) { s.reviewCount = e.reviewCount; });
    co_return;
  });
  on<UpdateArrangeModeEvent>([this](const UpdateArrangeModeEvent& e, Emitter<CreatePlanState>& emitter) -> QCoro::Task<> {
    edit(emitter, [&](CreatePlanFormState& s) { s.arrangeMode = e.arrangeMode; });
    co_return;
  });
  on<SubmitCreatePlanEvent>(&CreatePlanBloc::onSubmit);
}

void CreatePlanBloc::onStateChanged(const CreatePlanState&, const CreatePlanState& next) {
  Q_EMIT viewChanged();
  if (const auto* success = std::get_if<CreatePlanSuccessState>(&next)) Q_EMIT created(success->planId, success->studyTotalDays);
}

QCoro::Task<> CreatePlanBloc::onSubmit(const SubmitCreatePlanEvent&, Emitter<CreatePlanState>& emitter) {
  const CreatePlanFormState* current = form();
  if (!current) co_return;
  CreatePlanFormState f = *current;
  if (f.planName.trimmed().isEmpty()) {
    f.errorMessage = QStringLiteral("请输入计划名称");
    emitter(f);
    co_return;
  }
  if (f.selectedAlbums.empty()) {
    f.errorMessage = QStringLiteral("请选择绘本集");
    emitter(f);
    co_return;
  }
  f.isSubmitting = true;
  f.errorMessage.reset();
  emitter(f);
  std::vector<PlanResourceSelection> resources;
  for (const AlbumInfo& album : f.selectedAlbums) resources.push_back({album.albumId, album.resourceType});
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  const QString name = f.planName.trimmed();
  try {
    const CreatePlanResult result =
        co_await repository->createPlan(name, std::move(resources), f.dailyCount, f.reviewCount, f.arrangeMode);
    if (emitter.isDone()) co_return;
    emitter(CreatePlanSuccessState{result.planId, result.studyTotalDays});
  } catch (...) {
    const QString error = exceptionText(std::current_exception());
    if (emitter.isDone()) co_return;
    qInfo().noquote() << "创建计划失败:" << error;
    // The form as it is now: edits made while the request ran stay.
    const CreatePlanFormState* now = form();
    if (!now) co_return;
    CreatePlanFormState failed = *now;
    failed.isSubmitting = false;
    failed.errorMessage = QStringLiteral("创建失败，请重试");
    emitter(failed);
  }
}

}  // namespace lk
