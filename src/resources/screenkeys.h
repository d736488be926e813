#pragma once

#include <string>

// The names of the pictures the screens take from the resource pack.
namespace Velkor {

namespace UI {
// The window frame tiles (track "0" a corner, "1" an edge); the minimap has its own.
inline const std::string BORDER = "RESOURCES\\GUI\\STATIC\\HUD_BORDER1_16X16";
inline const std::string BORDER_MINIMAP = "RESOURCES\\GUI\\STATIC\\HUD_BORDER2_16X16";
} // namespace UI

namespace Keys {

namespace ProfileMenu {
inline const std::string ARROW = "RESOURCES\\PROFILE-MENU\\ARROW";
inline const std::string SELECTOR = "RESOURCES\\PROFILE-MENU\\SELECTOR";
} // namespace ProfileMenu

namespace Gui {
inline const std::string SELECT_ARROW = "RESOURCES\\GUI\\SELECT-ARROW-16X16";
// Tracks "0" top, "1" body, "2" bottom, "3" thumb.
inline const std::string SCROLLBARS = "RESOURCES\\GUI\\STATIC\\SCROLLBARS-16X16";
inline const std::string SLIDER = "RESOURCES\\GUI\\SLIDER-64X16";
inline const std::string SLIDER_VALUE = "RESOURCES\\GUI\\SLIDER-VALUE-16X16";
// The shop's goods, one track per look; the goods' scripts name the tracks.
inline const std::string SHOP_ITEMS = "RESOURCES\\GUI\\SHOP-ITEMS-16X16";
} // namespace Gui

namespace Hud {
inline const std::string HUD_SELECTOR = "RESOURCES\\SPECIAL\\HUD_SELECTOR_32X32";
inline const std::string BOSS_METER_BG = "RESOURCES\\SPECIAL\\BOSS-METER-BG-368X16";
inline const std::string BOSS_METER_FILL = "RESOURCES\\SPECIAL\\HEALTH-BAR-FILL-16X16";
// The coin beside the bank's sums.
inline const std::string GOLD = "RESOURCES\\INVENTORIAL\\CURRENCY";
} // namespace Hud

namespace Dialogue {
// The dialogue's next-line cursor, animated.
inline const std::string CURSOR = "RESOURCES\\FONT\\CURSOR";
inline const std::string WOODEN_SIGN = "RESOURCES\\SPECIAL\\WOODEN-SIGN";
inline const std::string LETTER_POPUP = "RESOURCES\\SPECIAL\\LETTER-POPUP";
inline const std::string LETTER_POPUP_SMALL = "RESOURCES\\SPECIAL\\LETTER-POPUP-SMALL";
// The player's portrait layers: these followed by the sword level (0 to 2) and the
// armour level (0 to 3).
inline const std::string PORTRAIT_TAIL = "RESOURCES\\PORTRAITS\\PORTRAIT-PTAIL-";
inline const std::string PORTRAIT_PLAYER = "RESOURCES\\PORTRAITS\\PORTRAIT-PLAYER-";
} // namespace Dialogue

} // namespace Keys
} // namespace Velkor
