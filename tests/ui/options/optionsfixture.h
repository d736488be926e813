#pragma once

#include "core/config.h"
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/observer.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/fakes.h"
#include "support/readback.h"
#include "support/tempdir.h"
#include "ui/options/videooutput.h"
#include "ui/uifixture.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// A run of glyphs of one text as drawn: its characters (upper case, as texts show
// them), where it starts and its colour.
struct TextRun {
  std::string text;
  float x, y;
  Rgb colour;
};

// Offers the sizes a test gives and records what the pages do to the window.
class RecordingVideoOutput : public UI::VideoOutput {
public:
  std::vector<VideoMode> resolutions() const override { return modes; }
  void refreshWindow() override { ++refreshes; }
  void contrast(int value) override { contrasts.push_back(value); }

  std::vector<VideoMode> modes;
  int refreshes = 0;
  std::vector<int> contrasts;
};

// Counts the writes of "config.json": every write tells every settings view.
class SettingsWrites : public Pattern::Observer<> {
public:
  SettingsWrites() { Config::Store::Root.add(this); }
  ~SettingsWrites() override { Config::Store::Root.remove(this); }
  void notify() override { ++count; }
  int count = 0;
};

// The option screens on the sample content, headless: the pack's fonts and glyph sets,
// both language packs, drawing recorded, sounds and events recorded, and a per-user
// folder of the test's own, in which "config.json" is read afresh.
class OptionsTest : public ::testing::Test {
protected:
  OptionsTest();
  ~OptionsTest() override;

  // "config.json" as stored now; the defaults are written by the first settings view.
  boost::property_tree::ptree config() const;
  std::string stored(const std::string& key) const;
  // Writes a settings file of these values before anything reads it.
  void seed(const Config::SettingsContext& settings) const;

  // The texts drawn since the last clear, one run per text block.
  std::vector<TextRun> runs() const;
  std::vector<std::string> texts() const;
  // A translated text as a text block shows it.
  std::string shown(const std::string& key) const;
  bool drew(const std::string& text) const;
  // The run of that text, failing the test when it was not drawn.
  TextRun run(const std::string& text) const;
  // The glyphs of the button-glyph sets drawn since the last clear.
  std::vector<Draw> buttonGlyphs() const;
  // The row the selection brackets enclose: their grid y less the lift above the text.
  float bracketRow() const;
  // How many window frame tiles were drawn.
  size_t frameTiles() const;

  // Clears what was drawn and draws one frame.
  template <typename Element>
  void draw(Element& element, double dt = 0.0) {
    target.clear();
    element.update(dt);
  }

  ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  TempDir user;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  RecordingTarget target;
  SurfaceRenderer renderer{&target};
  RecordingAudio sounds;
  EventAggregator events;
  std::unique_ptr<I18n> i18n;
  GameContext context;
};

// Text as a text block shows it: in upper case.
std::string Shown(const std::string& text);
Rgb ColourOf(const Draw& draw);

} // namespace Velkor::Tests
