#pragma once
// The "今日学习" sheet: a bottom sheet below 768, a 560-wide dialog from 768.
// It loads the plan's two daily lists and completes with the params of the
// tile that was tapped, or with nothing when it was closed. A membership
// refusal closes it and opens "/membership-purchase".
//
// C++: auto params = co_await WordStudyEntrySheet::show(router, planId);
// QML: WordStudyEntrySheet.show(planId).then(function(params) { … })
#include "features/vocabulary/domain/entities/word_learning_params.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "platform/router/router.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace lk {

class WordStudyEntrySheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static const QUrl kContent;

  explicit WordStudyEntrySheet(QObject* parent = nullptr);

  // With the root view's word-study repository.
  static QCoro::Task<std::optional<WordLearningParams>> show(Router& router, int planId);
  static QCoro::Task<std::optional<WordLearningParams>> show(Router& router, int planId,
                                                             std::shared_ptr<WordStudyRepository> repository);

  // Resolves with the WordLearningParams, or undefined.
  Q_INVOKABLE QCoro::QmlTask show(int planId);
};

}  // namespace lk
