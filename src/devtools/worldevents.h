#pragma once

// Requests to the in-game stage from above the world.
namespace Velkor::Event {

// The developer console's outline command: debug collision outlines on or off in the
// rooms and on the player.
struct ToggleOutlines {};

} // namespace Velkor::Event
