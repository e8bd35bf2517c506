#pragma once
// Pictures the program shows before its first frame, read without Qt's image
// reader: for a format no loaded plugin claims, that reader loads every image
// format plugin to ask it, among them the PDF one with its library, which
// costs the first frame tens of milliseconds.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace lk {

// A PNG file's picture (ARGB32), or a null image.
QImage decodePng(const QByteArray& bytes);

// The pictures of an icon file (ICO): its PNG entries and its 32-bit
// uncompressed bitmap entries; other entries are left out.
QList<QImage> decodeIco(const QByteArray& bytes);

}  // namespace lk
