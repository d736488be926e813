#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Velkor {

namespace Pak {
class Atlas;
}
struct TextureCacheImpl;

// 0 makes GPU textures; 1 makes none (layout without drawing).
enum ComposerMode : int32_t { COMPOSER_GPU = 0, COMPOSER_HEADLESS = 1 };

// Owns the atlas texture and the 1x1 solid-colour textures.
class TextureCache {
public:
  explicit TextureCache(Pak::Atlas* atlas);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Decodes the atlas image as RGBA and uploads it, then drops the atlas's image
  // bytes. Throws RendererException when the image cannot be decoded.
  void initalize();

  // An atlas key without an entry gets the empty rectangle (and is added to the mapping).
  void getTexture(const std::string& atlasKey, bool smoothed, int* pixelWidth, int* pixelHeight, float* u, float* v,
                  float* width, float* height, unsigned* texture);
  void getSolidColorTexture(int red, int green, int blue, int* width, int* height, unsigned* texture);

  ComposerMode mode = COMPOSER_GPU;

private:
  std::unique_ptr<TextureCacheImpl> impl_;
};

} // namespace Velkor
