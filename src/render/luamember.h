#pragma once

// Stand-in for the script value type until the scripting subsystem provides it:
// surfaces only own and destroy one.
namespace Velkor::Scripting {

class LuaMember {
public:
  virtual ~LuaMember() = default;
};

} // namespace Velkor::Scripting
