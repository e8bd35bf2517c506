#pragma once
// The study-plan tab's page logic: its two controllers (children of the
// page), when each loads (first build, tab taps, sign-in changes, a created
// plan), the sign-in gate of the personal tab and of the create button, and
// the first-use guide's steps. The guide moves only forward and never shows
// before its stored progress was read.
#include "core/services/auth_session_service.h"
#include "features/study_plan/data/repositories/study_plan_guide_repository.h"
#include "features/study_plan/presentation/blocs/my_plan_bloc.h"
#include "features/study_plan/presentation/blocs/study_plan_recommend_bloc.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class AuthSessionChangeNotifier;
class MyPlanViewState;
class RecommendPlanViewState;
class VisibilityNotifier;

class StudyPlanPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the study-plan tab")
  Q_MOC_INCLUDE("features/study_plan/presentation/widgets/study_plan_tab_views.h")
  Q_PROPERTY(lk::StudyPlanRecommendBloc* hub READ hub CONSTANT)
  Q_PROPERTY(lk::MyPlanBloc* mine READ mine CONSTANT)
  Q_PROPERTY(lk::RecommendPlanViewState* recommendView READ recommendView CONSTANT)
  Q_PROPERTY(lk::MyPlanViewState* myView READ myView CONSTANT)
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
  Q_PROPERTY(bool visible READ visible NOTIFY changed)
  Q_PROPERTY(bool joinStepShown READ joinStepShown NOTIFY changed)
  Q_PROPERTY(bool personalTabStepShown READ personalTabStepShown NOTIFY changed)
  // -1 unless the join step is shown.
  Q_PROPERTY(qint64 guideCandidate READ guideCandidate NOTIFY changed)
  Q_PROPERTY(QString guideMessage READ guideMessage NOTIFY changed)
  // Changes whenever the step or its candidate does: the guide is rebuilt.
  Q_PROPERTY(QString guideIdentity READ guideIdentity NOTIFY changed)

 public:
  // What the guide is decided from, selected from the hub's loaded state.
  struct GuideData {
    std::optional<qint64> candidate;
    std::optional<bool> hasPlans;
    std::optional<qint64> lastJoined;
    int revision = 0;
    bool operator==(const GuideData&) const = default;
  };
  static std::optional<GuideData> guideDataOf(const StudyPlanRecommendState& state);

  static inline const QString kJoinStepMessage = QStringLiteral("想跟着这项计划学习？点「添加计划」就能加入。");
  static inline const QString kPersonalTabMessage = QStringLiteral("点「个人计划」，可以查看已加入的学习计划。");
  static inline const QString kJoinedMessage = QStringLiteral("计划已加入。点「个人计划」，就能看到它。");

  StudyPlanPageState(QObject* page, std::shared_ptr<StudyPlanRepository> repository,
                     StudyPlanGuideRepository* guideRepository, AuthSessionChangeNotifier* sessionChanges,
                     VisibilityNotifier* visibility);

  StudyPlanRecommendBloc* hub() const { return hub_; }
  MyPlanBloc* mine() const { return mine_; }
  RecommendPlanViewState* recommendView() const { return recommendView_; }
  MyPlanViewState* myView() const { return myView_; }
  int selectedTab() const { return selectedTab_; }
  bool visible() const;
  bool personalTabLoaded() const { return personalTabLoaded_; }
  std::optional<StudyPlanGuideProgress> guideProgress() const { return guideProgress_; }
  bool joinStepShown() const;
  bool personalTabStepShown() const;
  qint64 guideCandidate() const;
  QString guideMessage() const;
  QString guideIdentity() const;

  // A tap on a tab label (`guided`: through the guide's personal-tab step).
  Q_INVOKABLE void selectTab(int index, bool guided = false);
  // "我知道了" of the guide step shown.
  Q_INVOKABLE void confirmGuide();
  // The round create-plan button; inert while a guide step shows.
  Q_INVOKABLE void openCreatePlan();
  // "查看更多" of the recommended tab: the personal tab, as a plain tap.
  Q_INVOKABLE void openPersonalTab() { selectTab(1, false); }

  void onSessionRefresh(const AuthSessionChange& change);

 Q_SIGNALS:
  void changed();

 private:
  void onHubChanged();
  void advanceGuide(StudyPlanGuideProgress progress);
  bool guideEligible() const;

  QPointer<QObject> page_;
  StudyPlanRecommendBloc* hub_;
  MyPlanBloc* mine_;
  RecommendPlanViewState* recommendView_ = nullptr;
  MyPlanViewState* myView_ = nullptr;
  StudyPlanGuideRepository* guideRepository_;
  QPointer<VisibilityNotifier> visibility_;
  int selectedTab_ = 0;
  bool personalTabLoaded_ = false;
  std::optional<StudyPlanGuideProgress> guideProgress_;
  std::optional<GuideData> guideData_;
  // The hub's last loaded lastJoinedPlanId, to see a new join.
  bool hubWasLoaded_ = false;
  std::optional<qint64> hubLastJoined_;
};

}  // namespace lk
