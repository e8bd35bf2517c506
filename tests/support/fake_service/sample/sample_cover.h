#pragma once
// Cover and icon pictures of the sample content, drawn on request: a rounded
// card in a colour chosen by the name, with the title written on it.
#include <QByteArray>
#include <QSize>
#include <QString>

class QImage;

namespace lk::test {

class SampleCover {
 public:
  // A PNG of the given size; the same name always gives the same colour. Drawn once
  // per process: the service's pictures are asked for again and again.
  static QByteArray png(const QString& name, const QString& title, QSize size);
  // `image` as a PNG, encoded for speed rather than size (the service runs on loopback).
  static QByteArray encode(const QImage& image);
};

}  // namespace lk::test
