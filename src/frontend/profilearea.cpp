#include "frontend/profilescreen.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "resources/frontendkeys.h"
#include "frontend/frontendmath.h"
#include "frontend/nameentry.h"
#include "frontend/renderableprofile.h"
#include "frontend/selectprofile.h"
#include "render/surface.h"

namespace Velkor::ProfileScreen {

namespace {
constexpr float PLATFORM_DEPTH = -0.7f;
} // namespace

StateGlobalData::StateGlobalData() = default;
StateGlobalData::~StateGlobalData() = default;

ProfileNumber::Profile translateToProfileNumber(int index) {
  if (index < 0 || index > 3) throw ProfileException("Tried to load unknown profile");
  return static_cast<ProfileNumber::Profile>(index);
}

ProfileArea::ProfileArea(GameContext* context) {
  data_.platform.reset(FrontEnd::MakeSurface(context, Keys::ProfileMenu::PLATFORM));
  // Behind the backdrop and the masks: the renderer keeps the first of equal depths, and
  // the transparent part of a picture hides what is drawn later behind it.
  data_.platform->translate(-1.0f, 1.0f, PLATFORM_DEPTH);
  data_.maskTop.reset(FrontEnd::MakeSurface(context, Keys::ProfileMenu::MASK_TOP));
  data_.maskTop->translate(-1.0f, 1.0f, -0.4f);
  data_.maskBottom.reset(FrontEnd::MakeSurface(context, Keys::ProfileMenu::MASK_BOTTOM));
  data_.maskBottom->translate(-1.0f, 1.0f, -0.4f);

  // Rows are owned by the machine as soon as it is built; build the responders first so a
  // failing one leaves nothing behind.
  auto select = std::make_unique<SelectProfile>(&data_, context);
  auto rollDown = std::make_unique<RollDown>(&data_, context);
  auto create = std::make_unique<CreateProfile>(&data_, context);
  auto rollUp = std::make_unique<RollUp>(&data_, context);
  auto none = std::make_unique<Machine::DefaultResponder>();
  auto play = std::make_unique<PlayGame>(&data_, context);
  const std::vector<Machine::Row> rows = {
      {select.release(), State::RollDown, Event::CreateChosen, State::SelectProfile},
      {rollDown.release(), State::CreateProfile, Event::RollDownDone, State::RollDown},
      {create.release(), State::RollUp, Event::NameEntryDone, State::CreateProfile},
      {rollUp.release(), State::SelectProfile, Event::RollUpDone, State::RollUp},
      {none.release(), State::PlayGame, Event::PlayChosen, State::SelectProfile},
      {play.release(), State::Done, Event::Finish, State::PlayGame},
  };
  machine_ = std::make_unique<Machine>(rows, State::SelectProfile, State::Done);
  context->audio->playBackgroundMusic(Sounds::SELECT_PROFILE_SCREEN, 1.0f);
}

// The machine's responders point into the shared data: they go first.
ProfileArea::~ProfileArea() { machine_.reset(); }

void ProfileArea::advance(double dt) {
  if (Machine::Responder* r = machine_->current()) r->advance(dt);
}

void ProfileArea::render() {
  if (Machine::Responder* r = machine_->current()) r->render();
}

void ProfileArea::guiActionKeyPressed(GuiAction action) {
  if (Machine::Responder* r = machine_->current()) r->actionKeyPressed(action);
}

void ProfileArea::guiActionKeyReleased(GuiAction action) {
  if (Machine::Responder* r = machine_->current()) r->actionKeyReleased(action);
}

} // namespace Velkor::ProfileScreen
