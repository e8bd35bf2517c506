#pragma once
// Who the program says it is: its name, maker and version as the desktop and
// Qt's standard folders see them (the Windows version block in
// tavikora_reader.rc gives the same values), and its icon.
#include <QIcon>

namespace lk {

inline constexpr char kProgramName[] = "tavikora_reader";
inline constexpr char kProgramOrganisation[] = "com.tavikora";
inline constexpr char kProgramVersion[] = "2.5.15+4";

// The 16, 32, 48, 128 and 256 pixel pictures of runner/resources/app_icon.ico
// (made from the logo by scripts/make-app-icon).
QIcon ProgramIcon();

// Sets the name, organisation, version and window icon on the application
// object; call once, right after it is created.
void ApplyProgramIdentity();

}  // namespace lk
