#pragma once
// The create-plan page's view of its form and its own operations: the
// picked albums as cards, whether the picker may open (fewer than five),
// the review and arrange hints, adding an album through the pickers, and
// the messages: "计划创建成功，共N天" (then the page closes with true) and
// every validation or submission failure.
#include "features/study_plan/presentation/blocs/create_plan_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace lk {

class Router;

class CreatePlanPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the create-plan route")
  Q_PROPERTY(lk::CreatePlanBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(QVariantList albums READ albums NOTIFY viewChanged)
  Q_PROPERTY(bool canAddAlbum READ canAddAlbum NOTIFY viewChanged)
  Q_PROPERTY(QString reviewHint READ reviewHint NOTIFY viewChanged)
  Q_PROPERTY(QString arrangeDescription READ arrangeDescription NOTIFY viewChanged)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY viewChanged)
  Q_PROPERTY(QVariantList reviewOptions READ reviewOptions CONSTANT)
  Q_PROPERTY(QVariantList arrangeOptions READ arrangeOptions CONSTANT)

 public:
  static constexpr int kMaxAlbums = 5;
  static constexpr int kMaxNameLength = 50;

  CreatePlanPageState(CreatePlanBloc* bloc, QObject* page, std::function<Router*()> router = {});

  CreatePlanBloc* bloc() const { return bloc_; }
  // Maps: albumId, albumName, coverUrl, typeLabel.
  QVariantList albums() const;
  bool canAddAlbum() const;
  QString reviewHint() const { return bloc_ ? reviewHintFor(bloc_->reviewCount()) : QString(); }
  QString arrangeDescription() const { return bloc_ ? arrangeDescriptionFor(bloc_->arrangeMode()) : QString(); }
  bool canSubmit() const { return bloc_ && bloc_->form() && bloc_->isValid() && !bloc_->isSubmitting(); }
  // Maps: label, code.
  static QVariantList reviewOptions();
  static QVariantList arrangeOptions();

  static QString albumTypeLabel(const QString& resourceType);
  static QString reviewHintFor(const QString& code);
  static QString arrangeDescriptionFor(const QString& mode);

  // Opens the album pickers and adds what comes back.
  Q_INVOKABLE void addAlbum();

 Q_SIGNALS:
  void viewChanged();

 private:
  QCoro::Task<> addAlbumTask();
  void onBlocChanged();

  QPointer<CreatePlanBloc> bloc_;
  QPointer<QObject> page_;
  std::function<Router*()> router_;
  bool pickerOpen_ = false;
};

}  // namespace lk
