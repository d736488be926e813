/*
 * Runs the steps around naming and starting a save slot: two masks part, a name is typed on a
 * character grid and saved, the masks close again, and later the chosen card plays its start. The
 * responders share the masks, the cards and the selected index through StateGlobalData. RollDown,
 * CreateProfile and RollUp leave by firing an event, which the table in ProfileArea maps to the
 * next state. advance stores the time step that render hands to the drawing calls, so it comes
 * first in a frame.
 */
#include "frontend/nameentry.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "frontend/frontendmath.h"
#include "frontend/renderableprofile.h"
#include "profile/profileapi.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"

namespace Velkor::ProfileScreen {

namespace {

// Distances from the rest height of 1.0: the top mask travels to 1.32, the bottom one to 0.12.
// RollUp uses the same two, so the way back is as long as the way out.
constexpr float TOP_ROLL = 0.32f;
constexpr float BOTTOM_ROLL = 0.88f;

void Sound(GameContext* context, AudioType::Type type) { context->audio->playSoundFx(type, 1.0f, true); }

// Callers return as soon as elapsed reaches duration, so the fraction eased here stays below 1.
float Eased(double elapsed, double duration) {
  return FrontEnd::SmootherstepF(static_cast<float>(elapsed / duration));
}

void DrawMasks(GameContext* context, StateGlobalData* data, double dt) {
  context->renderer->draw(data->maskTop.get(), dt);
  context->renderer->draw(data->maskBottom.get(), dt);
}

} // namespace

RollDown::RollDown(StateGlobalData* data, GameContext* context) : data_(data), context_(context) {}

// Only the clock is reset. advance counts from height 1.0 and not from where the masks are, so
// they must be at rest on entry; RollUp::leave puts them there.
void RollDown::enter() { elapsed_ = 0.0; }

void RollDown::advance(double dt) {
  lastStep_ = dt;
  elapsed_ += dt;
  // The end is tested before the masks move, so the last step leaves them where the step before
  // put them, slightly short of the full distance.
  if (elapsed_ >= duration_) {
    elapsed_ = duration_;
    fire(Event::RollDownDone);
    return;
  }
  const float t = Eased(elapsed_, duration_);
  data_->maskTop->translate(AXIS_Y, 1.0f + TOP_ROLL * t);
  data_->maskBottom->translate(AXIS_Y, 1.0f - BOTTOM_ROLL * t);
}

void RollDown::render() { DrawMasks(context_, data_, lastStep_); }

RollUp::RollUp(StateGlobalData* data, GameContext* context) : data_(data), context_(context) {}

void RollUp::enter() {
  elapsed_ = 0.0;
  // The start heights are measured because the point where RollDown stops depends on the size of
  // its last steps.
  topStartY_ = data_->maskTop->translation(AXIS_Y);
  bottomStartY_ = data_->maskBottom->translation(AXIS_Y);
}

// advance fires without placing the masks, so the exact rest height is set here. Otherwise the
// next RollDown, which starts from 1.0, would begin with a jump.
void RollUp::leave() {
  data_->maskTop->translate(AXIS_Y, 1.0f);
  data_->maskBottom->translate(AXIS_Y, 1.0f);
}

void RollUp::advance(double dt) {
  lastStep_ = dt;
  elapsed_ += dt;
  if (elapsed_ >= duration_) {
    elapsed_ = duration_;
    fire(Event::RollUpDone);
    return;
  }
  const float t = Eased(elapsed_, duration_);
  data_->maskTop->translate(AXIS_Y, topStartY_ - TOP_ROLL * t);
  data_->maskBottom->translate(AXIS_Y, bottomStartY_ + BOTTOM_ROLL * t);
}

void RollUp::render() { DrawMasks(context_, data_, lastStep_); }

// Both the drawn grid and the typed letter come from this table, indexed by row, then column. The
// fourth row ends in two blanks, so columns 8 and 9 there type a space. The 5 by 10 size is
// repeated in stringFrom and in the wrapping of actionKeyPressed.
const char CreateProfile::uc[5][10] = {
    {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}, {'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T'},
    {'U', 'V', 'W', 'X', 'Y', 'Z', '!', '?', '.', ','}, {'$', '\'', '"', '#', '&', '(', ')', '%', ' ', ' '},
    {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}};

CreateProfile::CreateProfile(StateGlobalData* data, GameContext* context)
    : data_(data), context_(context), grid_(context, Keys::Glyph::DEFAULT_FONT),
      title_(context, Keys::Glyph::DEFAULT_FONT), underline_(context, Keys::Glyph::DEFAULT_FONT),
      name_(context, Keys::Glyph::DEFAULT_FONT), hints_(context, Keys::Glyph::DEFAULT_FONT),
      notSaved_(context, Keys::Glyph::DEFAULT_FONT), selector_(context) {
  const I18n* i18n = context->i18n;
  constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;
  grid_.maxWidth(16.0f);
  grid_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_LEFT);
  grid_.write(stringFrom(uc), 1.0f, 1.5f, 1.0f);
  title_.align(CENTRED);
  title_.write("-- " + i18n->t("profile-menu.enter-name") + " --", 0.0f, 5.5f, 1.0f);
  underline_.align(CENTRED);
  // Eight underscores, one for each byte that MAX_NAME_BYTES allows, just below the line the name
  // is written on.
  underline_.write("________", 0.0f, nameY_ - 0.1f, 1.0f);
  name_.maxWidth(4.0f);
  name_.align(Text::ALIGN_BLOCK_CENTER_X);
  hints_.align(CENTRED);
  hints_.write("{gui: ok} " + i18n->t("profile-menu.choose") + "   {gui: generic_1} " + i18n->t("profile-menu.erase") +
                   "   {gui: cancel} " + i18n->t("profile-menu.cancel") + "   {gui: start} " +
                   i18n->t("profile-menu.done"),
               0.0f, -5.75f, 1.0f);
  notSaved_.align(CENTRED);
  notSaved_.write(i18n->t("profile-menu.not-saved"), 0.0f, -4.25f, 1.0f);
}

// A cell is three characters wide and a row ends in two newlines. The selector's steps in render,
// 1.5 across and 1.0 down, have to match this spacing.
std::string CreateProfile::stringFrom(const char (*table)[10]) {
  std::string text;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 10; ++column) {
      text += table[row][column];
      text += "  ";
    }
    text += "\n\n";
  }
  return text;
}

// The responder is reused for every new name, so the last one is wiped here. row_ and column_ are
// left alone: the selector reopens on the cell it was last on.
void CreateProfile::enter() {
  name_.write("", 0.0f, 0.0f, 1.0f);
  saveFailed_ = false;
}

void CreateProfile::advance(double dt) {
  lastStep_ = dt;
  selector_.advance(dt);
}

void CreateProfile::render() {
  DrawMasks(context_, data_, lastStep_);
  grid_.update(lastStep_);
  underline_.update(lastStep_);
  title_.update(lastStep_);
  name_.update(lastStep_);
  hints_.update(lastStep_);
  if (saveFailed_) notSaved_.update(lastStep_);
  // Column 0 lies at x -7.25 and column 9 at 6.25; row 0 lies at y 1.8 and row 4 at -2.2.
  selector_.render(static_cast<float>(column_) * 1.5f - 7.25f, 1.8f - static_cast<float>(row_), 1.0f);
}

void CreateProfile::actionKeyPressed(GuiAction action) {
  switch (action) {
  case GuiAction::Up:
    // Adding 4 steps back by one without a negative operand, for which % would give a negative
    // result: row 0 goes to 4, row 3 to 2. Left does the same with 9 of 10 columns.
    row_ = (row_ + 4) % 5;
    Sound(context_, Sounds::SELECT);
    break;
  case GuiAction::Down:
    row_ = (row_ + 1) % 5;
    Sound(context_, Sounds::SELECT);
    break;
  case GuiAction::Left:
    column_ = (column_ + 9) % 10;
    Sound(context_, Sounds::SELECT);
    break;
  case GuiAction::Right:
    column_ = (column_ + 1) % 10;
    Sound(context_, Sounds::SELECT);
    break;
  case GuiAction::Ok: addLetterToName(); break;
  case GuiAction::Cancel: fire(Event::NameEntryDone); break;
  case GuiAction::Generic1: deleteLetterFromName(); break;
  case GuiAction::Start: finish(); break;
  default: break;
  }
}

// The slot's file is written before anything tells the player it was: a write that
// failed keeps the player here, the name still typed.
void CreateProfile::finish() {
  const std::string name = typedName();
  if (name.empty()) {
    Sound(context_, Sounds::REFUSED);
    return;
  }
  // Kept outside the try: an index outside 0 to 3 throws to the caller and is not shown as a
  // failed write.
  const ProfileNumber::Profile slot = translateToProfileNumber(data_->selected);
  // Starts false so that a ProfileException and a plain false from the call end in the same
  // refusal below.
  bool written = false;
  try {
    written = ProfileApi::CreateProfile(slot, name);
  } catch (const ProfileException& e) {
    Log::Write(Log::warn, std::string("Cannot create the save slot: ") + e.what());
  }
  if (!written) {
    Log::Write(Log::warn, "Save slot " + std::to_string(static_cast<int>(slot) + 1) + " (" +
                              ProfileApi::ProfileFilename(slot) + ") was not written");
    Sound(context_, Sounds::REFUSED);
    saveFailed_ = true;
    return;
  }
  Sound(context_, Sounds::NAME_ACCEPTED);
  // Cancel fires the same event. Both lead through RollUp to SelectProfile, whose enter reloads
  // the cards and so picks up the new file.
  fire(Event::NameEntryDone);
}

void CreateProfile::addLetterToName() {
  const std::string name = typedName();
  // A seven-byte name still takes a letter, an eight-byte one is refused. Grid characters are one
  // byte each, so bytes and letters agree.
  if (name.size() >= MAX_NAME_BYTES) {
    Sound(context_, Sounds::REFUSED);
    return;
  }
  name_.write(name + uc[row_][column_], 0.0f, nameY_, 1.0f);
  saveFailed_ = false;
  Sound(context_, Sounds::LETTER_TYPED);
}

void CreateProfile::deleteLetterFromName() {
  std::string name = typedName();
  // pop_back on an empty string is undefined, so this test has to come first.
  if (name.empty()) {
    Sound(context_, Sounds::REFUSED);
    return;
  }
  name.pop_back();
  name_.write(name, 0.0f, nameY_, 1.0f);
  saveFailed_ = false;
  Sound(context_, Sounds::LETTER_TYPED);
}

PlayGame::PlayGame(StateGlobalData* data, GameContext* context) : data_(data), context_(context) {}

void PlayGame::enter() {
  data_->cards[data_->selected]->raiseWeapon();
  context_->audio->stopBackgroundMusic();
}

void PlayGame::advance(double dt) { lastStep_ = dt; }

// The card counts its timers down in its own render, so this call is what carries the start
// sequence forward: without it the curtain would not close and the game would not be asked for.
void PlayGame::render() {
  SurfaceRenderer* renderer = context_->renderer;
  renderer->draw(data_->platform.get(), lastStep_);
  renderer->draw(data_->backdrop.get(), lastStep_);
  DrawMasks(context_, data_, lastStep_);
  data_->cards[data_->selected]->render(lastStep_);
}

} // namespace Velkor::ProfileScreen
