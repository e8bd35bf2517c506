#include "runner/program_identity.h"

#include "runner/png_image.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

namespace lk {

QIcon ProgramIcon() {
  // Its pictures are read here, not by Qt's image reader (png_image.h says why).
  QIcon icon;
  QFile file(QStringLiteral(":/runner/app_icon.ico"));
  if (!file.open(QIODevice::ReadOnly)) return icon;
  for (const QImage& image : decodeIco(file.readAll())) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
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
