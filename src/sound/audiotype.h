#pragma once

namespace Velkor::AudioType {

// The sound number: 1 to 107 without 17, and 1001 to 1055; scripts pass the same numbers.
// The numbers are the only names the sounds have, so plain integers are accepted as they are.
using Type = int;

// Plays nothing: music stops, an effect is ignored.
constexpr Type NONE = 0;

} // namespace Velkor::AudioType
