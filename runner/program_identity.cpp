#include "runner/program_identity.h"

#include "runner/png_image.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

namespace lk {

QIcon ProgramIcon() {
  // Read once and shared: the application and its window show the same
  // pictures, several hundred KiB of them. Never destroyed, as pixmaps must not
  // outlive the application object. They are read here, not by Qt's image
  // reader (png_image.h says why).
  static const QIcon* const icon = [] {
    auto* read = new QIcon;
    QFile file(QStringLiteral(":/runner/app_icon.ico"));
    if (!file.open(QIODevice::ReadOnly)) return read;
    for (QImage& image : decodeIco(file.readAll())) read->addPixmap(QPixmap::fromImage(std::move(image)));
    return read;
  }();
  return *icon;
}

void ApplyProgramIdentity() {
  QGuiApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QGuiApplication::setOrganizationName(QString::fromLatin1(kProgramOrganisation));
  QGuiApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
  // Every window without its own icon shows this one, in the task bar and
  // the window switcher as well.
  QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace lk
