#pragma once
// Cover and icon pictures of the sample content, drawn on request: a rounded
// card in a colour chosen by the name, with the title written on it.
#include <QByteArray>
#include <QSize>
#include <QString>

namespace lk::test {

class SampleCover {
 public:
  // A PNG of the given size; the same name always gives the same colour.
  static QByteArray png(const QString& name, const QString& title, QSize size);
};

}  // namespace lk::test
