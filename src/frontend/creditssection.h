#pragma once

#include "render/text.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

struct GameContext;
class Surface;

// One page of the credits: advanced and drawn every frame at the brightness alpha
// (0 black, 1 full colour).
class Section {
public:
  virtual void render(double dt, float alpha) = 0;
  virtual ~Section() = default;
};

// A heading in "~ ~" over lines of text, the block centred on the screen.
class TextSection : public Section {
public:
  TextSection(GameContext* context, const std::string& title, const std::vector<std::string>& lines);
  ~TextSection() override;

  void render(double dt, float alpha) override;

  const Text& title() const { return title_; }
  const std::vector<Text>& lines() const { return lines_; }

private:
  std::vector<Text> lines_;
  Text title_;
  std::vector<std::string> strings_;
};

// One picture, its top-left corner at the given grid cell.
class LogoSection : public Section {
public:
  LogoSection(GameContext* context, const std::string& resource, float x, float y);
  ~LogoSection() override;

  void render(double dt, float alpha) override;

  const Surface* logo() const { return logo_.get(); }

private:
  GameContext* context_;
  std::unique_ptr<Surface> logo_;
};

} // namespace Velkor
