#pragma once
// The create-plan form: name, daily count (1..8), the picked albums, review
// schedule and arrange mode, validated and submitted through the repository.
// A failed submission keeps the form as it is when the failure arrives, edits
// made during the request included, so the next submission sends what the
// page shows.
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "features/study_plan/presentation/blocs/create_plan_event.h"
#include "features/study_plan/presentation/blocs/create_plan_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class CreatePlanBloc : public QObject, public Bloc<CreatePlanEvent, CreatePlanState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the create-plan route")
  Q_PROPERTY(QString planName READ planName NOTIFY viewChanged)
  Q_PROPERTY(int dailyCount READ dailyCount NOTIFY viewChanged)
  Q_PROPERTY(QString reviewCount READ reviewCount NOTIFY viewChanged)
  Q_PROPERTY(QString arrangeMode READ arrangeMode NOTIFY viewChanged)
  Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY viewChanged)
  Q_PROPERTY(bool isValid READ isValid NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)

 public:
  static constexpr int kMinDailyCount = 1;
  static constexpr int kMaxDailyCount = 8;

  explicit CreatePlanBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent = nullptr);

  const CreatePlanFormState* form() const { return std::get_if<CreatePlanFormState>(&state()); }
  QString planName() const { return form() ? form()->planName : QString(); }
  int dailyCount() const { return form() ? form()->dailyCount : kMinDailyCount; }
  QString reviewCount() const { return form() ? form()->reviewCount : QString(); }
  QString arrangeMode() const { return form() ? form()->arrangeMode : QString(); }
  bool isSubmitting() const { return !form() || form()->isSubmitting; }
  bool isValid() const { return form() && form()->isValid(); }
  QString errorMessage() const { return form() ? form()->errorMessage.value_or(QString()) : QString(); }

  Q_INVOKABLE void updatePlanName(const QString& name) { add(UpdatePlanNameEvent{name}); }
  Q_INVOKABLE void updateDailyCount(int count) { add(UpdateDailyCountEvent{count}); }
  Q_INVOKABLE void removeAlbum(qint64 albumId) { add(RemoveAlbumEvent{albumId}); }
  Q_INVOKABLE void updateReviewCount(const QString& code) { add(UpdateReviewCountEvent{code}); }
  Q_INVOKABLE void updateArrangeMode(const QString& mode) { add(UpdateArrangeModeEvent{mode}); }
  Q_INVOKABLE void submit() { add(SubmitCreatePlanEvent{}); }
  void addAlbum(const AlbumInfo& album) { add(AddAlbumEvent{album}); }

 Q_SIGNALS:
  void viewChanged();
  // The plan exists: the page reports it and closes with true.
  void created(qint64 planId, qint64 studyTotalDays);

 protected:
  void onStateChanged(const CreatePlanState& previous, const CreatePlanState& next) override;

 private:
  // An edit of the form: applied to the current form with the message cleared.
  template <typename Change>
  void edit(Emitter<CreatePlanState>& emitter, Change change) {
    const CreatePlanFormState* current = form();
    if (!current) return;
    CreatePlanFormState next = *current;
    next.errorMessage.reset();
    change(next);
    emitter(next);
  }
  QCoro::Task<> onSubmit(const SubmitCreatePlanEvent& event, Emitter<CreatePlanState>& emitter);

  std::shared_ptr<StudyPlanRepository> repository_;
};

}  // namespace lk
