#pragma once

#include "resources/screenkeys.h"

#include <string>

// The pictures of the front-end screens.
namespace Velkor::Keys {

namespace SplashScreen {
inline const std::string QUORV_LOGO = "RESOURCES\\SPECIAL\\THORNWHISTLE-LOGO";
// Built with the splash screen but never shown.
inline const std::string SECOND_LOGO = "RESOURCES\\SPECIAL\\SECOND-LOGO";
} // namespace SplashScreen

namespace StartMenu {
inline const std::string WALLS = "RESOURCES\\START-MENU\\WALLS-AND-TORCHES-SHEET";
inline const std::string DUSKSPIRE_LOGO = "RESOURCES\\START-MENU\\DUSKSPIRE-LOGO";
} // namespace StartMenu

namespace ProfileMenu {
inline const std::string PLATFORM = "RESOURCES\\PROFILE-MENU\\PLATFORM";
inline const std::string MASK_TOP = "RESOURCES\\PROFILE-MENU\\MASK-TOP";
inline const std::string MASK_BOTTOM = "RESOURCES\\PROFILE-MENU\\MASK-BOTTOM";
inline const std::string BG_EMPTY_PROFILE = "RESOURCES\\PROFILE-MENU\\DUMMY-BG";
} // namespace ProfileMenu

} // namespace Velkor::Keys
