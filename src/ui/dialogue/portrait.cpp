/*
 * Stacks pictures from the resource pack into one portrait and draws them in the order given. For
 * the player, the profile's levels are first held to the pictured range and turned into layer
 * names, which the general portrait then loads.
 */
#include "ui/dialogue/portrait.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

#include <algorithm>

namespace Velkor::UI {

namespace {

constexpr float LAYER_STEP = 0.01f;
const std::string& TAIL = Keys::Dialogue::PORTRAIT_TAIL;
const std::string& FIGURE = Keys::Dialogue::PORTRAIT_PLAYER;

// An edited or damaged save may hold any level; the nearest picture stands in.
int Pictured(int level, int highest, const char* what) {
  // With a highest level of 2, a 5 becomes 2 and a -1 becomes 0, both with a warning; 1 passes
  // silently.
  const int shown = std::clamp(level, 0, highest);
  if (shown != level)
    Log::Write(Log::warn, std::string("The profile's ") + what + " level " + std::to_string(level) +
                              " has no portrait; showing level " + std::to_string(shown));
  return shown;
}

} // namespace

Portrait::Portrait(GameContext* context, std::vector<std::string> layers, float x, float y, float z)
    : context_(context) {
  layers_.reserve(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    layers_.push_back(MakeGuiSurface(context, layers[i]));
    // With z at 0.5, two layers lie at 0.5 and 0.51.
    layers_.back()->translateGrid(x, y, z + LAYER_STEP * static_cast<float>(i));
  }
}

// Defaulted here because moving and destroying the layers needs Surface as a complete type, which
// the header only declares.
Portrait::Portrait(Portrait&& other) noexcept = default;
Portrait& Portrait::operator=(Portrait&& other) noexcept = default;
Portrait::~Portrait() = default;

void Portrait::render() const {
  for (const std::unique_ptr<Surface>& layer : layers_) context_->renderer->draw(layer.get(), 0.0);
}

std::vector<std::string> PlayerPortrait::Layers(int sword, int armor) {
  return {TAIL + std::to_string(Pictured(sword, 2, "sword")), FIGURE + std::to_string(Pictured(armor, 3, "armour"))};
}

// The profile is read here and not kept; it must not be null.
PlayerPortrait::PlayerPortrait(GameContext* context, const Profile* profile, float x, float y, float z)
    : portrait_(context, Layers(profile->sword(), profile->armor()), x, y, z) {}

} // namespace Velkor::UI
