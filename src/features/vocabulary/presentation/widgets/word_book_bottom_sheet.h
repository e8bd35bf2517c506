#pragma once
// "我的词书": every plan of the app-wide vocabulary controller, to pick the
// one the tab shows, edit or delete a plan, or add a word book. A bottom
// sheet below 768, a 560-wide dialog from 768 that a tap outside does not
// close. The sheet closes itself before it runs the add or edit action, and
// completes when it is closed.
#include "features/vocabulary/domain/entities/word_book.h"
#include "platform/router/router.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace lk {

class VocabularyBloc;

class WordBookBottomSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static const QUrl kContent;

  explicit WordBookBottomSheet(QObject* parent = nullptr);

  static QCoro::Task<> show(Router& router, VocabularyBloc* bloc, std::function<void()> onAdd,
                            std::function<void(WordBook)> onEdit);

  // The confirmation of a deletion; confirming sends deletePlan to `bloc`.
  Q_INVOKABLE void confirmDelete(QObject* bloc, int planId);
};

}  // namespace lk
