/*
 * Uploads the atlas image as one GL texture and tells callers where in it each key's picture lies,
 * as fractions of its size. initalize() has to run first for real coordinates; before it,
 * getTexture() still gives pixel sizes but an empty rectangle. Solid colours get their own 1x1
 * textures, made on first request and kept until the cache is destroyed.
 */
#include "render/texturecache.h"

#include "core/exceptions.h"
#include "resources/atlas.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <unordered_map>

namespace Velkor {

struct TextureCacheImpl {
  struct Texture {
    int32_t width = 0;
    int32_t height = 0;
    GLuint id = 0;
  };

  int32_t atlasWidth = 0;
  int32_t atlasHeight = 0;
  std::unordered_map<std::string, std::unique_ptr<Texture>> solidTextures;
  // Not owned, and still read by getTexture() after the upload, so it must outlive the cache.
  Pak::Atlas* atlas = nullptr;
  GLuint atlasTexture = 0;
  // Tells the destructor whether there are textures to delete; without an upload it makes no GL
  // call.
  bool initialized = false;

  void bindToGraphicsDevice(bool smoothed, int width, int height, const unsigned char* rgba, GLuint* texture) const;
};

void TextureCacheImpl::bindToGraphicsDevice(bool smoothed, int width, int height, const unsigned char* rgba,
                                            GLuint* texture) const {
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glGenTextures(1, texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, *texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Neither filter uses mipmaps. Only level 0 is uploaded, and GL's default minifying filter would
  // treat such a texture as incomplete.
  const GLint filter = smoothed ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // GL copies the pixels before returning, so the caller may free them or, as for solid colours,
  // pass a local array.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

TextureCache::TextureCache(Pak::Atlas* atlas) : impl_(std::make_unique<TextureCacheImpl>()) {
  impl_->atlas = atlas;
}

TextureCache::~TextureCache() {
  if (!impl_->initialized) return;
  glDeleteTextures(1, &impl_->atlasTexture);
  for (const auto& entry : impl_->solidTextures) glDeleteTextures(1, &entry.second->id);
}

void TextureCache::initalize() {
  Pak::DecodedImage atlas;
  try {
    atlas = impl_->atlas->takeDecodedImage("The resource pack");
  } catch (const EngineException& e) {
    // Callers thus have one exception type to handle, and initialized stays false.
    throw RendererException(e.what());
  }
  impl_->atlasWidth = atlas.width;
  impl_->atlasHeight = atlas.height;
  impl_->bindToGraphicsDevice(false, atlas.width, atlas.height, atlas.rgba.get(), &impl_->atlasTexture);
  // Only the image goes; the key mapping is still needed for lookups.
  impl_->atlas->release();
  impl_->initialized = true;
}

// Turns the pixel rectangle into fractions of the atlas: x 64 in an atlas 1024 wide gives u
// 0.0625.
void TextureCache::getTexture(const std::string& atlasKey, bool, int* pixelWidth, int* pixelHeight, float* u,
                              float* v, float* width, float* height, unsigned* texture) {
  const Pak::AtlasTexel& r = impl_->atlas->atlasMap()[atlasKey];
  *pixelWidth = r.width;
  *pixelHeight = r.height;
  *texture = impl_->atlasTexture;
  // Without an uploaded atlas (headless mode) there is no size to divide by.
  if (impl_->atlasWidth == 0 || impl_->atlasHeight == 0) {
    *u = *v = *width = *height = 0.0f;
    return;
  }
  *u = static_cast<float>(r.x) / static_cast<float>(impl_->atlasWidth);
  *v = static_cast<float>(r.y) / static_cast<float>(impl_->atlasHeight);
  *width = static_cast<float>(r.width) / static_cast<float>(impl_->atlasWidth);
  *height = static_cast<float>(r.height) / static_cast<float>(impl_->atlasHeight);
}

void TextureCache::getSolidColorTexture(int red, int green, int blue, int* width, int* height, unsigned* texture) {
  char key[8];
  // The key fills the buffer exactly: '#', six digits and the terminator, so 255, 128, 0 becomes
  // #ff8000. The mask keeps each part at two digits and matches the casts below, so values with
  // equal low bytes share one texture.
  std::snprintf(key, sizeof(key), "#%02x%02x%02x", red & 0xff, green & 0xff, blue & 0xff);
  // A new key yields a null entry, and the reference lets the block below fill it in place.
  auto& entry = impl_->solidTextures[key];
  if (!entry) {
    const unsigned char rgba[4] = {static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                                   static_cast<unsigned char>(blue), 255};
    entry = std::make_unique<TextureCacheImpl::Texture>();
    entry->width = 1;
    entry->height = 1;
    impl_->bindToGraphicsDevice(false, 1, 1, rgba, &entry->id);
  }
  *width = entry->width;
  *height = entry->height;
  *texture = entry->id;
}

} // namespace Velkor
