#pragma once

#include "frontend/profilescreen.h"
#include "render/text.h"
#include "ui/selector.h"

#include <string>

namespace Velkor::ProfileScreen {

// The masks roll apart over 0.6 s before name entry.
class RollDown : public Machine::Responder {
public:
  RollDown(StateGlobalData* data, GameContext* context);
  void enter() override;
  void advance(double dt) override;
  void render() override;

private:
  double duration_ = 0.6;
  StateGlobalData* data_;
  GameContext* context_;
  double lastStep_ = 0.0;
  double elapsed_ = 0.0;
};

// ... and roll back from wherever they are after it, resting exactly on leaving.
class RollUp : public Machine::Responder {
public:
  RollUp(StateGlobalData* data, GameContext* context);
  void enter() override;
  void leave() override;
  void advance(double dt) override;
  void render() override;

private:
  double duration_ = 0.6;
  StateGlobalData* data_;
  GameContext* context_;
  double lastStep_ = 0.0;
  double elapsed_ = 0.0;
  float topStartY_ = 1.0f;
  float bottomStartY_ = 1.0f;
};

// Typing a name of at most 8 bytes on a grid of 50 characters; start writes the new
// save file, cancel leaves the slot empty. A file that could not be written keeps the
// name here with a note saying so.
class CreateProfile : public Machine::Responder {
public:
  static const char uc[5][10];
  static constexpr size_t MAX_NAME_BYTES = 8;

  CreateProfile(StateGlobalData* data, GameContext* context);
  void enter() override;
  void advance(double dt) override;
  void render() override;
  void actionKeyPressed(GuiAction action) override;

  static std::string stringFrom(const char (*table)[10]);
  std::string typedName() const { return name_.toString(); }
  int column() const { return column_; }
  int row() const { return row_; }
  bool saveFailed() const { return saveFailed_; }

private:
  void addLetterToName();
  void deleteLetterFromName();
  void finish();

  float nameY_ = 3.5f;
  int column_ = 0;
  int row_ = 0;
  StateGlobalData* data_;
  GameContext* context_;
  double lastStep_ = 0.0;
  Text grid_;
  Text title_;
  Text underline_;
  Text name_;
  Text hints_;
  Text notSaved_;
  // Shown from a failed write until the name changes.
  bool saveFailed_ = false;
  UI::Selector selector_;
};

// The selected card raises the sword and closes the curtain; input is ignored until
// the game starts.
class PlayGame : public Machine::Responder {
public:
  PlayGame(StateGlobalData* data, GameContext* context);
  void enter() override;
  void advance(double dt) override;
  void render() override;

private:
  StateGlobalData* data_;
  GameContext* context_;
  double lastStep_ = 0.0;
};

} // namespace Velkor::ProfileScreen
