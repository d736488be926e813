#pragma once

#include "resources/dialogscript.h"
#include "ui/element.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

struct DialogImpl;

// A scripted conversation in a framed window: the speaker's portrait, name and line,
// typed out in the speaker's colour with its voice sound, a cursor once the line is
// complete. Ok completes or advances a line, cancel ends the conversation; it blocks the
// game. Lines and names are shown as given. Every piece's actor must be in the table.
class Dialog : public DisposableElement {
public:
  // Plays the opening sound at once, also when queued behind another element.
  // std::out_of_range when the pack lacks a portrait layer or the cursor.
  Dialog(GameContext* context, const std::unordered_map<std::string, IO::ActorDetails>& actors,
         std::vector<IO::DialogPiece> pieces);
  ~Dialog() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  bool isBlocking() const override { return true; }
  bool isDisposed() const override;

private:
  std::unique_ptr<DialogImpl> impl_;
};

} // namespace UI
} // namespace Velkor
