#pragma once

#include "ui/element.h"

#include <functional>
#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct EntryListImpl;

// The vendor's menu: shop, bank and leave (translated), one a line, with the arrow. Ok
// hands the entry's index (0 shop, 1 bank, 2 leave) to the selection handler.
class EntryList : public Element {
public:
  explicit EntryList(GameContext* context);
  ~EntryList() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  // Replaces the handler; none set: ok does nothing.
  void onSelection(std::function<void(unsigned)> handler);

private:
  std::unique_ptr<EntryListImpl> impl_;
};

} // namespace UI
} // namespace Velkor
