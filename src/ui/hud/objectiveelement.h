#pragma once

#include "profile/questlog.h"
#include "ui/element.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {

class Profile;
struct GameContext;

namespace UI {

struct ObjectiveElementImpl;

// The quest log's detail pane for one quest: its description at the top of the right
// window, then each objective below it with a check box, ticked once it is completed.
class ObjectiveElement : public Element {
public:
  // The description and objective texts are translation keys, translated with args.
  ObjectiveElement(GameContext* context, const std::string& desc, const std::vector<Quests::Objective>& objectives,
                   const std::vector<std::pair<std::string, std::string>>& args, Profile* profile);
  ~ObjectiveElement() override;
  ObjectiveElement(ObjectiveElement&&) noexcept;
  ObjectiveElement& operator=(ObjectiveElement&&) noexcept;

  void update(double dt) override;
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}

  int descriptionLines() const;
  // The grid row the objective's text starts at.
  float objectiveY(size_t objective) const;

private:
  std::unique_ptr<ObjectiveElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
