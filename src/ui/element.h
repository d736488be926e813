#pragma once

#include "core/inputtypes.h"
#include "core/joystickevent.h"
#include "core/keyevent.h"
#include "core/vec.h"

#include <string>

// The classes every screen derives from. An element draws itself inside update(dt),
// once per frame; an owner hides an element by not updating it.
namespace Velkor::UI {

class RawElement {
public:
  virtual ~RawElement() = default;
  // Advances the element's timers and animations by dt seconds and draws it.
  virtual void update(double dt) = 0;
};

// An element that takes menu input; repeats arrive as further presses.
class Element : public RawElement {
public:
  virtual void actionKeyPressed(GuiAction action) = 0;
  virtual void actionKeyReleased(GuiAction action) = 0;
  // Re-reads every translated string after a language change.
  virtual void updateTexts() {}
};

// What the message pump queues: it deletes the element once disposed.
class DisposableElement : public Element {
public:
  // Freezes the world and holds back the notifications while shown.
  virtual bool isBlocking() const = 0;
  virtual bool isDisposed() const = 0;
  // 0 an ordinary element, 1 a notification.
  virtual int type() const { return 0; }
};

// A full-screen in-game page opened by a game action.
class InGameGUIElement : public Element {
public:
  // Starts opening.
  virtual void show() = 0;
  // Starts closing.
  virtual void hide() = 0;
  // True once closing has finished; the host then stops updating the page.
  virtual bool isHidden() = 0;
};

// A page of a carousel.
class CarouselItemElement : public Element {
public:
  // Whether the carousel may close now.
  virtual bool canHide() = 0;
  // The page keeps every menu action, page-switching ones included.
  virtual bool hasFocus() const = 0;
  // Draws without advancing (while the page slides).
  virtual void updateStatic(double dt) = 0;
  // Moves everything the page draws by v (a page passes -v to each window it owns).
  virtual void setTransformation(const Vector2& v) = 0;
  // An extra offset that later transformations add.
  virtual void setTransformationOffset(const Vector2& v) = 0;
};

// A row of a list, placed in grid units; the list stacks rows by their height.
class ListItemElement : public Element {
public:
  virtual Vector2 gridPosition() const = 0;
  virtual void setGridPosition(float x, float y) = 0;
  virtual float gridHeight() = 0;
  virtual void setSelected(bool selected) = 0;
};

class KeyedListItemElement : public ListItemElement {
public:
  virtual std::string key() = 0;
};

// A cell of a selection grid. While the selected cell has focus, the grid forwards
// every menu action to it.
class MatrixElement : public Element {
public:
  virtual bool hasFocus() const = 0;
  virtual Vector2 gridPosition() = 0;
  virtual void releaseFocus() {}
  virtual void select() { selected = true; }
  virtual void deselect() { selected = false; }
  virtual bool isSelected() const { return selected; }

  bool selected = false;
};

class IconMatrixElement : public MatrixElement {
public:
  virtual void setTrack(const std::string& track) = 0;
};

// The value part of an option row, of known size in grid units.
class OptionGridElement : public Element {
public:
  virtual float width() const = 0;
  virtual float height() const = 0;
  virtual void position(float x, float y) = 0;
};

// A grid-aligned decoration.
class GridElement : public RawElement {
public:
  virtual void setGridPosition(float x, float y) = 0;
};

class ProgressElement : public GridElement {
public:
  // A progress or scroll fraction from 0 to 1.
  virtual void report(float fraction) = 0;
};

// A queued element that also reads raw keys and buttons (key binding and confirmation screens).
class InputSourceAwareElement : public DisposableElement, public JoystickEvent, public KeyEvent {};

} // namespace Velkor::UI
