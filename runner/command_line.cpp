#include "runner/command_line.h"

#include <QString>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace lk {

#ifdef _WIN32
std::string ToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  const int needed = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 1) return {};
  std::string out(static_cast<size_t>(needed - 1), '\0');
  const int length = static_cast<int>(wcslen(text));
  if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, out.data(), needed - 1, nullptr, nullptr) == 0)
    return {};
  return out;
}

std::vector<std::string> CollectCommandLineArguments(int, char**) {
  int count = 0;
  wchar_t** list = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (list == nullptr) return {};
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(ToUtf8(list[i]));
  ::LocalFree(list);
  return args;
}
#else
std::vector<std::string> CollectCommandLineArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    // The locale's encoding is UTF-8 on the desktops we ship to; anything that
    // does not survive the round trip is not valid text and becomes empty.
    const QString decoded = QString::fromLocal8Bit(argv[i]);
    const QByteArray utf8 = decoded.toUtf8();
    args.push_back(decoded.contains(QChar::ReplacementCharacter) ? std::string{} : utf8.toStdString());
  }
  return args;
}
#endif

}  // namespace lk
