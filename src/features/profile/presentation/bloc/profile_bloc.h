#pragma once
// Stand-in of the app-wide profile controller until the profile page is
// built; the root view provides it so that the wiring is in place.
#include <QObject>

namespace lk {

class ProfileBloc : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
};

}  // namespace lk
