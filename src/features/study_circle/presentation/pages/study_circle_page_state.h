#pragma once
// The study circle tab's own operations: its controller (made with the page,
// loaded at once) and opening the resource behind a history row.
#include "features/study_circle/presentation/bloc/study_circle_bloc.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace lk {

class StudyCirclePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the study circle tab")
  Q_PROPERTY(lk::StudyCircleBloc* bloc READ bloc CONSTANT)

 public:
  StudyCirclePageState(StudyCircleBloc* bloc, QObject* page, std::function<void(int)> onVocabularyPlanTap);

  StudyCircleBloc* bloc() const { return bloc_; }
  // `_onRecordTap`: the history row at `row`.
  Q_INVOKABLE void openRecord(int row);

 private:
  QPointer<StudyCircleBloc> bloc_;
  QPointer<QObject> page_;
  std::function<void(int)> onVocabularyPlanTap_;
};

}  // namespace lk
