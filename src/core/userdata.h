#pragma once

#include <string>

// The per-user folder from the password database entry of the real user id.
// Throws std::runtime_error when the user has no entry (no home to use).
std::wstring GetUserPath();

namespace Velkor::UserData {

// The folder every per-user file lives in: the override when set, else GetUserPath().
std::wstring Path();
void OverridePath(const std::string& path);
// Creates GetUserPath() with its parents; the override is not consulted.
void CreatePath();

} // namespace Velkor::UserData
