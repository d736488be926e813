/*
 * Makes surfaces of three kinds: textured from a resource, filled with one colour, or empty
 * carriers of a script. Each starts as a new Surface with a tint, after which the texture cache
 * fills in its picture size, texture name and, for resources, its place in the atlas. The cache
 * belongs to the composer, while the surfaces go to the caller, who must delete them.
 */
#include "render/surfacecomposer.h"

#include "render/animation.h"
#include "render/luamember.h"
#include "render/surface.h"
#include "core/resource.h"

namespace Velkor {

namespace {

// The neutral tint: multiplying by 1 leaves the colours of a texture unchanged.
const glm::vec4 WHITE(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

SurfaceComposer::SurfaceComposer(Pak::Atlas* atlas, ComposerMode mode) : cache_(std::make_unique<TextureCache>(atlas)) {
  cache_->mode = mode;
  // The cache gets its mode first and is set up only in the GPU mode.
  if (mode == COMPOSER_GPU) cache_->initalize();
}

SurfaceComposer::~SurfaceComposer() = default;

Surface* SurfaceComposer::create(const Resource& resource, std::unique_ptr<Scripting::LuaMember> arguments) {
  auto* surface = new Surface(ScriptParameters(resource.property.script, std::move(arguments)), WHITE, nullptr);
  surface->spawned = false;
  surface->visible = resource.property.visible;
  surface->disableParallaxState();
  surface->drawable = true;
  surface->atlasKey = resource.atlasKey;
  surface->resourceName = resource.name;
  // Has to run before the animation is built, which needs the pixel size of the whole sheet.
  // Before this call both sizes are still 0.
  textureData(surface->atlasKey, resource.property.smoothed, surface);
  if (resource.animated) {
    const TrackCollection& tracks = resource.trackCollection;
    // The first point is the size of one frame and the second the size of the sheet, both in
    // pixels.
    surface->animation = std::make_unique<Animation>(
        Point{static_cast<float>(tracks.frameWidth), static_cast<float>(tracks.frameHeight)},
        Point{static_cast<float>(surface->pixelWidth), static_cast<float>(surface->pixelHeight)}, tracks);
    surface->animated = true;
  } else {
    surface->animated = false;
  }
  return surface;
}

Surface* SurfaceComposer::createSolidColor(int red, int green, int blue) {
  // Components are divided by 255, so 255, 0, 0 becomes an opaque (1, 0, 0, 1).
  const glm::vec4 color(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
  auto* surface = new Surface(ScriptParameters(), color, nullptr);
  surface->spawned = false;
  surface->visible = true;
  surface->drawable = true;
  surface->animated = false;
  surface->contrast = 1.0f;
  textureDataBlank(surface);
  // The blank texture call does not supply a rectangle, so the full texture is selected here. Left
  // at its default of 0, the rectangle would have no extent.
  surface->texU = 0.0f;
  surface->texV = 0.0f;
  surface->texWidth = 1.0f;
  surface->texHeight = 1.0f;
  return surface;
}

// No texture is requested, so the picture size and texture name stay 0.
Surface* SurfaceComposer::createEmpty(const std::string& script, std::unique_ptr<Scripting::LuaMember> arguments) {
  auto* surface = new Surface(ScriptParameters(script, std::move(arguments)), WHITE, nullptr);
  surface->spawned = false;
  surface->disableParallaxState();
  surface->visible = false;
  surface->drawable = false;
  surface->animated = false;
  return surface;
}

void SurfaceComposer::textureData(const std::string& atlasKey, bool smoothed, Surface* surface) {
  // The cache writes straight into the fields of the surface, replacing whatever they held.
  cache_->getTexture(atlasKey, smoothed, &surface->pixelWidth, &surface->pixelHeight, &surface->texU,
                     &surface->texV, &surface->texWidth, &surface->texHeight, &surface->texture);
}

void SurfaceComposer::textureDataBlank(Surface* surface) {
  // Outside the GPU mode no texture is requested, and the surface keeps its picture size and
  // texture name.
  if (cache_->mode != COMPOSER_GPU) return;
  cache_->getSolidColorTexture(255, 255, 255, &surface->pixelWidth, &surface->pixelHeight, &surface->texture);
}

} // namespace Velkor
