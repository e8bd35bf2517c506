#include "runner/png_image.h"

#include <png.h>

#include <QtEndian>

namespace lk {

QImage decodePng(const QByteArray& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.constData(), static_cast<size_t>(bytes.size()))) return {};
  // QImage's ARGB32 is one 32-bit word per pixel: B, G, R, A in memory on little-endian hosts.
  png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (image.isNull() ||
      !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

namespace {

// A 32-bit BI_RGB device-independent bitmap as an ICO entry holds it: its
// height counts the colour rows and the mask rows; colour rows bottom-up, B G R A.
QImage decodeIcoBitmap(const QByteArray& entry) {
  constexpr qsizetype kHeader = 40;
  if (entry.size() < kHeader) return {};
  const auto* data = reinterpret_cast<const uchar*>(entry.constData());
  const qint32 width = qFromLittleEndian<qint32>(data + 4);
  const qint32 height = qFromLittleEndian<qint32>(data + 8) / 2;
  const quint16 bits = qFromLittleEndian<quint16>(data + 14);
  const quint32 compression = qFromLittleEndian<quint32>(data + 16);
  if (qFromLittleEndian<quint32>(data) != kHeader || bits != 32 || compression != 0 || width <= 0 || height <= 0 ||
      width > 1024 || height > 1024)
    return {};
  const qsizetype stride = qsizetype(width) * 4;
  if (entry.size() < kHeader + stride * height) return {};
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < height; ++y) {
    const uchar* row = data + kHeader + stride * (height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, row += 4) out[x] = qRgba(row[2], row[1], row[0], row[3]);
  }
  return image;
}

}  // namespace

QList<QImage> decodeIco(const QByteArray& bytes) {
  QList<QImage> images;
  if (bytes.size() < 6) return images;
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  if (qFromLittleEndian<quint16>(data) != 0 || qFromLittleEndian<quint16>(data + 2) != 1) return images;
  const int count = qFromLittleEndian<quint16>(data + 4);
  for (int i = 0; i < count; ++i) {
    const qsizetype at = 6 + qsizetype(i) * 16;
    if (bytes.size() < at + 16) break;
    const quint32 size = qFromLittleEndian<quint32>(data + at + 8);
    const quint32 offset = qFromLittleEndian<quint32>(data + at + 12);
    if (offset > quint64(bytes.size()) || size > quint64(bytes.size()) - offset) continue;
    const QByteArray entry = bytes.mid(offset, size);
    const QImage image = entry.startsWith("\x89PNG") ? decodePng(entry) : decodeIcoBitmap(entry);
    if (!image.isNull()) images << image;
  }
  return images;
}

}  // namespace lk
