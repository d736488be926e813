#pragma once

#include <string>

// The charm screens' pictures: each kind's icon, the empty slot and the equipped frame.
namespace Velkor::UI::Charms {

inline const std::string PLACEHOLDER = "RESOURCES\\CHARMS\\CHARM_BLANK_32X32";
inline const std::string KEY_MOVEMENT = "RESOURCES\\CHARMS\\CHARM_MOVEMENT_32X32";
inline const std::string KEY_MAGIC = "RESOURCES\\CHARMS\\CHARM_MAGIC_32X32";
inline const std::string KEY_COMBAT = "RESOURCES\\CHARMS\\CHARM_COMBAT_32X32";
// The frame around the equipped charm.
inline const std::string KEY_SELECTED = "RESOURCES\\CHARMS\\CHARM-SELECTED-32X32";

} // namespace Velkor::UI::Charms
