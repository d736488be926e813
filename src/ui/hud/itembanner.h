#pragma once

#include "ui/element.h"

#include <memory>
#include <string>

namespace Velkor {

class Profile;
struct GameContext;

namespace UI {

struct ItemBannerImpl;

// The framed window announcing something the player obtained: a title, the item's
// picture and a description, then after a second a line of button hints. It blocks the
// game; once the hints show, ok or cancel closes it. Texts are shown as given.
class ItemBanner : public DisposableElement {
public:
  // resource names the picture (std::out_of_range when the pack lacks it); an empty track
  // shows "static" when the picture has it, else "default". The description's live
  // numbers come from the profile, which may be null.
  ItemBanner(GameContext* context, const std::string& title, const std::string& description,
             const std::string& resource, const std::string& track, Profile* profile);
  ~ItemBanner() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  bool isBlocking() const override { return true; }
  bool isDisposed() const override;

private:
  std::unique_ptr<ItemBannerImpl> impl_;
};

} // namespace UI
} // namespace Velkor
