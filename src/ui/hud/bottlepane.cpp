/*
 * Rewrites the healing bottle's pane on every update and then draws it, so changes to the bottle,
 * the profile or the language show without any notice. Labels and values are two text blocks laid
 * over the same rows, one at the left and one aligned right. The lore scrolls beneath them and is
 * the one part that receives menu input.
 */
#include "ui/hud/bottlepane.h"

#include "core/gamecontext.h"
#include "resources/playerkeys.h"
#include "profile/profilenumbers.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"
#include "ui/hud/inventoryplayer.h"

#include <string>

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.1f;
constexpr int LORE_LINES = 6;
} // namespace

BottlePane::BottlePane(InventoryPlayer* player, GameContext* context, float x, float y, float width)
    : player_(player), context_(context), bottle_(player->itemOwner()),
      titleText_(context, Keys::Glyph::SMALL_GUI_FONT), pressToHealText_(context, Keys::Glyph::SMALL_GUI_FONT),
      labelsText_(context, ProfileNumbersOf(player->getProfile()), Keys::Glyph::SMALL_GUI_FONT),
      valuesText_(context, ProfileNumbersOf(player->getProfile()), Keys::Glyph::SMALL_GUI_FONT),
      lore_(context, player->getProfile(), LORE_LINES), heart_(MakeGuiSurface(context, Keys::Hud::HUD_ELEMS)),
      x_(x), y_(y), width_(width) {}

BottlePane::~BottlePane() = default;

void BottlePane::actionKeyPressed(GuiAction action) { lore_.actionKeyPressed(action); }
void BottlePane::actionKeyReleased(GuiAction action) { lore_.actionKeyReleased(action); }

void BottlePane::updateComponents(double dt) {
  const I18n& i18n = *context_->i18n;
  const int hearts = bottle_.heartsPerBottle();
  // The heart count is put in as a number here, while the button stays an {input: heal} token
  // inside the sentence for the text to resolve.
  const std::string sentence =
      i18n.t("inventory.press-to-heal", {{"button", "{input: heal}"}, {"hearts", std::to_string(hearts)}});

  titleText_.write(i18n.t(bottle_.bottleType()), x_ + 1.0f, y_ - 1.0f, DEPTH);

  pressToHealText_.write(sentence, x_ + 1.0f, y_ - 4.0f, DEPTH);
  // Leaves a cell free at either side: the text starts at x_ + 1 and a pane 12 cells wide gives it
  // 10.
  pressToHealText_.maxWidth(width_ - 2.0f);
  pressToHealText_.spacing(2.0f);

  labelsText_.spacing(3.0f);
  // The line breaks, the spacing and the starting y must match those of valuesText_, or a value no
  // longer stands beside its label.
  labelsText_.write("\n" + i18n.t("inventory.cooldown") + "\n" + i18n.t("inventory.bottles") + "\n", x_ + 1.0f,
                    y_ - 5.0f, DEPTH);

  valuesText_.spacing(3.0f);
  valuesText_.maxWidth(width_ - 2.0f);
  valuesText_.align(Text::ALIGN_RIGHT);
  valuesText_.write("\n" + i18n.t("inventory.seconds", {{"max", "{%i: hc_max}"}}) + "\n" +
                        i18n.t("inventory.num-filled-bottles",
                               {{"current", "{%i: bottle-count-filled}"}, {"max", "{%i: bottle-count-max}"}}),
                    x_ + 1.0f, y_ - 5.0f, DEPTH);

  lore_.setLore("inventory.lore.bottles");
  // Read after the labels are written, since their height sets where the lore begins: labels 4
  // cells high put it at y_ - 10.
  lore_.update(x_ + 1.0f, y_ - 5.0f - labelsText_.height() - 1.0f, DEPTH, width_ - 2.0f, dt);
}

void BottlePane::update(double dt) {
  updateComponents(dt);
  const int hearts = bottle_.heartsPerBottle();
  for (int i = 0; i < hearts; ++i) {
    // One sprite serves for every heart, moved and drawn in turn; three hearts stand at x_ +
    // 0.825, 1.825 and 2.825.
    heart_->translateGrid(x_ + 0.825f + static_cast<float>(i), y_ - 2.0f, DEPTH);
    context_->renderer->draw(heart_.get(), dt);
  }
  titleText_.update(dt);
  pressToHealText_.update(dt);
  labelsText_.update(dt);
  valuesText_.update(dt);
}

} // namespace Velkor::UI
