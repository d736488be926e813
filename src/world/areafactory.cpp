/*
 * Makes rooms and front-end screens, each call returning a new object that the caller owns. For a
 * room, the level state from the player's profile selects the data that a binary loader turns into
 * a layout, and the PlayableArea is built on that. The other screens need only the shared context
 * and their own settings.
 */
#include "world/areafactory.h"

#include "core/gamecontext.h"
#include "frontend/creditsarea.h"
#include "frontend/logodisplay.h"
#include "frontend/profilescreen.h"
#include "frontend/startscreenarea.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "world/binaryloader.h"
#include "world/playablearea.h"

namespace Velkor {

std::unique_ptr<PlayableArea> AreaFactory::create(const std::string& level, const std::string& arrivalPortalId,
                                                  Camera* camera, Player* player, UI::MessagePump* pump,
                                                  MiniMapScreen* miniMap, bool startMusic) const {
  // A loader for each call limits its animation cache to this room. The surfaces carry their own
  // copies, so the loader can go when the call ends.
  BinaryLoader loader(context_->composer, &context_->resources);
  Profile* profile = player != nullptr ? player->getProfile() : nullptr;
  // Without a player or a profile the level is read in state 0.
  const int state = profile != nullptr ? profile->getLevelState(level) : 0;
  // The room takes the layout's surfaces over, also when it fails to build.
  return std::make_unique<PlayableArea>(loader.load(level, state), context_, camera, player, pump, level,
                                        arrivalPortalId, miniMap, startMusic);
}

std::unique_ptr<Area> AreaFactory::createIntro() const { return std::make_unique<LogoDisplay>(context_); }

std::unique_ptr<Area> AreaFactory::createStartMenu(bool showIntroText) const {
  return std::make_unique<StartScreen::StartScreenArea>(context_, showIntroText);
}

std::unique_ptr<Area> AreaFactory::createProfileMenu() const {
  return std::make_unique<ProfileScreen::ProfileArea>(context_);
}

std::unique_ptr<Area> AreaFactory::createCredits(bool ending, const CreditsStats& stats) const {
  return std::make_unique<CreditsArea>(context_, ending, stats);
}

EventAggregator* AreaFactory::getEventAggregator() const { return context_->events; }

} // namespace Velkor
