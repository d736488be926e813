#pragma once

#include "core/aggregatetimer.h"
#include "render/inputoverlay.h"
#include "render/text.h"
#include "ui/interactiveoption.h"
#include "ui/options/optionspage.h"
#include "ui/scrollablelistelement.h"
#include "ui/verticalscrollbar.h"

#include <functional>
#include <string>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

// The value of a binding row: the glyph of the key or button bound to a game action.
// Ok arms it; from its next update it listens, and the input bindings page binds the
// next raw key or button to its action.
class BindingOption : public OptionGridElement {
public:
  BindingOption(GameContext* context, InputAction action, const std::string& markup, InputRenderMode mode);

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  float width() const override;
  float height() const override;
  void position(float x, float y) override;

  InputAction action() const { return action_; }
  bool listening() const { return listening_; }
  // The binding is done: neither armed nor listening.
  void stopListening();
  void setVisible(bool visible) { visible_ = visible; }
  // Lays the glyph out again at its position.
  void updateComponents();

private:
  bool visible_ = true;
  bool listening_ = false;
  bool requested_ = false;
  Text glyph_;
  InputAction action_;
  std::string markup_;
  float x_ = 0.0f;
  float y_ = 0.0f;
};

// A binding row: green and without brackets while its binding listens.
class InteractiveInputOption : public InteractiveOption {
public:
  InteractiveInputOption(GameContext* context, const std::string& label, BindingOption* binding);

  void update(double dt) override;
  BindingOption* binding() const { return binding_; }

private:
  BindingOption* binding_;
};

// A scrolling list of binding rows whose selection stays put while its row listens.
class LockableScrollList : public ScrollableListElement {
public:
  using ScrollableListElement::ScrollableListElement;

  void actionKeyPressed(GuiAction action) override;
  // The binding of the selected row, or null.
  BindingOption* selectedBinding() const;
};

// A page of binding rows with a scroll bar.
class InputBindingSetter : public Element {
public:
  InputBindingSetter(GameContext* context, const std::string& titleKey);

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  // Lays every glyph out again, e.g. after a new binding.
  virtual void updateComponents();

  LockableScrollList& list() { return list_; }
  BindingOption* selectedBinding() const { return list_.selectedBinding(); }

protected:
  GameContext* context_;
  PageTitle title_;
  VerticalScrollBar bar_;
  LockableScrollList list_;
  // Their addresses go to the list, so the vector is filled once, before any is added.
  std::vector<InteractiveInputOption> rows_;
};

// The 16 game actions of one device with their glyphs. Actions without a key or button
// on the device show in orange-red without a glyph, and a warning blinks under the title.
class BaseInput : public InputBindingSetter {
public:
  // unbound: whether the action has no input on this device.
  BaseInput(GameContext* context, const std::string& titleKey, InputRenderMode mode,
            std::function<bool(InputAction)> unbound, bool inGame);

  void update(double dt) override;
  void updateComponents() override;

private:
  PageFrame frame_;
  std::vector<BindingOption> bindings_;
  Text warning_;
  std::function<bool(InputAction)> unbound_;
  AggregateTimer timers_;
  int blinkTimer_ = 1;
};

class KeyboardInput : public BaseInput {
public:
  KeyboardInput(GameContext* context, bool inGame);
};

class GamepadInput : public BaseInput {
public:
  GamepadInput(GameContext* context, bool inGame);
};

} // namespace UI
} // namespace Velkor
