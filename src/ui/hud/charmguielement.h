#pragma once

#include "profile/profiledata.h"
#include "render/color.h"
#include "render/text.h"
#include "ui/dropmenuselector.h"
#include "ui/element.h"
#include "ui/hud/charmplayer.h"
#include "ui/selectionmatrix.h"
#include "ui/winbgelement.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

// One charm of the shrine's grid: the kind's icon (the blank one while locked), the frame
// while it is the equipped one, and, under the cursor, its name and description at the
// top of the window. Ok equips or unequips it straight into the profile.
class CharmElement : public MatrixElement {
public:

  // Asks the player for the charm's texts at once, locked or not: the player script must
  // describe it (std::out_of_range otherwise).
  CharmElement(GameContext* context, CharmPlayer* player, CharmType type, int index, float x, float y,
               const std::string& icon, const Color& color);
  ~CharmElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  bool hasFocus() const override { return false; }
  Vector2 gridPosition() override { return {x_, y_}; }

  bool unlocked() const { return unlocked_; }
  const Text& title() const { return title_; }
  const Text& description() const { return description_; }

private:
  bool equipped() const;

  GameContext* context_;
  CharmPlayer* player_;
  CharmType type_;
  int index_;
  float x_, y_;
  Text title_;
  Text description_;
  std::unique_ptr<Surface> icon_;
  std::unique_ptr<Surface> equippedFrame_;
  bool unlocked_;
};

// The three-by-three grid: a row per kind (magic, movement, combat from the top), the
// charm indices 0 to 2 as columns.
class CharmMatrix : private Element {
public:

  CharmMatrix(GameContext* context, CharmPlayer* player);
  ~CharmMatrix() override;
  CharmMatrix(const CharmMatrix&) = delete;
  CharmMatrix& operator=(const CharmMatrix&) = delete;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  SelectionMatrix& selection() { return selection_; }
  const SelectionMatrix& selection() const { return selection_; }

private:
  GameContext* context_;
  CharmPlayer* player_;
  DropMenuSelector selector_;
  SelectionMatrix selection_;
  std::vector<std::unique_ptr<CharmElement>> movementCharms_;
  std::vector<std::unique_ptr<CharmElement>> magicCharms_;
  std::vector<std::unique_ptr<CharmElement>> combatCharms_;
};

// The icon of one kind's equipped charm in the side window, the blank one when none is.
class EquippedCharmView : public RawElement {
public:
  EquippedCharmView(GameContext* context, CharmPlayer* player, CharmType type, const std::string& icon, float x,
                    float y);
  ~EquippedCharmView() override;

  void update(double dt) override;

  const Surface* icon() const { return icon_.get(); }

private:
  void rebuild(int index);

  GameContext* context_;
  CharmPlayer* player_;
  CharmType type_;
  int shownIndex_ = -1;
  std::string iconKey_;
  float x_, y_;
  std::unique_ptr<Surface> icon_;
};

// The narrow window left of the grid: for each kind the equipped charm's icon and title.
class EquippedCharmsWindow : public RawElement {
public:
  EquippedCharmsWindow(GameContext* context, CharmPlayer* player);
  ~EquippedCharmsWindow() override;

  void update(double dt) override;

  const Text& label(CharmType type) const;

private:
  void writeLabel(CharmType type, Text& label, float y, int* reported);

  GameContext* context_;
  CharmPlayer* player_;
  WinBgElement frame_;
  EquippedCharmView movementView_;
  EquippedCharmView magicView_;
  EquippedCharmView combatView_;
  Text movementText_;
  Text magicText_;
  Text combatText_;
  Text heading_;
  // The equipped index whose missing texts were last logged, per kind.
  int movementReported_ = -1;
  int magicReported_ = -1;
  int combatReported_ = -1;
};

struct CharmGuiElementImpl;

// The charm shrine's window, queued by scripts: cancel closes it; the arrows move the
// cursor over the grid, ok equips or unequips the charm under it. It blocks the game
// while shown and does not follow a language change.
class CharmGuiElement : public DisposableElement {
public:
  // Throws std::out_of_range when the player script lacks one of the charms 0 to 2 of a
  // kind, or the pack lacks a picture; nothing is left behind then.
  CharmGuiElement(GameContext* context, CharmPlayer* player);
  // Keeps the player for as long as the window lives.
  CharmGuiElement(GameContext* context, std::unique_ptr<CharmPlayer> player);
  ~CharmGuiElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override { return true; }
  bool isDisposed() const override;

  const CharmMatrix& matrix() const;
  const EquippedCharmsWindow& equippedWindow() const;

private:
  CharmGuiElement(GameContext* context, std::unique_ptr<CharmPlayer> owned, CharmPlayer* player);

  std::unique_ptr<CharmPlayer> ownedPlayer_;
  std::unique_ptr<CharmGuiElementImpl> impl;
};

} // namespace UI
} // namespace Velkor
