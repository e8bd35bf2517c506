#pragma once
// The one-time category guide's state: checking the stored flag whenever the
// guide becomes enabled on the top route, showing while pending, and storing
// the flag when the user presses "我知道了" or chooses another category. A
// flag that cannot be read keeps the guide hidden; one that cannot be stored
// hides it for this page only.
#include "features/search/data/repositories/search_category_guide_repository.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class SearchCategoryGuideController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
  Q_PROPERTY(bool routeCurrent READ routeCurrent WRITE setRouteCurrent NOTIFY changed)
  Q_PROPERTY(int completion READ completion NOTIFY changed)
  Q_PROPERTY(bool canShow READ canShow NOTIFY changed)

 public:
  enum Completion { Checking, Pending, Completed };
  Q_ENUM(Completion)

  explicit SearchCategoryGuideController(QObject* parent = nullptr);

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool routeCurrent() const { return routeCurrent_; }
  void setRouteCurrent(bool current);
  int completion() const { return completion_; }
  bool canShow() const { return enabled_ && routeCurrent_ && completion_ == Pending; }

  // "我知道了", or another category chosen.
  Q_INVOKABLE void complete();

 Q_SIGNALS:
  void changed();

 private:
  void checkCompletion();

  SearchCategoryGuideRepository repository_;
  bool enabled_ = false;
  bool routeCurrent_ = false;
  Completion completion_ = Checking;
  int generation_ = 0;
};

}  // namespace lk
