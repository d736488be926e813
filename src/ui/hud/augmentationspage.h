#pragma once

#include "render/text.h"
#include "ui/element.h"
#include "ui/hud/framedpage.h"
#include "ui/listelement.h"

#include <memory>
#include <string>

namespace Velkor {

class Profile;
class Surface;
struct GameContext;

namespace UI {

// A line of the augmentations page: an icon and a text beside it, placed by a list.
class AugmentationLine : public ListItemElement {
public:
  ~AugmentationLine() override;

  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  Vector2 gridPosition() const override { return {x_, y_}; }
  void setGridPosition(float x, float y) override;
  float gridHeight() override { return 1.0f; }
  void setSelected(bool) override {}

  // Keeps the text and writes it at the line's place.
  void setTitle(const std::string& title);
  // Writes the kept text again.
  void refresh();

  const std::string& key() const { return key_; }
  const Text& text() const { return text_; }
  const Surface* icon() const { return icon_.get(); }

protected:
  AugmentationLine(GameContext* context, Profile* profile, std::string key, float depth, const std::string& icon);
  // Places the icon and draws the text, then the icon.
  void draw(double dt);

  GameContext* context_;
  Profile* profile_;
  std::string key_;
  std::string titleText_;
  float depth_;
  std::unique_ptr<Surface> icon_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  Text text_;
};

// A line with a bullet whose text carries a live profile number.
class StackedAugmentation : public AugmentationLine {
public:
  StackedAugmentation(GameContext* context, Profile* profile, std::string key, float depth);
  void update(double dt) override;
};

// A line with a check box that follows a profile flag.
class BinaryAugmentation : public AugmentationLine {
public:
  BinaryAugmentation(GameContext* context, Profile* profile, std::string key, float depth);
  void update(double dt) override;
};

// The in-game menu's augmentations page: the armour level's icon, four lines that state
// a profile number each and two with a check box. It takes no input; everything on it is
// read from the profile when it is drawn, and only its frame follows a slide.
class AugmentationElement : public FramedPage {
public:
  // The profile must outlive the page.
  AugmentationElement(GameContext* context, Profile* profile);
  ~AugmentationElement() override;

  void update(double dt) override;
  void updateTexts() override;

  void updateHeaders();

  const Surface* armorIcon() const { return armorIcon_.get(); }
  const StackedAugmentation& stacked(int i) const;
  const BinaryAugmentation& binary(int i) const;

private:
  GameContext* context_;
  Profile* profile_;
  std::unique_ptr<Surface> armorIcon_;
  Text armorHeading_;
  Text stackedHeading_;
  Text binaryHeading_;
  StackedAugmentation extraHearts_;
  StackedAugmentation reduceDamage_;
  StackedAugmentation resistFreeze_;
  StackedAugmentation reduceCooldown_;
  BinaryAugmentation lootMagnet_;
  BinaryAugmentation knockbackTime_;
  ListElement stackedList_;
  ListElement binaryList_;
};

// The name the menu host knows the page by.
using AugmentationsPage = AugmentationElement;

} // namespace UI
} // namespace Velkor
