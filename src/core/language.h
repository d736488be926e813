#pragma once

namespace Velkor::Intl {

// The language every translation falls back to, and the settings' default.
constexpr const char* DEFAULT_LANG = "en-us";

} // namespace Velkor::Intl
