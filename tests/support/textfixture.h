#pragma once

#include "core/config.h"
#include "core/gamecontext.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "support/tempdir.h"
#include "support/testpack.h"

#include <gtest/gtest.h>

#include <memory>

namespace Velkor::Tests {

// Registers the two fonts of the glyph pack with the given composer, as start-up does.
inline void RegisterFonts(SurfaceComposer* composer, const ResourceIndex& index) {
  Font::Cache::get().clear();
  Font::Cache::get().add(Keys::Glyph::DEFAULT_FONT, 0.5f,
                         Font::MakeGlyphSheet(composer, index.at(Keys::Glyph::DEFAULT_FONT)));
  Font::Cache::get().add(Keys::Glyph::SMALL_GUI_FONT, 0.3f,
                         Font::MakeGlyphSheet(composer, index.at(Keys::Glyph::SMALL_GUI_FONT)));
}

// Text laid out without drawing: a composer that makes no GPU textures.
class HeadlessText : public ::testing::Test {
protected:
  void SetUp() override {
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    atlas = GlyphPack().build(dir.file("resources.pak"));
    composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_HEADLESS);
    context.resources = atlas->resourceIndex();
    context.composer = composer.get();
    RegisterFonts(composer.get(), context.resources);
    OverlayManager::instance()->handle(Event::JoystickChanged{"Xbox Controller"});
  }

  void TearDown() override { Font::Cache::get().clear(); }

  TempDir dir;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  GameContext context;
};

} // namespace Velkor::Tests
