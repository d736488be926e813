/*
 * Runs the charm window: a grid with three cells for each kind of charm, and a side window with
 * the charm equipped of each kind. Menu actions go through the window to the grid's selection, and
 * an Ok that reaches an unlocked cell equips or unequips its charm in the profile. The profile is
 * the state they share: cells and side window read the equipped index from it on every update, so
 * neither has to tell the other. Which charms are unlocked is read once, when the cells are built.
 */
#include "ui/hud/charmguielement.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {

// The depths rise from the window frame through the icon, the equipped frame and the selector to
// the text. The steps are tiny, so a changed value must still fall between its neighbours.
constexpr float TEXT_DEPTH = 1.0f;
constexpr float ICON_DEPTH = 0.9999f;
constexpr float EQUIPPED_FRAME_DEPTH = 0.99995f;
constexpr float SELECTOR_DEPTH = 0.99999f;
constexpr float FRAME_DEPTH = 0.999f;
constexpr float SPACING = 1.5f;
// Texts of the main window start at x -3 and are centred within 14 cells; those of the
// side window start at x -11 and are centred within its 6.
constexpr float MAIN_TEXT_X = -3.0f;
constexpr float MAIN_TEXT_WIDTH = 14.0f;
constexpr float SIDE_TEXT_X = -11.0f;
constexpr float SIDE_TEXT_WIDTH = 6.0f;
constexpr float SIDE_ICON_X = -8.5f;
// The grid has this many cells a row however many flags the profile holds; a cell without a flag
// counts as locked.
constexpr int CHARMS_SHOWN = 3;

// Per kind: the grid row, its cell y (the side window's icons share it) and the y of the
// row's caption (and of the side window's label).
struct Row {
  CharmType type;
  int row;
  float cellY;
  float captionY;
  const char* caption;
  const Color* color;
};
// Rows lie 2.5 cells apart and each caption sits 0.9 above its cells, so move cellY and captionY
// together.
const Row MAGIC{CharmType::Magic, 0, 0.85f, 1.75f, "charm.type.magic", &Color::CharmMagic};
const Row MOVEMENT{CharmType::Movement, 1, -1.65f, -0.75f, "charm.type.movement", &Color::CharmMovement};
const Row COMBAT{CharmType::Combat, 2, -4.15f, -3.25f, "charm.type.combat", &Color::CharmCombat};

void PlayOn(GameContext* context, int sound) {
  if (context->audio != nullptr) context->audio->playSoundFx(sound, 1.0f, true);
}

void SetTrack(Surface& surface, const std::string& track) {
  if (surface.animation) surface.animation->setTrack(track, false, true, false);
}

// x is the left edge of the box, not its centre: the main column starts at -3, is 14 wide and
// centres its text on x 4.
void WriteCentred(Text& text, const std::string& value, float x, float y, float width) {
  text.write(value, x, y, TEXT_DEPTH, SPACING);
  text.maxWidth(width);
  text.align(Text::ALIGN_CENTER);
}

bool IsArrow(GuiAction action) {
  return action == GuiAction::Up || action == GuiAction::Down || action == GuiAction::Left ||
         action == GuiAction::Right;
}

} // namespace

// One cell.

CharmElement::CharmElement(GameContext* context, CharmPlayer* player, CharmType type, int index, float x, float y,
                           const std::string& icon, const Color& color)
    : context_(context), player_(player), type_(type), index_(index), x_(x), y_(y),
      title_(context, Keys::Glyph::DEFAULT_FONT), description_(context, Keys::Glyph::SMALL_GUI_FONT) {
  const std::vector<bool> flags = player_->getProfile()->charms(type_);
  // The range is tested before the flag is read, so an index of -1 or one past the profile's list
  // gives a locked cell instead of an invalid read.
  unlocked_ = index_ >= 0 && static_cast<size_t>(index_) < flags.size() && flags[index_];
  const CharmTexts charm = player_->charmMeta(type_, index_);
  const std::string name = unlocked_ ? "~ " + charm.title + " ~" : "~ ??? ~";
  const std::string text = unlocked_ ? charm.description : "~ " + context_->i18n->t("charm.locked-1") + " ~";
  WriteCentred(title_, name, MAIN_TEXT_X, 4.75f, MAIN_TEXT_WIDTH);
  WriteCentred(description_, text, MAIN_TEXT_X, 3.75f, MAIN_TEXT_WIDTH);
  icon_ = MakeGuiSurface(context_, unlocked_ ? icon : Charms::PLACEHOLDER);
  // The same half-cell shift as in DropMenuSelector, so that the icon, the equipped frame and the
  // selector share one corner.
  icon_->translateGrid(x_ - 0.5f, y_ + 0.5f, ICON_DEPTH);
  equippedFrame_ = MakeGuiSurface(context_, Charms::KEY_SELECTED);
  equippedFrame_->translateGrid(x_ - 0.5f, y_ + 0.5f, EQUIPPED_FRAME_DEPTH);
  const Color& look = unlocked_ ? color : Color::LightGrey;
  title_.style().color = look;
  description_.style().color = look;
}

CharmElement::~CharmElement() = default;

// The profile gives -1 when nothing of the kind is equipped. Without the first test a cell with
// index -1 would match that and count as equipped.
bool CharmElement::equipped() const { return index_ != -1 && player_->getProfile()->equippedCharm(type_) == index_; }

void CharmElement::update(double dt) {
  // All cells write their title and description to the same place, so the unselected ones must not
  // draw theirs.
  if (isSelected()) {
    title_.update(dt);
    description_.update(dt);
  }
  SetTrack(*icon_, isSelected() ? "default" : "flat");
  context_->renderer->draw(icon_.get(), dt);
  if (equipped()) context_->renderer->draw(equippedFrame_.get(), dt);
}

void CharmElement::actionKeyPressed(GuiAction action) {
  if (action != GuiAction::Ok) return;
  // A locked charm answers with the refusal sound and leaves the profile untouched.
  if (!unlocked_) {
    PlayOn(context_, Sounds::REFUSED);
    return;
  }
  PlayOn(context_, Sounds::CONFIRM);
  Profile& profile = *player_->getProfile();
  // Ok works as a toggle. The profile reports one equipped index per kind, so equipping another
  // charm of the kind takes the mark from the earlier cell at its next update.
  if (equipped())
    profile.unequipCharm(type_);
  else
    profile.equipCharm(type_, index_);
}

// The grid.

CharmMatrix::CharmMatrix(GameContext* context, CharmPlayer* player)
    : context_(context), player_(player), selector_(context, SELECTOR_DEPTH), selection_(&selector_) {
  // Ties each row's layout to the vector that owns its cells.
  const std::pair<const Row*, std::vector<std::unique_ptr<CharmElement>>*> rows[] = {
      {&MAGIC, &magicCharms_}, {&MOVEMENT, &movementCharms_}, {&COMBAT, &combatCharms_}};
  for (const auto& [row, cells] : rows)
    for (int index = 0; index < CHARMS_SHOWN; ++index) {
      // Cells land at x -1.5, 3.5 and 8.5. The middle one, a cell wide, is centred on x 4 like the
      // texts of the main window.
      cells->push_back(std::make_unique<CharmElement>(context_, player_, row->type, index, 5.0f * index - 1.5f,
                                                      row->cellY, Charms::IconOf(row->type), *row->color));
      // The selection gets a raw pointer while the vector keeps ownership. The cell is allocated
      // on its own, so the pointer stays valid when the vector grows.
      selection_.setElement(index, row->row, cells->back().get(), 1, 1);
    }
}

CharmMatrix::~CharmMatrix() = default;

void CharmMatrix::update(double dt) { selection_.update(dt); }

void CharmMatrix::actionKeyPressed(GuiAction action) {
  // This sound belongs to the matrix's own entry point. CharmGuiElement plays its own and calls
  // the selection directly, so one press is heard once.
  if (IsArrow(action)) PlayOn(context_, Sounds::SELECT);
  selection_.actionKeyPressed(action);
}

void CharmMatrix::actionKeyReleased(GuiAction action) { selection_.actionKeyReleased(action); }

// The side window.

EquippedCharmView::EquippedCharmView(GameContext* context, CharmPlayer* player, CharmType type,
                                     const std::string& icon, float x, float y)
    : context_(context), player_(player), type_(type), iconKey_(icon), x_(x), y_(y) {
  rebuild(player_->getProfile()->equippedCharm(type_));
}

EquippedCharmView::~EquippedCharmView() = default;

// Index -1 shows the placeholder. The index is remembered so that update can tell when the sprite
// is out of date.
void EquippedCharmView::rebuild(int index) {
  icon_ = MakeGuiSurface(context_, index == -1 ? Charms::PLACEHOLDER : iconKey_);
  icon_->translateGrid(x_ - 0.5f, y_ + 0.5f, ICON_DEPTH);
  shownIndex_ = index;
}

void EquippedCharmView::update(double dt) {
  const int index = player_->getProfile()->equippedCharm(type_);
  // Makes a new sprite when the equipped charm has changed, not on every frame.
  if (!icon_ || index != shownIndex_) rebuild(index);
  SetTrack(*icon_, "flat");
  context_->renderer->draw(icon_.get(), dt);
}

EquippedCharmsWindow::EquippedCharmsWindow(GameContext* context, CharmPlayer* player)
    : context_(context), player_(player), frame_(context, -11.0f, 6.0f, FRAME_DEPTH, 6, 13, BORDER),
      movementView_(context, player, CharmType::Movement, Charms::KEY_MOVEMENT, SIDE_ICON_X, MOVEMENT.cellY),
      magicView_(context, player, CharmType::Magic, Charms::KEY_MAGIC, SIDE_ICON_X, MAGIC.cellY),
      combatView_(context, player, CharmType::Combat, Charms::KEY_COMBAT, SIDE_ICON_X, COMBAT.cellY),
      movementText_(context, Keys::Glyph::SMALL_GUI_FONT), magicText_(context, Keys::Glyph::SMALL_GUI_FONT),
      combatText_(context, Keys::Glyph::SMALL_GUI_FONT), heading_(context, Keys::Glyph::DEFAULT_FONT) {
  // Written once, unlike the labels, which update writes anew.
  WriteCentred(heading_, context_->i18n->t("charm.equipped_title-1"), SIDE_TEXT_X, 4.75f, SIDE_TEXT_WIDTH);
}

EquippedCharmsWindow::~EquippedCharmsWindow() = default;

const Text& EquippedCharmsWindow::label(CharmType type) const {
  switch (type) {
    case CharmType::Magic: return magicText_;
    case CharmType::Movement: return movementText_;
    // Any value other than Magic and Movement gets the combat label.
    default: return combatText_;
  }
}

// Shows the equipped charm's title, or the unequipped text for -1. The reported pointer goes
// through to EquippedMeta, and the caller passes a separate one for each kind so their states
// don't mix.
void EquippedCharmsWindow::writeLabel(CharmType type, Text& label, float y, int* reported) {
  const int index = player_->getProfile()->equippedCharm(type);
  const std::string text = index == -1 ? "~ " + context_->i18n->t("charm.unequipped") + " ~"
                                       : Charms::EquippedMeta(*player_, type, index, reported).title;
  WriteCentred(label, text, SIDE_TEXT_X, y, SIDE_TEXT_WIDTH);
}

void EquippedCharmsWindow::update(double dt) {
  frame_.update(dt);
  movementView_.update(dt);
  magicView_.update(dt);
  combatView_.update(dt);
  // Labels are written before they are drawn below, so a charm equipped since the last frame
  // appears at once.
  writeLabel(CharmType::Magic, magicText_, MAGIC.captionY, &magicReported_);
  writeLabel(CharmType::Movement, movementText_, MOVEMENT.captionY, &movementReported_);
  writeLabel(CharmType::Combat, combatText_, COMBAT.captionY, &combatReported_);
  movementText_.update(dt);
  magicText_.update(dt);
  combatText_.update(dt);
  heading_.update(dt);
}

// The window.

struct CharmGuiElementImpl {
  CharmGuiElementImpl(GameContext* context_, CharmPlayer* player_)
      : context(context_), player(player_), equippedWindow(context_, player_),
        frame(context_, -4.0f, 6.0f, FRAME_DEPTH, 16, 13, BORDER), matrix(context_, player_),
        movementCaption(context_, Keys::Glyph::SMALL_GUI_FONT), magicCaption(context_, Keys::Glyph::SMALL_GUI_FONT),
        combatCaption(context_, Keys::Glyph::SMALL_GUI_FONT) {
    // The captions don't depend on the profile, so they are written here once and just drawn
    // afterwards.
    for (const auto& [row, caption] :
         {std::pair{&MAGIC, &magicCaption}, {&MOVEMENT, &movementCaption}, {&COMBAT, &combatCaption}})
      WriteCentred(*caption, context->i18n->t(row->caption), MAIN_TEXT_X, row->captionY, MAIN_TEXT_WIDTH);
  }

  GameContext* context;
  CharmPlayer* player;
  EquippedCharmsWindow equippedWindow;
  WinBgElement frame;
  CharmMatrix matrix;
  Text movementCaption;
  Text magicCaption;
  Text combatCaption;
  bool disposed = false;
};

// This form takes ownership of the player, which then lives as long as the window.
CharmGuiElement::CharmGuiElement(GameContext* context, std::unique_ptr<CharmPlayer> player)
    : CharmGuiElement(context, std::move(player), nullptr) {}

// Here the caller keeps ownership, and the player must outlive the window because the cells and
// views hold its pointer.
CharmGuiElement::CharmGuiElement(GameContext* context, CharmPlayer* player)
    : CharmGuiElement(context, nullptr, player) {}

// Both public constructors end here with one of the two players set. The fallback reads
// ownedPlayer_ and not owned, which is empty after the move, so that member has to be initialised
// before impl.
CharmGuiElement::CharmGuiElement(GameContext* context, std::unique_ptr<CharmPlayer> owned, CharmPlayer* player)
    : ownedPlayer_(std::move(owned)),
      impl(std::make_unique<CharmGuiElementImpl>(context, player != nullptr ? player : ownedPlayer_.get())) {}

CharmGuiElement::~CharmGuiElement() = default;

void CharmGuiElement::update(double dt) {
  impl->frame.update(dt);
  impl->equippedWindow.update(dt);
  // Goes to the selection directly, as the key handlers do, which has the same effect as the
  // matrix's own update.
  impl->matrix.selection().update(dt);
  impl->movementCaption.update(dt);
  impl->magicCaption.update(dt);
  impl->combatCaption.update(dt);
}

void CharmGuiElement::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::Cancel) {
    // Only marks the window as disposed; its owner sees that through isDisposed. Cancel doesn't
    // reach the grid.
    impl->disposed = true;
    return;
  }
  if (IsArrow(action)) PlayOn(impl->context, Sounds::SELECT);
  impl->matrix.selection().actionKeyPressed(action);
}

void CharmGuiElement::actionKeyReleased(GuiAction action) {
  // The press of Cancel was kept from the selection, so its release is kept from it as well.
  if (action != GuiAction::Cancel) impl->matrix.selection().actionKeyReleased(action);
}

bool CharmGuiElement::isDisposed() const { return impl->disposed; }

const CharmMatrix& CharmGuiElement::matrix() const { return impl->matrix; }

const EquippedCharmsWindow& CharmGuiElement::equippedWindow() const { return impl->equippedWindow; }

} // namespace Velkor::UI
