#pragma once

#include "ui/element.h"

#include <functional>
#include <memory>
#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

struct YesNoDlgImpl;

// A blocking question with the answers yes and no, "no" preselected. Ok answers the
// selected row, cancel answers no; either disposes of the dialog, and input is ignored
// from then on until resetUI.
class YesNoDlg : public DisposableElement {
public:
  YesNoDlg(GameContext* context, const std::string& question);
  ~YesNoDlg() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override;
  bool isDisposed() const override;
  int type() const override;

  // Receives true for yes, false for no or cancel.
  void onSelect(const std::function<void(bool)>& handler);
  // Asks again: not disposed, "no" selected.
  void resetUI();

private:
  std::unique_ptr<YesNoDlgImpl> impl_;
};

} // namespace UI
} // namespace Velkor
