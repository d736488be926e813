/*
 * Builds each credits page once in its constructor and redraws it on every render call, writing
 * the caller's alpha into the contrast of the texts or the picture before they are drawn. The text
 * page updates its own Text objects, while the picture page hands its surface to the renderer of
 * the context.
 */
#include "frontend/creditssection.h"

#include "core/gamecontext.h"
#include "frontend/frontendmath.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"

namespace Velkor {

namespace {
constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;
}

TextSection::TextSection(GameContext* context, const std::string& title, const std::vector<std::string>& lines)
    : title_(context, Keys::Glyph::DEFAULT_FONT), strings_(lines) {
  // The rows are spread evenly around y = 0: with four lines the heading sits at 2 and the lines
  // at 1, 0, -1 and -2.
  const float half = 0.5f * static_cast<float>(lines.size());
  title_.align(CENTRED);
  title_.write("~ " + title + " ~", 0.0f, half, 1.0f);
  lines_.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    lines_.emplace_back(context, Keys::Glyph::DEFAULT_FONT);
    lines_.back().align(CENTRED);
    lines_.back().write(lines[i], 0.0f, half - static_cast<float>(i + 1), 1.0f);
  }
}

TextSection::~TextSection() = default;

void TextSection::render(double dt, float alpha) {
  title_.style().contrast = alpha;
  for (Text& line : lines_) line.style().contrast = alpha;
  title_.update(dt);
  for (Text& line : lines_) line.update(dt);
}

LogoSection::LogoSection(GameContext* context, const std::string& resource, float x, float y)
    : context_(context), logo_(FrontEnd::MakeSurface(context, resource)) {
  FrontEnd::ScaleToOneFrame(logo_.get());
  logo_->translateGrid(x, y, 0.0f);
}

LogoSection::~LogoSection() = default;

void LogoSection::render(double dt, float alpha) {
  logo_->contrast = alpha;
  context_->renderer->draw(logo_.get(), dt);
}

} // namespace Velkor
