/*
 * Checks the sample's fonts, button glyphs, widget pictures, texts, first room and sounds by
 * reading them back through the program's own loaders. The picture tests share one path: parse the
 * atlas, decode its pixels, find a track by name and examine the first frame. Helpers then judge
 * that frame at three depths: whether it has any ink, where a cap's label lies and how many
 * letters it shows, or the label's exact shape. The remaining tests follow keys from one table
 * into another, such as text to glyph or room to soundtrack. Each test loads what it needs, so
 * none depends on another having run.
 */
#include <gtest/gtest.h>

#include "core/utf8.h"
#include "sound/mappings.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "profile/questdb.h"
#include "render/animation.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "resources/textparser.h"
#include "resources/utf8string.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/sheetframe.h"
#include "support/tempdir.h"
#include "resources/screenkeys.h"
#include "worlddata/areainfoconfiguration.h"
#include "world/binaryloader.h"
#include "worlddata/mapreader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace Velkor {
namespace {

// Past the highest key code and gamepad button GLFW defines.
constexpr int LAST_KEY_CODE = 400;
constexpr int LAST_BUTTON = 32;

class SampleContentTest : public ::testing::Test {
protected:
  // The tests open the pack, the configuration and the sound files by relative path, so this must
  // be in place before a test body starts.
  Tests::ScopedCwd cwd_{DUSK_SAMPLE_CONTENT};
};

// The pointer leads into the resource's own vector and lasts only as long as the index that holds
// it. Null means no such track; with repeated names the first one wins.
const Track* FindTrack(const Resource& resource, const std::string& name) {
  const auto& tracks = resource.trackCollection.tracks;
  const auto it = std::find_if(tracks.begin(), tracks.end(), [&name](const Track& t) { return t.name == name; });
  return it == tracks.end() ? nullptr : &*it;
}

// Whether any pixel of the frame is not fully transparent.
bool FrameHasInk(const Pak::AtlasPixels& pixels, const Pak::AtlasTexel& sheet, const TrackCollection& tracks, int frame) {
  // Frames are numbered left to right, then down. On a sheet 64 wide with frames of 16 there are
  // four to a row, so frame 6 is column 6 % 4 = 2 of row 6 / 4 = 1. The sheet must be at least one
  // frame wide, or the divisor would be zero.
  const int perRow = sheet.width / tracks.frameWidth;
  const int left = sheet.x + frame % perRow * tracks.frameWidth;
  const int top = sheet.y + frame / perRow * tracks.frameHeight;
  for (int y = top; y < top + tracks.frameHeight; ++y)
    for (int x = left; x < left + tracks.frameWidth; ++x)
      if (pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4 + 3] != 0) return true;
  return false;
}

// The letters a button glyph shows: runs of inked columns, where ink is any opaque pixel of
// neither the cap's face (under the label, in its middle) nor its edge (the middle of its
// bottom row); the frame's first column that no cap reaches; and the box the ink takes up.
struct CapLook {
  int letters = 0;
  int width = 0;
  // All four stay -1 when the cap has no ink, which callers must rule out before using them as
  // positions.
  int left = -1, right = -1, top = -1, bottom = -1;
};

CapLook ReadCap(const Pak::AtlasPixels& pixels, const Pak::AtlasTexel& sheet, const TrackCollection& tracks,
                int frame) {
  const int perRow = sheet.width / tracks.frameWidth;
  const int left = sheet.x + frame % perRow * tracks.frameWidth;
  const int top = sheet.y + frame / perRow * tracks.frameHeight;
  // Takes coordinates within the frame and returns all four channels, so that colours compare as a
  // whole, alpha included.
  const auto pixel = [&](int x, int y) {
    const uint8_t* p = &pixels.rgba[(static_cast<size_t>(top + y) * pixels.width + left + x) * 4];
    return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
  };
  // The label must never reach this spot, or its colour would be taken for the face and the
  // letters would vanish from the count. In a frame 8 high, the face is read from row 6 and the
  // edge from row 7.
  const auto face = pixel(3, tracks.frameHeight - 2);
  const auto edge = pixel(3, tracks.frameHeight - 1);
  CapLook look;
  bool inRun = false;
  // Going column by column is what lets letters be told apart, as blank columns separate them.
  for (int x = 0; x < tracks.frameWidth; ++x) {
    bool inked = false;
    bool opaque = false;
    for (int y = 0; y < tracks.frameHeight; ++y) {
      const auto p = pixel(x, y);
      opaque = opaque || p[3] != 0;
      if (p[3] == 0 || p == face || p == edge) continue;
      inked = true;
      // Columns come in rising order, so the first inked one is the left end and the latest is the
      // right. Rows start over in each column, so top and bottom need a minimum and a maximum
      // instead.
      if (look.left < 0) look.left = x;
      look.right = x;
      look.top = look.top < 0 ? y : std::min(look.top, y);
      look.bottom = std::max(look.bottom, y);
    }
    // Adds one only where a run begins: columns inked as 1 1 0 1 1 give two letters. Letters that
    // touch count as one, and a letter with an empty column inside counts as two.
    look.letters += inked && !inRun;
    inRun = inked;
    // Overwritten by each later opaque column, so it ends as the last one plus one; a cap over
    // columns 0 to 6 has width 7.
    if (opaque) look.width = x + 1;
  }
  return look;
}

// A glyph is as high as the default font's letters and no wider than text advances for it,
// half a cell or a whole one for the wide keys, so neighbours never cover each other. A key's
// label keeps a column of face clear on either side and a row above and below, or the
// filtering of the glyph drawn three times larger eats its outer letters; the words of four
// letters show whole. A gamepad cap keeps that column too, which leaves its narrow face room
// for one letter: a shoulder button or a stick shows its side, and its shape which it is.
TEST_F(SampleContentTest, ButtonGlyphsShowWholeLabelsWithinTheirAdvance) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  // The set is held by reference, so each entry must name a string that outlives the table, as the
  // key constants do.
  const struct {
    const std::string& set;
    const char* track;
    int letters;
  } cases[] = {{Keys::Glyph::OVERLAY_XBOX, "start", 1},          {Keys::Glyph::OVERLAY_XBOX, "back", 1},
               {Keys::Glyph::OVERLAY_XBOX, "a", 1},              {Keys::Glyph::OVERLAY_XBOX, "lb", 1},
               {Keys::Glyph::OVERLAY_XBOX, "rt", 1},             {Keys::Glyph::OVERLAY_XBOX, "stick_left", 1},
               {Keys::Glyph::OVERLAY_KEYBOARD, "xl_esc", 3},     {Keys::Glyph::OVERLAY_KEYBOARD, "xl_f12", 3},
               {Keys::Glyph::OVERLAY_KEYBOARD, "xl_lshift", 4},  {Keys::Glyph::OVERLAY_KEYBOARD, "xl_rshift", 4},
               {Keys::Glyph::OVERLAY_KEYBOARD, "xl_lctrl", 4},   {Keys::Glyph::OVERLAY_KEYBOARD, "xl_rctrl", 4},
               {Keys::Glyph::OVERLAY_KEYBOARD, "xl_caps_lock", 4}, {Keys::Glyph::OVERLAY_KEYBOARD, "xl_scroll_lock", 4},
               {Keys::Glyph::OVERLAY_KEYBOARD, "xl_print_screen", 4}, {Keys::Glyph::OVERLAY_KEYBOARD, "xl_pause", 4},
               {Keys::Glyph::OVERLAY_KEYBOARD, "xl_pgup", 3},    {Keys::Glyph::OVERLAY_KEYBOARD, "xl_pgdn", 3},
               {Keys::Glyph::OVERLAY_KEYBOARD, "xl_num_lock", 3}, {Keys::Glyph::OVERLAY_KEYBOARD, "num_7", 1},
               {Keys::Glyph::OVERLAY_KEYBOARD, "m", 1}};
  for (const auto& c : cases) {
    const Resource& resource = atlas->resourceIndex().at(c.set);
    const Track* track = FindTrack(resource, c.track);
    ASSERT_NE(nullptr, track) << c.track;
    // The expected counts sit first in the comparison; a failure names the track, since many cases
    // share the same number.
    EXPECT_EQ(c.letters, ReadCap(pixels, atlas->atlasMap().at(resource.atlasKey), resource.trackCollection,
                                 track->start).letters)
        << c.track;
  }
  for (const auto& [set, margin] : {std::pair<const std::string&, int>{Keys::Glyph::OVERLAY_XBOX, 1},
                                    std::pair<const std::string&, int>{Keys::Glyph::OVERLAY_KEYBOARD, 1}}) {
    const Resource& resource = atlas->resourceIndex().at(set);
    EXPECT_EQ(16, resource.trackCollection.frameWidth) << set;
    EXPECT_EQ(8, resource.trackCollection.frameHeight) << set;
    for (const Track& track : resource.trackCollection.tracks) {
      // Comparing the first three characters also works for names shorter than that, such as "m",
      // which simply do not match.
      const bool wide = track.name.compare(0, 3, "xl_") == 0;
      const CapLook cap =
          ReadCap(pixels, atlas->atlasMap().at(resource.atlasKey), resource.trackCollection, track.start);
      // A narrow glyph advances by 8 columns and may fill 7 of them, a wide one 15 of 16, so at
      // least one empty column parts it from the next.
      EXPECT_GE(wide ? 15 : 7, cap.width) << set << " " << track.name;
      // A blank label leaves the box at -1, which would satisfy some of the limits below by
      // accident, so the test stops here.
      ASSERT_GE(cap.left, 0) << set << " " << track.name << " shows no label";
      EXPECT_GE(cap.left, margin) << set << " " << track.name;
      // For a cap 7 wide with a margin of 1, the label may use columns 1 to 5.
      EXPECT_LE(cap.right, cap.width - 1 - margin) << set << " " << track.name;
      EXPECT_GE(cap.top, 1) << set << " " << track.name;
      // In a frame 8 high, ink may reach down to row 5. That leaves row 6 to the face and row 7 to
      // the edge, the two rows ReadCap samples its colours from.
      EXPECT_LE(cap.bottom, resource.trackCollection.frameHeight - 3) << set << " " << track.name;
    }
  }
  // The bumper, the trigger and the stick of a side show the same letter on caps of their own.
  const Resource& gamepad = atlas->resourceIndex().at(Keys::Glyph::OVERLAY_XBOX);
  // Compares the entire frame, cap and label together, so a different cap shape is enough to tell
  // two buttons apart even under the same letter.
  const auto picture = [&](const char* name) {
    return Tests::SheetFrame(*atlas, pixels, gamepad, FindTrack(gamepad, name)->start).rgba();
  };
  for (const auto& [bumper, trigger, stick] : {std::array<const char*, 3>{"lb", "lt", "stick_left"},
                                               std::array<const char*, 3>{"rb", "rt", "stick_right"}}) {
    // The three checks cover every pair of the trio; inequality of neighbours alone would let the
    // first and last be the same picture.
    EXPECT_TRUE(picture(bumper) != picture(trigger)) << bumper;
    EXPECT_TRUE(picture(trigger) != picture(stick)) << trigger;
    EXPECT_TRUE(picture(stick) != picture(bumper)) << stick;
  }
}

// A cap's label as rows of '#' (ink: neither the face nor the edge, as ReadCap tells them)
// and '.', cropped to the ink.
std::vector<std::string> LabelPicture(const Tests::SheetFrame& cap) {
  const auto colour = [&](int x, int y) {
    const unsigned char* p = cap.at(x, y);
    return std::array<unsigned char, 4>{p[0], p[1], p[2], p[3]};
  };
  // Sampled at the same two spots as in ReadCap, and so bound by the same rule that the label
  // keeps clear of them.
  const auto face = colour(3, cap.height - 2);
  const auto edge = colour(3, cap.height - 1);
  const auto inked = [&](int x, int y) {
    const auto p = colour(x, y);
    return p[3] != 0 && p != face && p != edge;
  };
  // The box starts inside out, so the first inked pixel sets all four sides. If there is none,
  // bottom stays -1, below any top, and the result is an empty list.
  int left = cap.width, top = cap.height, right = -1, bottom = -1;
  for (int y = 0; y < cap.height; ++y)
    for (int x = 0; x < cap.width; ++x)
      if (inked(x, y)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    rows.emplace_back();
    // Every row spans the whole box, so all rows have equal length, and code that searches the
    // picture can take the width from the first.
    for (int x = left; x <= right; ++x) rows.back() += inked(x, y) ? '#' : '.';
  }
  return rows;
}

// On the map Backspace shows the other layer and Left pans: no part of Backspace's label may
// be the Left arrow's, blank pixels and all (a wider cap holding a longer Left arrow was
// taken for Left).
TEST_F(SampleContentTest, TheBackspaceCapShowsNoLeftArrow) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const Resource& keyboard = atlas->resourceIndex().at(Keys::Glyph::OVERLAY_KEYBOARD);
  const auto label = [&](const char* track) {
    const Track* found = FindTrack(keyboard, track);
    // A missing track and a blank label both come back empty, and the assertions below reject
    // either.
    return found != nullptr ? LabelPicture(Tests::SheetFrame(*atlas, pixels, keyboard, found->start))
                            : std::vector<std::string>{};
  };
  const std::vector<std::string> left = label("arr_left");
  const std::vector<std::string> backspace = label("xl_backspace");
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(backspace.empty());
  const auto joined = [](const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += "\n" + row;
    return text;
  };
  // Puts both pictures into any failure message, so the overlap can be seen without opening the
  // atlas.
  SCOPED_TRACE("the Left arrow's label:" + joined(left) + "\nBackspace's:" + joined(backspace));
  // Reading the first row is sound only after the emptiness checks above. Signed integers keep the
  // loop limits free of unsigned wrap-around.
  const int high = static_cast<int>(left.size()), wide = static_cast<int>(left[0].size());
  // Tries every position where the arrow fits completely: an arrow 3 rows high in a label of 5
  // starts at rows 0, 1 and 2. If it is larger than the label, no position exists and there is
  // nothing to compare.
  for (int top = 0; top + high <= static_cast<int>(backspace.size()); ++top)
    for (int x = 0; x + wide <= static_cast<int>(backspace[0].size()); ++x) {
      bool same = true;
      // Dots are compared as strictly as ink, so the arrow counts as present only where its blank
      // surroundings match too. The loop stops at the first row that differs.
      for (int y = 0; y < high && same; ++y) same = backspace[top + y].compare(x, wide, left[y]) == 0;
      EXPECT_FALSE(same) << "Backspace's label holds the Left arrow's at column " << x << ", row " << top;
    }
}

TEST_F(SampleContentTest, PackHoldsFontsGlyphSetsAndPictures) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const ResourceIndex& index = atlas->resourceIndex();
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");

  for (const auto& [name, resource] : index) {
    const Pak::AtlasTexel& texel = atlas->atlasMap().at(resource.atlasKey);
    // Every rectangle must lie wholly inside the image, because the pixel helpers index the buffer
    // from it without a bounds check of their own.
    EXPECT_TRUE(texel.x >= 0 && texel.y >= 0 && texel.width > 0 && texel.height > 0 &&
                texel.x + texel.width <= pixels.width && texel.y + texel.height <= pixels.height)
        << name;
    // A still picture has no frame size to divide by.
    if (!resource.animated) continue;
    const TrackCollection& tracks = resource.trackCollection;
    // Finding a frame by number needs a whole number of them in each row; a leftover strip would
    // mean that the sheet and its frame size disagree.
    ASSERT_EQ(0, texel.width % tracks.frameWidth) << name;
    ASSERT_EQ(0, texel.height % tracks.frameHeight) << name;
    // A sheet of 64 by 32 with frames of 16 by 16 holds 4 * 2 = 8 of them, so the highest index a
    // track may end on is 7.
    const int frames = texel.width / tracks.frameWidth * (texel.height / tracks.frameHeight);
    for (const Track& track : tracks.tracks) EXPECT_LT(track.end, frames) << name << " " << track.name;
  }

  SurfaceComposer composer(atlas.get(), COMPOSER_HEADLESS);
  for (const std::string& font : {Keys::Glyph::DEFAULT_FONT, Keys::Glyph::SMALL_GUI_FONT}) {
    const Resource& resource = index.at(font);
    // Runs over every character the program can map, not just those the texts use, so a new text
    // cannot meet a hole in the font.
    for (const auto& [unit, name] : Font::FontMap) {
      const Track* track = FindTrack(resource, name);
      ASSERT_NE(nullptr, track) << font << " " << name;
      // Only the space is blank.
      EXPECT_EQ(name != Font::SPACE,
                FrameHasInk(pixels, atlas->atlasMap().at(resource.atlasKey), resource.trackCollection, track->start))
          << font << " " << name;
    }
    const std::unique_ptr<Surface> sheet = Font::MakeGlyphSheet(&composer, resource);
    ASSERT_TRUE(sheet->animation);
    // Dividing the sheet's width by its frames per row gives the width of one glyph cell, which
    // has to be 16 in both fonts.
    EXPECT_EQ(16, sheet->pixelWidth / sheet->animation->framesPerRow());
  }

  const InputOverlay overlay;
  const Resource& keyboard = index.at(Keys::Glyph::OVERLAY_KEYBOARD);
  // Starts at -1, the code GLFW gives an unknown key, and runs through the gaps between real
  // codes. Whatever name the overlay answers with, the sheet must have it, or the prompt could not
  // be drawn.
  for (int code = -1; code <= LAST_KEY_CODE; ++code) {
    const std::string track = overlay.keyboardGlyphTrack(KeyInput(code));
    EXPECT_NE(nullptr, FindTrack(keyboard, track)) << code << " " << track;
  }
  const Resource& gamepad = index.at(Keys::Glyph::OVERLAY_XBOX);
  // The triggers have constants of their own, so they are listed by name beside the plain range of
  // button numbers.
  std::vector<int> buttons{JoyLeftTrigger, JoyRightTrigger};
  for (int button = -1; button <= LAST_BUTTON; ++button) buttons.push_back(button);
  for (int button : buttons) {
    const std::string track = overlay.joystickGlyphTrack(JoystickInput(button));
    EXPECT_NE(nullptr, FindTrack(gamepad, track)) << button << " " << track;
  }

  for (const char* picture : {"RESOURCES\\BACKDROP\\DUSK", "RESOURCES\\TILE\\STONE", "RESOURCES\\TILE\\GRASS"})
    EXPECT_EQ(1u, index.count(picture)) << picture;
  const Resource& sprite = index.at("RESOURCES\\SPRITE\\LANTERN");
  ASSERT_NE(nullptr, FindTrack(sprite, "default"));
  // An end beyond the start means at least two frames, so the lantern is really animated.
  EXPECT_GT(FindTrack(sprite, "default")->end, FindTrack(sprite, "default")->start);
}

// The small font is drawn at about a screen pixel a pixel and filtered twice on the way to
// the window, where a pixel standing alone in its row between two strokes fades: N's
// diagonal would break, and the letter read as a lowercase n.
TEST_F(SampleContentTest, TheSmallFontsNKeepsItsDiagonal) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const Resource& font = atlas->resourceIndex().at(Keys::Glyph::SMALL_GUI_FONT);
  // The track is found through the font map, so the test looks at the picture that text would draw
  // for this letter.
  const Track* n = FindTrack(font, Font::FontMap.at('N'));
  ASSERT_NE(nullptr, n);
  const Tests::SheetFrame glyph(*atlas, pixels, font, n->start);
  int diagonal = 0;
  for (int y = 0; y < glyph.height; ++y) {
    // These become the outermost opaque columns of the row, the outer sides of the two strokes. An
    // empty row leaves both at -1, and the loop between them does not run.
    int first = -1, last = -1;
    for (int x = 0; x < glyph.width; ++x)
      if (glyph.opaque(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    // Only pixels strictly between the ends are examined. In a row "#.##.#" the ends are 0 and 5,
    // and columns 2 and 3 support each other, adding two to the count. Both neighbours always lie
    // within the glyph, as the ends enclose them.
    for (int x = first + 1; x < last; ++x) {
      if (!glyph.opaque(x, y)) continue;
      ++diagonal;
      EXPECT_TRUE(glyph.opaque(x - 1, y) || glyph.opaque(x + 1, y)) << "a lone pixel at " << x << ", " << y;
    }
  }
  // Guards the check above, which would pass for a letter with nothing between its strokes.
  EXPECT_GE(diagonal, 8) << "N has a diagonal";
}

TEST_F(SampleContentTest, PackHoldsTheWidgetPictures) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const ResourceIndex& index = atlas->resourceIndex();
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  struct Picture {
    std::string name;
    int frameWidth, frameHeight;
    std::vector<std::string> tracks;  // none for a still picture
  };
  // An entry with tracks states the size of one frame, an entry without them the size of the whole
  // picture.
  const Picture pictures[] = {
      {UI::BORDER, 16, 16, {"0", "1"}},
      {UI::BORDER_MINIMAP, 16, 16, {"0", "1"}},
      {Keys::ProfileMenu::ARROW, 16, 16, {}},
      {Keys::ProfileMenu::SELECTOR, 16, 16, {}},
      {Keys::Gui::SELECT_ARROW, 16, 16, {}},
      {Keys::Hud::HUD_SELECTOR, 32, 32, {}},
      {Keys::Gui::SCROLLBARS, 16, 16, {"0", "1", "2", "3"}},
      {Keys::Gui::SLIDER, 64, 16, {}},
      {Keys::Gui::SLIDER_VALUE, 16, 16, {}},
      {Keys::Hud::BOSS_METER_BG, 368, 16, {}},
      {Keys::Hud::BOSS_METER_FILL, 16, 16, {}},
  };
  for (const Picture& picture : pictures) {
    // Asserted first, since looking up an absent name with at() would throw and end the test
    // without this message.
    ASSERT_EQ(1u, index.count(picture.name)) << picture.name;
    const Resource& resource = index.at(picture.name);
    const Pak::AtlasTexel& texel = atlas->atlasMap().at(resource.atlasKey);
    if (picture.tracks.empty()) {
      EXPECT_EQ(picture.frameWidth, texel.width) << picture.name;
      EXPECT_EQ(picture.frameHeight, texel.height) << picture.name;
      // Treats the whole picture as a sheet with a single frame, so the frame helper can examine
      // it: one frame to a row, and frame 0 starts at the picture's corner.
      const TrackCollection whole{texel.width, texel.height, {}};
      EXPECT_TRUE(FrameHasInk(pixels, texel, whole, 0)) << picture.name;
      continue;
    }
    EXPECT_EQ(picture.frameWidth, resource.trackCollection.frameWidth) << picture.name;
    EXPECT_EQ(picture.frameHeight, resource.trackCollection.frameHeight) << picture.name;
    for (const std::string& name : picture.tracks) {
      const Track* track = FindTrack(resource, name);
      ASSERT_NE(nullptr, track) << picture.name << " " << name;
      // Only the first frame of each track is looked at, so later frames may be blank without
      // failing here.
      EXPECT_TRUE(FrameHasInk(pixels, texel, resource.trackCollection, track->start)) << picture.name << " " << name;
    }
  }
}

// The grasping arm lies in wait on the floor of its two-cell frame, where its body's box
// stands 1.4 cells high: idle, a hand at least half a cell out of the ground shows where.
TEST_F(SampleContentTest, TheGraspingArmWaitsAHandOutOfTheGround) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const Resource& arm = atlas->resourceIndex().at(Sample::GRASPING_ARM);
  const Track* idle = FindTrack(arm, "idle");
  ASSERT_NE(nullptr, idle);
  const Tests::SheetFrame frame(*atlas, pixels, arm, idle->start);
  const Tests::SheetFrame::Ink ink = frame.ink();
  // Rows count from the top, so height - 1 is the lowest one, and the ink has to touch it.
  EXPECT_EQ(frame.height - 1, ink.bottom) << "on the ground";
  // Both ends belong to the ink, hence the added one: rows 24 to 31 make eight.
  EXPECT_GE(ink.bottom - ink.top + 1, 8) << "pixels out of the ground";
}

TEST_F(SampleContentTest, LanguagesReadAndEveryCharacterHasAGlyph) {
  const Intl::LanguageTable languages = Intl::ReadAllLanguages();
  I18n i18n(languages, Intl::DEFAULT_LANG);
  i18n.setAllowFailure(false);
  // Asserted, because the next line reads the first entry.
  ASSERT_EQ(2u, i18n.languages().size());
  EXPECT_EQ(Intl::DEFAULT_LANG, i18n.languages()[0].code);
  EXPECT_EQ("Start", i18n.t("main-menu.start"));
  for (const char* key : {"ui_dialog.yes_no.yes", "ui_dialog.yes_no.no"})
    for (const Intl::LangEntry& language : i18n.languages()) {
      i18n.lang(language.code);
      // A lookup that finds no text hands back the key itself, so a result different from the key
      // shows that a translation exists.
      EXPECT_NE(key, i18n.t(key)) << language.code;
    }
  // The loop ends with the last language selected, so the default is restored before the next
  // lookup.
  i18n.lang(Intl::DEFAULT_LANG);

  const IO::TextParser parser;
  // The save slots' invitation takes the button glyph.
  EXPECT_NE(std::string::npos, i18n.t("profile-menu.new-adventure", {{"button", "{gui: ok}"}}).find("{gui: ok}"));

  const Intl::KeyTable& english = languages.at(Intl::DEFAULT_LANG);
  for (const auto& [code, keys] : languages) {
    // Equal size, together with each key being found in the default language below, means that
    // both packs hold exactly the same keys, since a table cannot hold a key twice.
    EXPECT_EQ(english.size(), keys.size()) << code;
    for (const auto& [key, text] : keys) {
      EXPECT_EQ(1u, english.count(key)) << code << " " << key;
      // Parsing separates words from markup such as {gui: ok}, whose braces and names never reach
      // the font.
      const auto root = parser.parse(text, nullptr);
      for (const auto& node : root->children) {
        // The cast further down relies on this test of the type.
        if (node->type != IO::TextParser::Node::TEXT_NODE) continue;
        // Steps through whole characters and not bytes, so an accented letter is looked up once,
        // under its own code.
        for (uint32_t unit : UTF8String(static_cast<const IO::TextParser::TextNode&>(*node).text)) {
          if (unit != '\n') {  // a line break, not a glyph
            EXPECT_EQ(1u, Font::FontMap.count(unit)) << code << " " << key << " " << std::hex << unit;
          }
        }
      }
    }
  }
}

TEST_F(SampleContentTest, NewProfileStartsInALoadableRoom) {
  const Tests::TempDir saves;
  ProfileApi::UsePath(Utf8::ToWide(saves.path()));
  // Set only while the profile is built and cleared straight after, so this process-wide setting
  // does not reach the tests that follow.
  ProfileApi::UseConfiguration("data/config.json");
  const Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  ProfileApi::ClearConfiguration();
  const std::string level = profile.checkpointArea();

  const I18n i18n(Intl::ReadAllLanguages(), Intl::DEFAULT_LANG);
  const AreaInfo area = AreaInfoConfiguration("data/config.json").resolveFromPath(level);
  EXPECT_FALSE(area.areaKey.empty());
  // The area's name is a translation key, and getting the same string back would mean that no text
  // was found.
  EXPECT_NE(area.name, i18n.t(area.name)) << "untranslated area name";
  EXPECT_EQ(1u, Map::MapReader(Map::MAP_FILE).rooms(0).count(level));
  const Quests::Quest quest = Quests::QuestDB(ProfileConst::QUEST_FILE).getQuest("MAIN_QUEST_7");
  ASSERT_FALSE(quest.objectives.empty());
  EXPECT_NE(quest.objectives[0], i18n.t(quest.objectives[0])) << "untranslated objective";

  const auto atlas = Pak::Atlas::Parse("resources.pak");
  // A copy, because the loader asks for a pointer to an index it may change, and the atlas should
  // keep its own as it was.
  ResourceIndex index = atlas->resourceIndex();
  SurfaceComposer composer(atlas.get(), COMPOSER_HEADLESS);
  BinaryLoader loader(&composer, &index);
  SurfaceLayout room = loader.load(level, 0);
  EXPECT_EQ(level, room.levelName);
  EXPECT_NE(nullptr, room.backdrop);
  EXPECT_FALSE(room.surfaces.empty());
  // The room names its music by a key, which has to be in the audio map for anything to be played.
  EXPECT_EQ(1u, Audio::audioMap().count(room.backgroundTrack));
  // At least a screen each way, with the view bounds inside the level bounds.
  EXPECT_GE(room.levelBounds.maxX - room.levelBounds.minX, 2.0f);
  // The screen is 2 units across and high, so a smaller room could not fill it.
  EXPECT_GE(room.levelBounds.maxY - room.levelBounds.minY, 2.0f);
  // View bounds are compared sideways only; nothing here limits them vertically.
  EXPECT_GE(room.viewBounds.minX, room.levelBounds.minX);
  EXPECT_LE(room.viewBounds.maxX, room.levelBounds.maxX);
  // The layout does not release its surfaces by itself, so this has to follow the last use of the
  // room.
  FreeSurfaces(room);
}

// Every text the option menus and the pause menu look up, in both packs.
TEST_F(SampleContentTest, BothPacksHoldTheOptionMenuTexts) {
  // The keys are spelled out because comparing the two packs with each other would not notice a
  // text missing from both.
  const char* keys[] = {
      "main-menu.options.title", "main-menu.options.video", "main-menu.options.audio", "main-menu.options.input",
      "main-menu.options.language", "main-menu.options.video.title", "main-menu.options.audio.title",
      "main-menu.options.language.title", "main-menu.options.input.title", "main-menu.options.input.gamepad",
      "main-menu.options.input.keyboard", "main-menu.options.input.unmapped", "main-menu.option.left",
      "main-menu.option.right", "main-menu.option.up", "main-menu.option.down", "main-menu.option.inventory",
      "main-menu.option.map", "main-menu.option.jump", "main-menu.option.shield-block",
      "main-menu.option.sword-attack", "main-menu.option.secondary-item", "main-menu.option.dash",
      "main-menu.option.summon-soul", "main-menu.option.next-weapon", "main-menu.option.previous-weapon",
      "main-menu.option.toggle-minimap", "main-menu.option.healing-potion", "main-menu.option.master-volume",
      "main-menu.option.music-volume", "main-menu.option.fx-volume", "main-menu.option.reset-default",
      "main-menu.option.vsync", "main-menu.option.on", "main-menu.option.off", "main-menu.option.resolution",
      "main-menu.option.window-mode", "main-menu.option.full-screen", "main-menu.option.windowed",
      "main-menu.option.show-fps", "main-menu.option.contrast", "main-menu.resume_game", "main-menu.options",
      "main-menu.back_to_main_menu", "main-menu.quit_to_desktop", "ui_dialog.yes_no.quit_to_main_menu",
      "ui_dialog.yes_no.quit_to_desktop"};
  const Intl::LanguageTable languages = Intl::ReadAllLanguages();
  for (const char* code : {"en-us", "sv-se"})
    for (const char* key : keys) EXPECT_EQ(1u, languages.at(code).count(key)) << code << " " << key;
}

TEST_F(SampleContentTest, EverySoundFileIsAnOggStream) {
  for (const auto& [type, file] : Audio::audioMap()) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed beforehand, so a file that is absent or shorter than four bytes leaves something that
    // cannot equal the expected mark, and the check fails without a separate test of the stream.
    char magic[4] = {};
    in.read(magic, sizeof(magic));
    // The length is passed explicitly because the four bytes have no terminator. Only this opening
    // mark is checked; the stream is not decoded.
    EXPECT_EQ("OggS", std::string(magic, sizeof(magic))) << type << " " << file;
  }
}

} // namespace
} // namespace Velkor
