/*
 * Connects three volume sliders and a reset row to the audio player and the saved settings. While
 * a slider moves, its value goes straight to the player; when the movement stops, the value is
 * written to the settings. Key presses pass through the list to the selected row, except cancel,
 * which marks the page as disposed. The page stays usable after that, and resetUI() clears the
 * mark so that it can be shown again.
 */
#include "ui/options/audiomenu.h"

#include "core/config.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "resources/i18n.h"
#include "ui/interactiveoption.h"
#include "ui/listelement.h"
#include "ui/options/optionspage.h"
#include "ui/slideroption.h"
#include "ui/staticoption.h"

#include <algorithm>
#include <array>

namespace Velkor::UI {

namespace {

constexpr float ROW_WIDTH = 15.5f;
constexpr int LOWEST = 0;
constexpr int HIGHEST = 100;
const std::array<std::string, 4> LABELS = {"main-menu.option.master-volume", "main-menu.option.music-volume",
                                           "main-menu.option.fx-volume", "main-menu.option.reset-default"};

// A volume outside the range in a hand-edited file shows at the nearest end.
int Percent(int32_t value) { return std::clamp(static_cast<int>(value), LOWEST, HIGHEST); }

} // namespace

struct AudioMenuImpl {
  bool disposed = false;
  // The order of the members matters from here on: the settings come from the store, the sliders
  // start from the settings, and the rows need the context for their labels and the addresses of
  // the sliders.
  Config::Store store;
  std::unique_ptr<Config::Settings> settings;
  GameContext* context;
  PageFrame frame;
  PageTitle title;
  ListElement list{-7.0f, 1.0f};
  SliderOption master;
  SliderOption music;
  SliderOption effects;
  StaticOption reset;
  std::array<InteractiveOption, 4> rows;

  // The saved volumes are read once, when the options menu is built.
  AudioMenuImpl(GameContext* context_, bool inGame_)
      : store(UserData::Path()), settings(store.createWritableSettings()), context(context_),
        frame(context_, inGame_, -9.0f, 4.0f, 19, 9), title(context_, "main-menu.options.audio.title", 3.0f),
        master(context_, Percent(settings->audioParams().MasterVolume), LOWEST, HIGHEST, 1, 10),
        music(context_, Percent(settings->audioParams().MusicVolume), LOWEST, HIGHEST, 1, 10),
        effects(context_, Percent(settings->audioParams().FxVolume), LOWEST, HIGHEST, 1, 10),
        rows{InteractiveOption(context_, t(LABELS[0]), &master, ROW_WIDTH),
             InteractiveOption(context_, t(LABELS[1]), &music, ROW_WIDTH),
             InteractiveOption(context_, t(LABELS[2]), &effects, ROW_WIDTH),
             InteractiveOption(context_, t(LABELS[3]), &reset, ROW_WIDTH)} {
    for (InteractiveOption& row : rows) list.add(&row);
    master.onChange([this](int v) { context->audio->volume(AudioVolume::MASTER, v); });
    music.onChange([this](int v) { context->audio->volume(AudioVolume::MUSIC, v); });
    // The new volume is set before the sound plays, so the step is heard at the level just chosen.
    effects.onChange([this](int v) {
      context->audio->volume(AudioVolume::EFFECTS, v);
      context->audio->playSoundFx(Sounds::SLIDER_STEP, 1.0f, false);
    });
    // Saving waits for the end of the change, so running through many values does not write the
    // settings at each step.
    master.onStopChange([this](int v) { save(&Config::AudioParams::MasterVolume, v); });
    music.onStopChange([this](int v) { save(&Config::AudioParams::MusicVolume, v); });
    effects.onStopChange([this](int v) { save(&Config::AudioParams::FxVolume, v); });
    reset.onSelected([this] { resetToDefaults(); });
  }

  std::string t(const std::string& key) const { return context->i18n->t(key); }

  // The other two volumes keep their saved values.
  void save(int32_t Config::AudioParams::*field, int value) {
    // The whole set is saved at once, so a copy of the current one is taken and a single field
    // replaced. The member pointer lets the three sliders share this method.
    Config::AudioParams params = settings->audioParams();
    params.*field = value;
    settings->saveAudioParams(params);
  }

  void resetToDefaults() {
    // The sliders are moved to the defaults one by one, but the settings are written once with all
    // three values, whatever the sliders report on the way.
    const Config::AudioParams defaults = Config::GenerateDefaultSettings().audioParams;
    master.change(defaults.MasterVolume);
    music.change(defaults.MusicVolume);
    effects.change(defaults.FxVolume);
    settings->saveAudioParams(defaults);
  }
};

AudioMenu::AudioMenu(GameContext* context, bool inGame) : impl_(std::make_unique<AudioMenuImpl>(context, inGame)) {}

AudioMenu::~AudioMenu() = default;

void AudioMenu::update(double dt) {
  impl_->frame.update(dt);
  impl_->title.update(dt);
  impl_->list.update(dt);
}

void AudioMenu::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::Cancel)
    impl_->disposed = true;
  else
    impl_->list.actionKeyPressed(action);
}

void AudioMenu::actionKeyReleased(GuiAction action) { impl_->list.actionKeyReleased(action); }

void AudioMenu::updateTexts() {
  impl_->title.updateText();
  // Row i takes label i, so LABELS and the rows must keep the same order.
  for (size_t i = 0; i < impl_->rows.size(); ++i) impl_->rows[i].updateText(impl_->t(LABELS[i]));
}

bool AudioMenu::isBlocking() const { return true; }

bool AudioMenu::isDisposed() const { return impl_->disposed; }

void AudioMenu::resetUI() { impl_->disposed = false; }

} // namespace Velkor::UI
