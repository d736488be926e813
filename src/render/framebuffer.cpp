#include "render/framebuffer.h"

#include "core/exceptions.h"
#include "core/logger.h"
#include "render/quad.h"
#include "render/shaderprogram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace Velkor {

struct FrameBufferImpl {
  // Also frees what a constructor that failed part-way had made (deleting name 0 does nothing).
  ~FrameBufferImpl() {
    glDeleteTextures(1, &colorTexture);
    glDeleteRenderbuffersEXT(1, &depthBuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &framebuffer);
  }

  ShaderProgram* sceneProgram = nullptr;
  std::unique_ptr<ShaderProgram> postProcessProgram;
  // The same pass for a contrast of 0, which changes no colour; null when it could not be built.
  std::unique_ptr<ShaderProgram> plainPostProcessProgram;
  // The "contrast" value the post-process program holds.
  float contrastValue = 0.0f;
  bool fastPaths = true;
  // Whether the depth image still holds the last frame's depths.
  bool depthStale = false;
  // The depth image gets its storage when a frame first tests depth: until then (the front
  // end never does) its 9 MiB are neither cleared nor resident.
  bool depthStored = false;
  GLint magFilter = GL_NEAREST;
  GLuint framebuffer = 0;
  GLuint colorTexture = 0;
  GLuint depthBuffer = 0;
  std::unique_ptr<Quad> quad;
};

FrameBuffer::FrameBuffer(ShaderProgram* sceneProgram) : impl_(std::make_unique<FrameBufferImpl>()) {
  impl_->sceneProgram = sceneProgram;
  try {
    impl_->plainPostProcessProgram.reset(
        ShaderProgram::FromSourceFiles("shaders/postprocess.vert", "shaders/postprocess.frag", 15, {"NO_EFFECTS"}));
  } catch (const ShaderCompilerException& e) {
    Log::Write(Log::warn, std::string("The plain post-process pass could not be built: ") + e.what());
  } catch (const ShaderLinkException& e) {
    Log::Write(Log::warn, std::string("The plain post-process pass could not be built: ") + e.what());
  }
  impl_->postProcessProgram.reset(
      ShaderProgram::FromSourceFiles("shaders/postprocess.vert", "shaders/postprocess.frag", 15));

  glGenTextures(1, &impl_->colorTexture);
  glBindTexture(GL_TEXTURE_2D, impl_->colorTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, WIDTH, HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

  glGenFramebuffersEXT(1, &impl_->framebuffer);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, impl_->framebuffer);
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, impl_->colorTexture, 0);

  glGenRenderbuffersEXT(1, &impl_->depthBuffer);

  glEnable(GL_DEPTH_TEST);
  // Reversed so that, with GL_LESS and a clear depth of 1, a larger z is nearer.
  glDepthRange(1.0, 0.0);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT)
    throw std::logic_error("An error was encountered while setting up frame buffers");

  impl_->quad = std::make_unique<Quad>(0);
}

FrameBuffer::~FrameBuffer() = default;

void FrameBuffer::storeDepth() {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, impl_->framebuffer);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, impl_->depthBuffer);
  glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, WIDTH, HEIGHT);
  glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                               impl_->depthBuffer);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  impl_->depthStored = true;
  const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(bound));
  if (status != GL_FRAMEBUFFER_COMPLETE_EXT)
    throw std::logic_error("An error was encountered while setting up frame buffers");
}

void FrameBuffer::begin() {
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, impl_->framebuffer);
  if (!impl_->fastPaths && !impl_->depthStored) storeDepth();
  impl_->depthStale = impl_->fastPaths;
  glClear(impl_->depthStale ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(0, 0, WIDTH, HEIGHT);
  impl_->sceneProgram->use();
}

void FrameBuffer::prepareDepth() {
  if (!impl_->depthStored) {
    storeDepth();
    impl_->depthStale = true;
  }
  if (!impl_->depthStale) return;
  glClear(GL_DEPTH_BUFFER_BIT);
  impl_->depthStale = false;
}

void FrameBuffer::end() {
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void FrameBuffer::present() {
  impl_->quad->bind();
  impl_->postProcessProgram->use();
  impl_->postProcessProgram->bindTexture(impl_->colorTexture, 0);
  // The pass covers the whole window with opaque pixels: neither the depth test nor blending
  // can change what it writes, and without them the rasteriser's work per pixel halves.
  if (impl_->fastPaths) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
  }
  if (impl_->contrastValue == 0.0f && impl_->fastPaths && impl_->plainPostProcessProgram) {
    impl_->plainPostProcessProgram->activate();
    impl_->plainPostProcessProgram->render();
    impl_->postProcessProgram->activate();
  } else {
    impl_->postProcessProgram->render();
  }
  if (impl_->fastPaths) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
  }
  impl_->quad->unbind();
}

void FrameBuffer::contrast(float c) {
  const float value = (c - 50.0f) * 1.5f / 100.0f;
  // The value lands on whatever program is current; only the post-process program's counts.
  if (impl_->postProcessProgram->current()) impl_->contrastValue = value;
  impl_->postProcessProgram->setUniformFloat("contrast", value);
}

void FrameBuffer::present(int width, int height) {
  // The fast pass writes every window pixel, opaque and untested, so what the window held is
  // never seen; the full pass tests depth against the window's own buffer.
  if (!impl_->fastPaths) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const GLint filter = impl_->fastPaths && (width < WIDTH || height < HEIGHT) ? GL_LINEAR : GL_NEAREST;
  if (filter != impl_->magFilter) {
    impl_->postProcessProgram->bindTexture(impl_->colorTexture, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    impl_->magFilter = filter;
  }
  present();
}

void FrameBuffer::allowFastPaths(bool allowed) {
  impl_->fastPaths = allowed;
}

void FrameBuffer::bindForReading() {
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, impl_->framebuffer);
}

} // namespace Velkor
