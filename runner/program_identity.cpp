#include "runner/program_identity.h"

#include <QGuiApplication>

namespace lk {

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/runner/app_icon.ico")); }

void ApplyProgramIdentity() {
  QGuiApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QGuiApplication::setOrganizationName(QString::fromLatin1(kProgramOrganisation));
  QGuiApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
  // Every window without its own icon shows this one, in the task bar and
  // the window switcher as well.
  QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace lk
