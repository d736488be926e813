#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class Profile;
class Surface;
struct GameContext;

namespace UI {

// A speaker's picture: layers from the resource pack stacked at one place, each later one
// 0.01 deeper. Drawn by its screen, never advanced: animated layers keep their frame.
class Portrait {
public:
  // std::out_of_range when the pack lacks a layer. No layers draw nothing.
  Portrait(GameContext* context, std::vector<std::string> layers, float x, float y, float z);
  Portrait(Portrait&& other) noexcept;
  Portrait& operator=(Portrait&& other) noexcept;
  ~Portrait();

  void render() const;

private:
  GameContext* context_;
  std::vector<std::unique_ptr<Surface>> layers_;
};

// The player's portrait: a tail by sword level and a figure by armour level, read from
// the profile once.
class PlayerPortrait {
public:
  PlayerPortrait(GameContext* context, const Profile* profile, float x, float y, float z);

  void render() const { portrait_.render(); }

  // The two layer names for these levels, levels outside the pictures made (sword 0 to
  // 2, armour 0 to 3) taken to the nearest with a warning.
  static std::vector<std::string> Layers(int sword, int armor);

private:
  Portrait portrait_;
};

} // namespace UI
} // namespace Velkor
