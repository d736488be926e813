/*
 * Runs the console: line editor, history, command dispatch and drawing. press turns key codes into
 * edits of the input text, and Enter passes the line to dispatch, which finds the command by the
 * first word and appends its answers to the output lines that render shows. Commands can enter
 * dispatch again through Console::send while they run. Each command holds its own player and pump
 * pointers, so a change of either must be handed to all of them. Console itself only forwards to
 * ConsoleImpl.
 */
#include "devtools/console.h"

#include "core/gamecontext.h"
#include "devtools/commands.h"
#include "devtools/consoleplayer.h"
#include "gameplay/player/player.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "core/resource.h"

#include <cctype>
#include <deque>

namespace Velkor {

namespace {

const std::string DEFAULT_FONT = "RESOURCES\\FONT\\DEFAULT";
const std::string SMALL_GUI_FONT = "RESOURCES\\FONT\\SMALL-GUI";
const std::string BACKGROUND = "RESOURCES\\BG\\BG-BLACK";

constexpr std::size_t HISTORY_KEPT = 21;
constexpr std::size_t OUTPUT_SHOWN = 30;
constexpr float LINE_Y = -7.0f, DEPTH = 2.0f;
constexpr float PROMPT_X = -11.25f, INPUT_X = -10.25f;
constexpr float OUTPUT_X = -11.25f, OUTPUT_Y = 6.75f;

// GLFW key codes the editor knows.
enum Key : int {
  KEY_ENTER = 257, KEY_KP_ENTER = 335, KEY_BACKSPACE = 259, KEY_DELETE = 261, KEY_RIGHT = 262, KEY_LEFT = 263,
  KEY_DOWN = 264, KEY_UP = 265, KEY_PAGE_UP = 266, KEY_PAGE_DOWN = 267, KEY_HOME = 268, KEY_END = 269,
  KEY_LEFT_SHIFT = 340, KEY_LEFT_CONTROL = 341, KEY_LEFT_ALT = 342, KEY_RIGHT_SHIFT = 344, KEY_RIGHT_CONTROL = 345,
  KEY_RIGHT_ALT = 346, KEY_L = 76, KEY_MINUS = 45,
};

// Splits at spaces only, and drops the empty pieces between them: "a  b" gives two words. Each
// round moves start past the space it found; the last one sets it to size + 1, which ends the
// loop.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The game's player seen by the console.
class PlayerLink : public ConsolePlayer {
public:
  // The link does not own the player, who must outlive it or be replaced through setPlayer first.
  explicit PlayerLink(Player* player) : player_(player) {}

  Profile* getProfile() const override { return player_->getProfile(); }
  HudInfo getHudInfo() override { return player_->getHudInfo(); }
  void heal(int hitPoints) override { player_->heal(hitPoints); }
  void tryKill(bool ignoreGodMode) override { player_->tryKill(ignoreGodMode); }
  PlayerStats stats() const override { return player_->stats(); }
  Vector2 position() const override { return player_->position(); }
  std::string currentlyIn() const override { return player_->currentlyIn(); }
  void debug_setLevelInfoOverlay(bool on) override { player_->debug_setLevelInfoOverlay(on); }
  void debug_setGodMode(bool on) override { player_->debug_setGodMode(on); }
  void debug_toggleFreeMode() override { player_->debug_toggleFreeMode(); }
  ItemOwner* itemOwner() override { return player_; }
  Player* player() const override { return player_; }

private:
  Player* player_;
};

} // namespace

class ConsoleImpl {
public:
  ConsoleImpl(GameContext* context, Console* console)
      : context_(context), prompt_(context, DEFAULT_FONT), input_(context, DEFAULT_FONT),
        output_(context, SMALL_GUI_FONT) {
    background_.reset(context->composer->create(context->resources.at(BACKGROUND), nullptr));
    background_->alpha(0.5f);
    background_->translate(-1.0f, 1.0f, 1.99999f);
    background_->scale(1.0f, 1.0f);
    caret_.reset(context->composer->createSolidColor(255, 255, 255));
    caret_->scaleGrid(0.1f, 0.5f);
    prompt_.write("$", PROMPT_X, LINE_Y, DEPTH);
    input_.capsLock(false);
    output_.spacing(1.5f);
    // The commands keep the addresses of these two members, so the object must stay where it is
    // for as long as they live.
    RegisterCommands(ConsoleServices{context, console, &commands_, &output_lines_}, commands_);
  }

  // Members are destroyed in reverse order, which would take the output lines and the player link
  // before the commands that point to them. Clearing the map here makes the commands go first.
  ~ConsoleImpl() { commands_.clear(); }

  // Typed lines are remembered; those sent by code or by Ctrl+L are not. A line of spaces enters
  // the history but runs nothing.
  void dispatch(const std::string& line, bool remember) {
    if (line.empty()) return;
    if (remember) {
      while (history_.size() >= HISTORY_KEPT) history_.pop_back();
      // The newest line is at the front, so index 0 is the last one typed.
      history_.push_front(line);
      historyIndex_ = -1;
      cursor_ = 0;
    }
    std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    const auto found = commands_.find(words[0]);
    if (found == commands_.end()) {
      output_lines_.push_back("Unknown command '" + line + "'");
      return;
    }
    // exec finishes before its answers are appended, so the output of lines it sent itself stands
    // above its own.
    for (std::string& answer : found->second->exec(words)) output_lines_.push_back(std::move(answer));
  }

  void press(KeyInput input) {
    const int key = static_cast<int>(input);
    std::string line = input_.toString();
    const int n = static_cast<int>(line.size());
    switch (key) {
    case KEY_ENTER:
    case KEY_KP_ENTER:
      // line is a copy, so the field can be emptied before the command runs.
      writeInput("");
      dispatch(line, true);
      return;
    case KEY_BACKSPACE: {
      // Index of the character left of the cursor: with "load" and cursor -1 it is 2, the "a". At
      // the start of the line it is -1 and nothing is erased.
      const int at = n + cursor_ - 1;
      if (n > 0 && at >= 0) writeInput(line.erase(static_cast<std::size_t>(at), 1));
      return;
    }
    case KEY_DELETE:
      if (n > 0 && cursor_ < 0) {
        writeInput(line.erase(static_cast<std::size_t>(n + cursor_), 1));
        // The text right of the cursor has become one shorter. With 4 characters and cursor -2,
        // index 2 is erased, and -1 of the remaining 3 is index 2 again.
        ++cursor_;
      }
      return;
    case KEY_RIGHT: cursor_ = std::min(cursor_ + 1, 0); return;
    case KEY_LEFT:
      cursor_ = n == 0 ? 0 : std::max(cursor_ - 1, -n);
      return;
    case KEY_UP:
      cursor_ = 0;
      // Steps to an older line. Past the oldest, the index falls back to the last entry, or to -1
      // when the history is empty, and the input stays as it is.
      ++historyIndex_;
      if (historyIndex_ < static_cast<int>(history_.size())) writeInput(history_[historyIndex_]);
      else historyIndex_ = static_cast<int>(history_.size()) - 1;
      return;
    case KEY_DOWN:
      cursor_ = 0;
      // Steps to a newer line. Going below the newest empties the input and returns to -1.
      --historyIndex_;
      if (historyIndex_ >= 0 && historyIndex_ < static_cast<int>(history_.size())) {
        writeInput(history_[historyIndex_]);
      } else {
        writeInput("");
        historyIndex_ = -1;
      }
      return;
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN: return;
    case KEY_HOME:
      if (n > 0) cursor_ = -n;
      return;
    case KEY_END: cursor_ = 0; return;
    case KEY_LEFT_SHIFT:
    case KEY_RIGHT_SHIFT: shift_ = true; return;
    case KEY_LEFT_CONTROL:
    case KEY_RIGHT_CONTROL: control_ = true; return;
    case KEY_LEFT_ALT:
    case KEY_RIGHT_ALT: alt_ = true; return;
    default: break;
    }
    // While Control is held, no key reaches the text.
    if (control_) {
      if (key == KEY_L) dispatch("clear", false);
      return;
    }
    // Keys are not filtered: one without a character inserts its code's low byte.
    // std::tolower takes an unsigned char's value: a key code's low byte may be 128 or more.
    const auto c = static_cast<unsigned char>(key & 0xff);
    // GLFW's letter codes are the capital ASCII letters, so 65 becomes "a", or stays "A" with
    // Shift. Minus is the only key for which Shift gives another symbol; Shift and 1 still type
    // "1".
    char typed = static_cast<char>(std::tolower(c));
    if (shift_) typed = key == KEY_MINUS ? '_' : static_cast<char>(c);
    line.insert(static_cast<std::size_t>(n + cursor_), 1, typed);
    writeInput(line);
  }

  void release(KeyInput input) {
    const int key = static_cast<int>(input);
    if (key == KEY_LEFT_SHIFT || key == KEY_RIGHT_SHIFT) shift_ = false;
    else if (key == KEY_LEFT_CONTROL || key == KEY_RIGHT_CONTROL) control_ = false;
    else if (key == KEY_LEFT_ALT || key == KEY_RIGHT_ALT) alt_ = false;
  }

  // Output is cut to its limit only here, so a closed console goes on collecting lines until it is
  // opened and drawn.
  void render() {
    if (!opened_) return;
    context_->renderer->draw(background_.get(), 0.0);
    context_->renderer->draw(caret_.get(), 0.0);
    const float length = static_cast<float>(input_.toString().size());
    // A character counts as half a grid unit: 4 characters with cursor -1 give 2 - 10.2 - 0.5 =
    // -8.7.
    caret_->translateGrid(0.5f * length - 10.2f + 0.5f * static_cast<float>(cursor_), LINE_Y, DEPTH);
    prompt_.update(0.0);
    input_.update(0.0);
    while (output_lines_.size() > OUTPUT_SHOWN) output_lines_.pop_front();
    std::string joined;
    for (const std::string& line : output_lines_) joined += line + "\n";
    output_.write(joined, OUTPUT_X, OUTPUT_Y, DEPTH);
    output_.update(0.0);
  }

  // Hands a link to the commands without taking ownership; the stored link and game player stay
  // unchanged.
  void setPlayerLink(ConsolePlayer* player) {
    for (auto& [name, command] : commands_) command->setPlayer(player);
  }

  // The order matters: the commands receive the new link before the old one is destroyed, so none
  // is left with a dangling pointer. A null player gives them a null link.
  void setPlayer(Player* player) {
    std::unique_ptr<PlayerLink> link = player != nullptr ? std::make_unique<PlayerLink>(player) : nullptr;
    setPlayerLink(link.get());
    link_ = std::move(link);
    player_ = player;
  }

  void setMessagePump(UI::MessagePump* pump) {
    for (auto& [name, command] : commands_) command->setMessagePump(pump);
    pump_ = pump;
  }

  GameContext* context_;
  bool opened_ = false;
  std::unique_ptr<Surface> background_;
  std::unique_ptr<Surface> caret_;
  Text prompt_;
  Text input_;
  Text output_;
  bool shift_ = false;
  bool alt_ = false;
  bool control_ = false;
  CommandMap commands_;
  std::deque<std::string> output_lines_;
  std::deque<std::string> history_;
  // -1 means that no remembered line is being shown.
  int historyIndex_ = -1;
  // Counted from the end of the line: 0 is behind the last character and -n before the first of n.
  // Inserting or erasing to its left therefore needs no adjustment.
  int cursor_ = 0;
  std::unique_ptr<PlayerLink> link_;
  Player* player_ = nullptr;
  UI::MessagePump* pump_ = nullptr;

private:
  void writeInput(const std::string& line) { input_.write(line, INPUT_X, LINE_Y, DEPTH); }
};

// impl_ is not set until ConsoleImpl is complete, so a command's constructor may store this
// console but must not call it.
Console::Console(GameContext* context) : impl_(std::make_unique<ConsoleImpl>(context, this)) {}
// Defined here because destroying impl_ needs the complete ConsoleImpl type.
Console::~Console() = default;

void Console::toggle() { impl_->opened_ = !impl_->opened_; }
bool Console::opened() const { return impl_->opened_; }
void Console::render() { impl_->render(); }
void Console::press(KeyInput key) { impl_->press(key); }
void Console::release(KeyInput key) { impl_->release(key); }
void Console::send(const std::string& line) { impl_->dispatch(line, false); }
void Console::setPlayer(Player* player) { impl_->setPlayer(player); }
void Console::setMessagePump(UI::MessagePump* pump) { impl_->setMessagePump(pump); }
void Console::setPlayerLink(ConsolePlayer* player) { impl_->setPlayerLink(player); }
Player* Console::player() const { return impl_->player_; }
UI::MessagePump* Console::messagePump() const { return impl_->pump_; }
std::string Console::inputLine() const { return impl_->input_.toString(); }
int Console::cursor() const { return impl_->cursor_; }
int Console::historyIndex() const { return impl_->historyIndex_; }
const std::deque<std::string>& Console::history() const { return impl_->history_; }
const std::deque<std::string>& Console::output() const { return impl_->output_lines_; }

} // namespace Velkor
