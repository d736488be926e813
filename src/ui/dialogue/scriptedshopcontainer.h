#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Velkor {

namespace Scripting {
class LuaMember;
}

namespace UI {

struct ScriptedShopContainerImpl;

// One good of the shop: the engine's hold on the item table a script offered, whose
// functions it calls (without arguments) whenever it needs a value. The engine keeps no
// stock or price of its own. A function that fails, returns nothing or returns a value of
// another kind logs an error once (naming the item and the function) and gives a safe
// value: empty text, not available, not sold out, no price.
class ScriptedShopContainer {
public:
  // table: a copy of the script's item table; label names it in the log ("item 2").
  explicit ScriptedShopContainer(std::unique_ptr<Scripting::LuaMember> table, std::string label = "item");
  ~ScriptedShopContainer();
  ScriptedShopContainer(const ScriptedShopContainer&) = delete;
  ScriptedShopContainer& operator=(const ScriptedShopContainer&) = delete;

  std::string title() const;
  std::string description() const;
  // Truncated toward zero; none for a value that is not a number (or is NaN).
  std::optional<int> price() const;
  // False without a "sold_out" function.
  bool soldOut() const;
  bool available() const;
  std::string icon() const;
  std::string iconNotAvailable() const;
  // Tells the script the item was bought; what it returns is ignored.
  void consume();

private:
  std::unique_ptr<ScriptedShopContainerImpl> impl_;
};

} // namespace UI
} // namespace Velkor
