#pragma once
// What the completion page shows of a finished run: the mode's title and
// icon, the statistics and one row per result. Both exits pop the page.
#include "features/vocabulary/domain/entities/free_practice_result.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

// A practice page replaces itself with the completion page after this turn
// (the replacement removes the page and its controller), and only while it is
// still the top page.
void replaceWithPracticeCompletion(Router* router, QObject* page, const FreePracticeCompletionParams& completion);

class FreePracticeCompletionPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the completion route")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString icon READ icon CONSTANT)
  Q_PROPERTY(int totalCount READ totalCount CONSTANT)
  // Whether any result carries an error count (the choice and spelling modes).
  Q_PROPERTY(bool showsErrors READ showsErrors CONSTANT)
  Q_PROPERTY(int errorWordCount READ errorWordCount CONSTANT)
  Q_PROPERTY(QString elapsedText READ elapsedText CONSTANT)
  // [{word, phonetic, meaning, errorCount (-1: none), score (NaN: none)}]
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)

 public:
  FreePracticeCompletionPageState(FreePracticeCompletionParams params, QObject* page, Router* router);

  QString title() const;
  QString icon() const;
  int totalCount() const { return int(params_.results.size()); }
  bool showsErrors() const;
  int errorWordCount() const;
  QString elapsedText() const { return formatElapsed(params_.elapsed); }
  QVariantList rows() const;

  Q_INVOKABLE void finish();

  // "mm:ss" below an hour, else "hh:mm:ss"; each part at least two digits.
  static QString formatElapsed(std::chrono::milliseconds elapsed);
  // Two panes need a window at least 768 wide and in landscape.
  Q_INVOKABLE static bool usesTwoPanes(qreal width, qreal height);

 private:
  FreePracticeCompletionParams params_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
};

}  // namespace lk
