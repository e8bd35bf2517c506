#pragma once
#include <string>
#include <vector>

namespace lk {

// The program's arguments as UTF-8 strings, program name dropped, order kept.
// An argument that cannot be converted keeps its place as an empty string.
std::vector<std::string> CollectCommandLineArguments(int argc, char** argv);

#ifdef _WIN32
// Wide to UTF-8; a null, empty or unconvertible input gives an empty string.
std::string ToUtf8(const wchar_t* text);
#endif

}  // namespace lk
