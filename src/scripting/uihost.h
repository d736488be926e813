#pragma once

#include <memory>
#include <string>

namespace Velkor::Scripting {

class LuaFunction;

// What the `ui` binding drives: the in-game stage's UI hub, which queues the screens
// scripts open and keeps the boss meters. The binding has read and checked every
// argument; each screen a script can open is one operation here.
class UIHost {
public:
  virtual ~UIHost() = default;

  // Queues a yes/no question; answer gets true for yes, false for no or cancel, once.
  virtual void yesNoDialog(const std::string& question, std::shared_ptr<LuaFunction> answer) = 0;

  // A new meter under name below those shown, filling up to max; a name in use keeps its meter.
  virtual void pushBossMeter(const std::string& name, int max) = 0;
  // The three below require a meter of that name.
  virtual void setBossMeter(const std::string& name, int value) = 0;
  virtual void reduceBossMeter(const std::string& name, int amount) = 0;
  virtual int bossMeterValue(const std::string& name) const = 0;
  virtual bool hasBossMeter(const std::string& name) const = 0;
  virtual void clearBossMeters() = 0;
};

} // namespace Velkor::Scripting
