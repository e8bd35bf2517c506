#pragma once
// The summary over the learning page: every word of the day with its wrong
// answers, the saving state, "立即拼写" and "完成" (enabled once the day is
// saved). A tap outside or a drag never closes it; Esc (the desktop's back)
// closes it without a choice only once the day is saved: the page never opens
// it again, so closing it earlier would lose the day's completion, and a
// failed save keeps its retry here. Reads the page's controller and never
// closes it.
#include "features/vocabulary/presentation/bloc/word_learning_bloc.h"
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

// What one open summary shows; made by show(), owned by the sheet's route.
class WordLearningSummaryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WordLearningSummarySheet::show")
  Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed)
  Q_PROPERTY(int wordCount READ wordCount NOTIFY changed)
  // [{word, phonetic, meaning, errorCount}]
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
  Q_PROPERTY(QString submissionError READ submissionError NOTIFY changed)
  Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY changed)

 public:
  explicit WordLearningSummaryController(WordLearningBloc* bloc, QObject* parent = nullptr);

  bool hasContent() const { return active() != nullptr; }
  int wordCount() const;
  QVariantList rows() const;
  bool isSubmitting() const;
  QString submissionError() const;
  bool actionsEnabled() const;

  Q_INVOKABLE void retry();
  // Whether Esc may close the sheet now: the day is saved and no save runs.
  Q_INVOKABLE bool canDismiss() const { return actionsEnabled(); }

 Q_SIGNALS:
  void changed();

 private:
  const WordLearningActiveState* active() const;
  QPointer<WordLearningBloc> bloc_;
};

class WordLearningSummarySheet {
 public:
  static const QUrl kRouteComponent;
  // Completes with the learner's choice, or nothing when closed otherwise.
  static QCoro::Task<std::optional<WordLearningSummaryAction>> show(Router& router, WordLearningBloc* bloc);
};

}  // namespace lk
