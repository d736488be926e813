#pragma once

#include "ui/element.h"

#include <functional>
#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct TopMenuImpl;

// The options menu's first page: one row per settings page.
class TopMenu : public DisposableElement {
public:
  // The rows from top to bottom.
  enum Choice : int { Video = 0, Audio = 1, Input = 2, Language = 3 };

  TopMenu(GameContext* context, bool inGame);
  ~TopMenu() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  bool isBlocking() const override;
  // The menu leaves this page only through its owner.
  bool isDisposed() const override;

  // Called with the row's choice on ok.
  void onSelect(const std::function<void(Choice)>& callback);
  // Back to the video row.
  void resetUI();

private:
  std::unique_ptr<TopMenuImpl> impl_;
};

} // namespace UI
} // namespace Velkor
