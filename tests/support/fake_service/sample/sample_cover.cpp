#include "tests/support/fake_service/sample/sample_cover.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

namespace lk::test {

namespace {

QByteArray drawnCover(const QString& name, const QString& title, QSize size) {
  const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
  const int hue = (static_cast<unsigned char>(digest[0]) * 256 + static_cast<unsigned char>(digest[1])) % 360;
  const QColor background = QColor::fromHsv(hue, 110, 235);
  const QColor band = QColor::fromHsv(hue, 170, 190);

  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = size.width() * 0.08;
  QPainterPath card;
  card.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
  painter.fillPath(card, background);
  painter.setClipPath(card);
  painter.fillRect(QRectF(0, size.height() * 0.72, size.width(), size.height() * 0.28), band);

  // Text needs a GUI application (fonts); without one the card stays plain.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    painter.end();
    return SampleCover::encode(image);
  }
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setBold(true);
  font.setPixelSize(std::max(10, size.width() / 9));
  painter.setFont(font);
  painter.setPen(QColor(0x33, 0x33, 0x33));
  const QRectF textArea(size.width() * 0.08, size.height() * 0.1, size.width() * 0.84, size.height() * 0.6);
  painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, title);
  painter.end();
  return SampleCover::encode(image);
}

}  // namespace

QByteArray SampleCover::encode(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Qt's PNG writer turns quality 80 into zlib's fastest level; the default level spent a
  // good part of a picture-heavy UI test's CPU in the service.
  image.save(&buffer, "PNG", 80);
  return bytes;
}

QByteArray SampleCover::png(const QString& name, const QString& title, QSize size) {
  static QMutex mutex;
  static QHash<QString, QByteArray> drawn;
  const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  const QString key = QStringLiteral("%1\n%2\n%3x%4 %5").arg(name, title).arg(size.width()).arg(size.height()).arg(gui);
  {
    const QMutexLocker lock(&mutex);
    if (const auto found = drawn.constFind(key); found != drawn.cend()) return *found;
  }
  QByteArray bytes = drawnCover(name, title, size);
  const QMutexLocker lock(&mutex);
  drawn.insert(key, bytes);
  return bytes;
}

}  // namespace lk::test
