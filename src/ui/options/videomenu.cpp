/*
 * Edits the window parameters and the frame counter switch, with each change applied as it is
 * made. A row pairs a translated label with an option, and for the stored settings the option's
 * callback saves the new value and then tells the VideoOutput. The resolution row opens a
 * ResolutionList instead, which takes over the frame step and the actions while it is open. Page
 * and list share one VideoOutput, and the page reads the size back from the settings, so the list
 * need not report its choice.
 */
#include "ui/options/videomenu.h"

#include "core/config.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "resources/i18n.h"
#include "ui/interactiveoption.h"
#include "ui/listelement.h"
#include "ui/multioption.h"
#include "ui/options/labeledoption.h"
#include "ui/options/optionspage.h"
#include "ui/options/resolutionlist.h"
#include "ui/options/videooutput.h"
#include "ui/slideroption.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Velkor::UI {

namespace {

constexpr float ROW_WIDTH = 15.5f;
constexpr int LOWEST = 0;
constexpr int HIGHEST = 100;
const std::array<std::string, 5> LABELS = {"main-menu.option.vsync", "main-menu.option.resolution",
                                           "main-menu.option.window-mode", "main-menu.option.show-fps",
                                           "main-menu.option.contrast"};
// The order is tied to IndexOf() and to the index == 0 tests in the change handlers; swapping the
// two keys would invert what the row shows and sets.
const std::array<std::string, 2> ON_OFF = {"main-menu.option.on", "main-menu.option.off"};
const std::array<std::string, 2> WINDOW_MODES = {"main-menu.option.full-screen", "main-menu.option.windowed"};

// Index 0 is the switched-on value.
size_t IndexOf(bool on) { return on ? 0 : 1; }

} // namespace

// Members are constructed in the order declared here, whatever the initialiser list says. output
// has to precede resolutions, which is built with it, and the options precede rows, which take
// pointers to them.
struct VideoMenuImpl {
  bool disposed = false;
  Config::Store store;
  std::unique_ptr<Config::Settings> settings;
  GameContext* context;
  std::unique_ptr<VideoOutput> ownOutput;
  // Either the caller's object or the one held by ownOutput, never null as long as
  // RendererOutput() delivers one.
  VideoOutput* output;
  PageFrame frame;
  PageTitle title;
  ListElement list{-7.0f, 1.0f};
  MultiOption vsync;
  LabeledOption resolution;
  MultiOption windowMode;
  MultiOption counter;
  SliderOption contrast;
  ResolutionList resolutions;
  std::array<InteractiveOption, 5> rows;

  VideoMenuImpl(GameContext* context_, bool inGame, VideoOutput* output_)
      : store(UserData::Path()), settings(store.createWritableSettings()), context(context_),
        ownOutput(output_ == nullptr ? RendererOutput(context_->renderer) : nullptr),
        output(output_ == nullptr ? ownOutput.get() : output_), frame(context_, inGame, -9.0f, 4.25f, 19, 11),
        title(context_, "main-menu.options.video.title", 3.0f),
        vsync(context_, texts(ON_OFF), IndexOf(settings->windowParams().VSync)), resolution(context_),
        windowMode(context_, texts(WINDOW_MODES), IndexOf(settings->windowParams().Fullscreen)),
        counter(context_, texts(ON_OFF), IndexOf(context_->showFps)),
        // A contrast outside the range in a hand-edited file shows at the nearest end.
        contrast(context_, std::clamp(static_cast<int>(settings->windowParams().Contrast), LOWEST, HIGHEST), LOWEST,
                 HIGHEST, 1, 10),
        resolutions(context_, inGame, output),
        rows{InteractiveOption(context_, t(LABELS[0]), &vsync, ROW_WIDTH),
             InteractiveOption(context_, t(LABELS[1]), &resolution, ROW_WIDTH),
             InteractiveOption(context_, t(LABELS[2]), &windowMode, ROW_WIDTH),
             InteractiveOption(context_, t(LABELS[3]), &counter, ROW_WIDTH),
             InteractiveOption(context_, t(LABELS[4]), &contrast, ROW_WIDTH)} {
    for (InteractiveOption& row : rows) list.add(&row);
    vsync.onChange([this](size_t index) {
      // Saved before the refresh, as refreshWindow() is not told what changed.
      save([index](Config::WindowParams& p) { p.VSync = index == 0; });
      output->refreshWindow();
    });
    windowMode.onChange([this](size_t index) {
      save([index](Config::WindowParams& p) { p.Fullscreen = index == 0; });
      output->refreshWindow();
    });
    // A switch of the running game, never stored.
    counter.onChange([this](size_t index) { context->showFps = index == 0; });
    contrast.onChange([this](int value) {
      save([value](Config::WindowParams& p) { p.Contrast = value; });
      // The value is passed along directly, so a contrast step does without the window refresh of
      // the two handlers above.
      output->contrast(value);
    });
    resolution.onSelected([this] { resolutions.open(); });
  }

  std::string t(const std::string& key) const { return context->i18n->t(key); }

  std::vector<std::string> texts(const std::array<std::string, 2>& keys) const { return {t(keys[0]), t(keys[1])}; }

  template <typename Change>
  void save(Change change) {
    // The parameters are read anew for each change and written back whole. A copy kept from an
    // earlier change would undo a size that the resolution list has saved since.
    Config::WindowParams params = settings->windowParams();
    change(params);
    settings->saveWindowParams(params);
  }
};

VideoMenu::VideoMenu(GameContext* context, bool inGame) : VideoMenu(context, inGame, nullptr) {}

VideoMenu::VideoMenu(GameContext* context, bool inGame, VideoOutput* output)
    : impl_(std::make_unique<VideoMenuImpl>(context, inGame, output)) {}

VideoMenu::~VideoMenu() = default;

// The size row follows the stored size, so a size chosen in the list shows next frame.
void VideoMenu::update(double dt) {
  VideoMenuImpl& v = *impl_;
  const Config::WindowParams stored = v.settings->windowParams();
  // Set ahead of the early return, so the row is kept current even while the size list covers it;
  // 1920 and 1080 give "1920 x 1080".
  v.resolution.setLabel(std::to_string(stored.Width) + " x " + std::to_string(stored.Height));
  if (v.resolutions.opened()) {
    v.resolutions.update(dt);
    return;
  }
  v.frame.update(dt);
  v.title.update(dt);
  v.list.update(dt);
}

void VideoMenu::actionKeyPressed(GuiAction action) {
  VideoMenuImpl& v = *impl_;
  // An open size list gets the cancel first and only closes itself. disposed stays false, so the
  // options menu remains on this page until the next cancel.
  if (v.resolutions.opened())
    v.resolutions.actionKeyPressed(action);
  else if (action == GuiAction::Cancel)
    v.disposed = true;
  else
    v.list.actionKeyPressed(action);
}

void VideoMenu::actionKeyReleased(GuiAction action) {
  if (impl_->resolutions.opened())
    impl_->resolutions.actionKeyReleased(action);
  else
    impl_->list.actionKeyReleased(action);
}

void VideoMenu::updateTexts() {
  VideoMenuImpl& v = *impl_;
  v.title.updateText();
  // The resolution and contrast options are left out because their values are numbers; the loop
  // below translates their labels with the others.
  v.vsync.updateText(v.texts(ON_OFF));
  v.windowMode.updateText(v.texts(WINDOW_MODES));
  v.counter.updateText(v.texts(ON_OFF));
  for (size_t i = 0; i < v.rows.size(); ++i) v.rows[i].updateText(v.t(LABELS[i]));
}

bool VideoMenu::isBlocking() const { return true; }

bool VideoMenu::isDisposed() const { return impl_->disposed; }

// Closing the size list as well makes the page come back with its own rows, even if the menu was
// reset while the list was open.
void VideoMenu::resetUI() {
  impl_->disposed = false;
  impl_->resolutions.close();
}

} // namespace Velkor::UI
