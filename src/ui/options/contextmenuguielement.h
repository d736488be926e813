#pragma once

#include "core/eventaggregator.h"
#include "core/events.h"
#include "ui/element.h"

#include <memory>
#include <utility>

namespace Velkor {

struct GameContext;

namespace UI {

// Lets a dialog without raw input stand on a stack of elements that take raw input.
template <typename T>
class SourceWrapper : public InputSourceAwareElement {
public:
  template <typename... Args>
  explicit SourceWrapper(Args&&... args) : element_(std::forward<Args>(args)...) {}

  void update(double dt) override { element_.update(dt); }
  void actionKeyPressed(GuiAction action) override { element_.actionKeyPressed(action); }
  void actionKeyReleased(GuiAction action) override { element_.actionKeyReleased(action); }
  bool isBlocking() const override { return element_.isBlocking(); }
  bool isDisposed() const override { return element_.isDisposed(); }
  int type() const override { return element_.type(); }
  void onKeyPressed(KeyInput) override {}
  void onKeyReleased(KeyInput) override {}
  void onKeyRepeated(KeyInput) override {}
  void onButtonPressed(JoystickInput) override {}
  void onButtonReleased(JoystickInput) override {}
  void onButtonRepeated(JoystickInput) override {}

  T& element() { return element_; }

private:
  T element_;
};

struct ContextMenuGUIElementImpl;

// The pause menu: resume, options, back to the title screen and quit to the desktop,
// the last two after a yes/no question. The options menu and the questions open over
// it and take all input while open. It saves nothing itself.
class ContextMenuGUIElement : public InGameGUIElement, public JoystickEvent, public KeyEvent {
public:
  explicit ContextMenuGUIElement(GameContext* context);
  ~ContextMenuGUIElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  // Plays the close sound.
  void show() override;
  // Plays the close sound and, when switched on, asks the stage to close the menu.
  void hide() override;
  // Only reports: a hidden menu still takes updates and input.
  bool isHidden() override;
  void onButtonPressed(JoystickInput button) override;
  void onButtonReleased(JoystickInput button) override;
  void onButtonRepeated(JoystickInput button) override;
  void onKeyPressed(KeyInput key) override;
  void onKeyReleased(KeyInput key) override;
  void onKeyRepeated(KeyInput key) override;

  // True while the options menu or a question is open.
  bool hasFocus() const;
  // Whether closing publishes CloseMenu (off at first).
  void shouldEmitCloseEvent(bool emit);
  // Draws only the window, while a carousel slides the page.
  void updateStatic(double dt);
  void translate(float x, float y);
  void translateOffset(float x, float y);

private:
  std::unique_ptr<ContextMenuGUIElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
