#pragma once

#include "ui/element.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

struct MultiOptionImpl;

// A value that cycles through a list of texts (given translated): left and l1 step back,
// right and r1 forward, both wrapping; ok toggles a list of at most two.
class MultiOption : public OptionGridElement {
public:
  // EngineException for an empty list; the index is limited to the last value.
  MultiOption(GameContext* context, const std::vector<std::string>& values, size_t index);
  ~MultiOption() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  // Half a cell per character.
  float width() const override;
  float height() const override;
  void position(float x, float y) override;

  // New texts after a language change: EngineException for an empty list; the index
  // is limited to the new last value.
  void updateText(const std::vector<std::string>& values);
  // Called with the new index after every change.
  void onChange(const std::function<void(size_t)>& callback);

private:
  std::unique_ptr<MultiOptionImpl> impl_;
};

} // namespace UI
} // namespace Velkor
