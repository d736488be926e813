/*
 * Offers the sizes reported by a VideoOutput as a scrolling list, and stores and applies the one
 * picked. The modes are reduced to distinct sizes and turned into entries in reverse order; an
 * entry hands its mode to choose(), which saves it, has the output refresh the window and moves
 * the red mark. The open flag is only kept here, not tested: update() draws regardless, so the
 * owner has to ask opened() before passing on frames and actions.
 */
#include "ui/options/resolutionlist.h"

#include "core/config.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "render/color.h"
#include "render/inputoverlay.h"
#include "ui/options/optionspage.h"
#include "ui/options/videooutput.h"
#include "ui/scrollablelistelement.h"
#include "ui/verticalscrollbar.h"

#include <algorithm>
#include <vector>

namespace Velkor::UI {

namespace {

constexpr float DEPTH = 1.0f;
constexpr float ROW_HEIGHT = 1.5f;
constexpr int VISIBLE_ROWS = 5;
constexpr float LABEL_SHIFT = 0.25f;

// Each size once, in the platform's order: refresh rates and colour depths make the
// platform list a size several times.
std::vector<VideoMode> DistinctSizes(const std::vector<VideoMode>& modes) {
  std::vector<VideoMode> sizes;
  for (const VideoMode& mode : modes) {
    // Only width and height are compared: 1920 x 1080 at 60 Hz and again at 144 Hz gives one
    // entry, made from whichever mode came first.
    const bool known = std::any_of(sizes.begin(), sizes.end(), [&mode](const VideoMode& size) {
      return size.width == mode.width && size.height == mode.height;
    });
    if (!known) sizes.push_back(mode);
  }
  return sizes;
}

} // namespace

ResolutionItem::ResolutionItem(GameContext* context, const VideoMode& mode)
    : context_(context), selector_(context), label_(context, Keys::Glyph::DEFAULT_FONT), mode_(mode) {
  write();
}

// The one place where colour and position reach the label, so a change of current_, x_ or y_ has
// to be followed by a call.
void ResolutionItem::write() {
  label_.style().color = current_ ? Color::MenuRed : Color::White;
  label_.write(std::to_string(mode_.width) + " X " + std::to_string(mode_.height), x_ - LABEL_SHIFT, y_, DEPTH);
}

void ResolutionItem::update(double dt) {
  label_.update(dt);
  if (!selected_) return;
  selector_.advance(dt);
  const float left = label_.position().first - 0.8f;
  // The bar's width follows the label, half a unit per character and half a unit extra: a length
  // of 11, as in "1920 X 1080", gives 6.
  selector_.render(left, y_ + 0.3f, DEPTH, static_cast<float>(label_.length()) * 0.5f + 0.5f);
}

void ResolutionItem::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::Ok && choose_) choose_(mode_);
}

void ResolutionItem::actionKeyReleased(GuiAction) {}

// x_ already carries the shift made in setGridPosition(), so an entry placed at x 3 reports 2
// here.
Vector2 ResolutionItem::gridPosition() const { return Vector2(x_, y_); }

// The scroll list places entries a cell right of where their labels start.
void ResolutionItem::setGridPosition(float x, float y) {
  x_ = x - 1.0f;
  y_ = y;
  write();
}

float ResolutionItem::gridHeight() { return ROW_HEIGHT; }

void ResolutionItem::setSelected(bool selected) { selected_ = selected; }

void ResolutionItem::onChoose(const std::function<void(const VideoMode&)>& handler) { choose_ = handler; }

void ResolutionItem::setCurrent(bool current) {
  current_ = current;
  write();
}

// The order of the members matters. output is picked from the argument or ownOutput and modes is
// read through it, so these are declared in that sequence. bar and entries stand before list,
// which is given pointers to them, and so outlive it.
struct ResolutionListImpl {
  Config::Store store;
  std::unique_ptr<Config::Settings> settings;
  GameContext* context;
  PageFrame frame;
  bool open = false;
  // Filled only when the caller passes no output; a caller's own output is used but not deleted
  // here.
  std::unique_ptr<VideoOutput> ownOutput;
  VideoOutput* output;
  std::vector<VideoMode> modes;
  std::vector<std::unique_ptr<ResolutionItem>> entries;
  VerticalScrollBar bar;
  ScrollableListElement list;

  ResolutionListImpl(GameContext* context_, bool inGame, VideoOutput* output_)
      : store(UserData::Path()), settings(store.createWritableSettings()), context(context_),
        frame(context_, inGame, -4.0f, 4.0f, 9, 9),
        ownOutput(output_ == nullptr ? RendererOutput(context_->renderer) : nullptr),
        output(output_ == nullptr ? ownOutput.get() : output_), modes(DistinctSizes(output->resolutions())),
        bar(context_, 6), list(-0.25f, 2.75f, VISIBLE_ROWS, &bar, ROW_HEIGHT) {
    bar.setGridPosition(-3.0f, 2.75f);
    const Config::WindowParams stored = settings->windowParams();
    for (auto mode = modes.rbegin(); mode != modes.rend(); ++mode) {
      auto entry = std::make_unique<ResolutionItem>(context, *mode);
      // A stored size that the output does not offer matches no entry, and the list then starts
      // without a red one.
      entry->setCurrent(mode->width == stored.Width && mode->height == stored.Height);
      entry->onChoose([this](const VideoMode& chosen) { choose(chosen); });
      list.add(entry.get());
      entries.push_back(std::move(entry));
    }
  }

  // The entry chosen again is saved and applied again.
  void choose(const VideoMode& chosen) {
    // Clearing all marks spares tracking the former one. The sizes are distinct, so the loop at
    // the end marks just the chosen entry.
    for (auto& entry : entries) entry->setCurrent(false);
    Config::WindowParams params = settings->windowParams();
    params.Width = chosen.width;
    params.Height = chosen.height;
    // Saving comes first because refreshWindow() is handed no size; the stored parameters are what
    // carries the choice.
    settings->saveWindowParams(params);
    output->refreshWindow();
    for (auto& entry : entries)
      if (entry->mode().width == chosen.width && entry->mode().height == chosen.height) entry->setCurrent(true);
  }
};

ResolutionList::ResolutionList(GameContext* context, bool inGame) : ResolutionList(context, inGame, nullptr) {}

ResolutionList::ResolutionList(GameContext* context, bool inGame, VideoOutput* output)
    : impl_(std::make_unique<ResolutionListImpl>(context, inGame, output)) {}

ResolutionList::~ResolutionList() = default;

void ResolutionList::update(double dt) {
  impl_->frame.update(dt);
  impl_->list.update(dt);
}

void ResolutionList::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::Cancel)
    impl_->open = false;
  else
    impl_->list.actionKeyPressed(action);
}

void ResolutionList::actionKeyReleased(GuiAction action) { impl_->list.actionKeyReleased(action); }

void ResolutionList::open() { impl_->open = true; }

void ResolutionList::close() { impl_->open = false; }

bool ResolutionList::opened() const { return impl_->open; }

} // namespace Velkor::UI
