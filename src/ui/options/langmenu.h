#pragma once

#include "core/config.h"
#include "ui/element.h"
#include "ui/labellistitem.h"
#include "ui/listelement.h"
#include "ui/options/optionspage.h"

#include <memory>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

// The language page: the installed language packs by their own names, the current one
// in red. Choosing one switches the language, saves it and announces the change.
class LangMenu : public DisposableElement {
public:
  LangMenu(GameContext* context, bool inGame);
  ~LangMenu() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  // The rows keep their own names; only the title changes.
  void updateTexts() override;
  bool isBlocking() const override;
  // Set by a cancel and never cleared: the menu asks only right after one.
  bool isDisposed() const override;

  // The page keeps its selection between visits; these do nothing.
  void resetUI() {}
  void keyPressed(KeyInput) {}
  void buttonPressed(JoystickInput) {}
  void updateTitle();

private:
  void choose(size_t row);

  Config::Store store_;
  std::unique_ptr<Config::Settings> settings_;
  GameContext* context_;
  std::vector<std::string> codes_;
  PageFrame frame_;
  bool disposed_ = false;
  PageTitle title_;
  ListElement list_{0.0f, 0.75f};
  std::vector<std::unique_ptr<LabelListItem>> rows_;
};

} // namespace UI
} // namespace Velkor
