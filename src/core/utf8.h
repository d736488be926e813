#pragma once

#include <string>

namespace Velkor::Utf8 {

// The per-user folder and wide log text are wide strings; file names and every
// byte the game writes are UTF-8.
std::string FromWide(const std::wstring& text);
std::wstring ToWide(const std::string& text);

} // namespace Velkor::Utf8
