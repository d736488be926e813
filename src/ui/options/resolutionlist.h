#pragma once

#include "render/renderwindow.h"
#include "render/text.h"
#include "ui/element.h"
#include "ui/selector.h"

#include <functional>
#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class VideoOutput;

// One screen size of the resolution list, in red while it is the stored size.
class ResolutionItem : public ListItemElement {
public:
  ResolutionItem(GameContext* context, const VideoMode& mode);

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  Vector2 gridPosition() const override;
  void setGridPosition(float x, float y) override;
  float gridHeight() override;
  void setSelected(bool selected) override;

  void onChoose(const std::function<void(const VideoMode&)>& handler);
  void setCurrent(bool current);
  bool current() const { return current_; }
  const VideoMode& mode() const { return mode_; }

private:
  void write();

  std::function<void(const VideoMode&)> choose_;
  bool selected_ = false;
  bool current_ = false;
  GameContext* context_;
  Selector selector_;
  Text label_;
  VideoMode mode_;
  float x_ = 0.0f;
  float y_ = 0.0f;
};

struct ResolutionListImpl;

// The monitor's screen sizes, largest first as the platform lists them smallest first.
// Ok stores the chosen size and applies it at once; only cancel closes the list.
class ResolutionList : public Element {
public:
  ResolutionList(GameContext* context, bool inGame);
  // The sizes come from output, which must outlive the list.
  ResolutionList(GameContext* context, bool inGame, VideoOutput* output);
  ~ResolutionList() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  void open();
  void close();
  bool opened() const;

private:
  std::unique_ptr<ResolutionListImpl> impl_;
};

} // namespace UI
} // namespace Velkor
