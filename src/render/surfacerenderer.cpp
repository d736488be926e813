#include "render/surfacerenderer.h"

#include "app/config.h"
#include "app/userdata.h"
#include "render/batchrenderer.h"
#include "render/framebuffer.h"
#include "render/scenegraph.h"
#include "render/shaderprogram.h"

#include <epoxy/gl.h>

#include <deque>

namespace Velkor {

// In creation order, so the batch renderer and frame buffer go before the program they use.
struct SurfaceRendererImpl {
  std::unique_ptr<ShaderProgram> sceneProgram;
  std::unique_ptr<FrameBuffer> frameBuffer;
  std::unique_ptr<BatchRenderer> batchRenderer;
  RenderWindow* window = nullptr;
  // Set for a renderer without GL; it then receives every draw and view matrix.
  SceneDrawTarget* target = nullptr;
  std::deque<glm::mat4> viewMatrices;
  bool screenshotRequested = false;
};

SurfaceRenderer::SurfaceRenderer(RenderWindow* window) : impl_(std::make_unique<SurfaceRendererImpl>()) {
  impl_->window = window;
  impl_->sceneProgram.reset(ShaderProgram::FromSourceFiles("shaders/simple.vert", "shaders/simple.frag", 15));
  impl_->sceneProgram->use();
  impl_->sceneProgram->setUniformFloat("curtainAmount", 0.0f);
  impl_->sceneProgram->setUniformFloat("curtainRightEdge", static_cast<float>(FrameBuffer::WIDTH));
  impl_->sceneProgram->setUniformFloat("curtainTopEdge", static_cast<float>(FrameBuffer::HEIGHT));

  impl_->frameBuffer = std::make_unique<FrameBuffer>(impl_->sceneProgram.get());
  {
    const Config::Store store(UserData::Path());
    impl_->frameBuffer->contrast(static_cast<float>(store.createWritableSettings()->windowParams().Contrast));
  }
  impl_->batchRenderer = std::make_unique<BatchRenderer>(impl_->sceneProgram.get());
  impl_->viewMatrices.emplace_back(1.0f);
}

SurfaceRenderer::SurfaceRenderer(SceneDrawTarget* target) : impl_(std::make_unique<SurfaceRendererImpl>()) {
  impl_->target = target;
  impl_->viewMatrices.emplace_back(1.0f);
}

SurfaceRenderer::~SurfaceRenderer() = default;

void SurfaceRenderer::begin() {
  if (impl_->target != nullptr) return;
  impl_->frameBuffer->begin();
  impl_->batchRenderer->begin();
}

void SurfaceRenderer::draw(Surface* surface, double dt) {
  if (impl_->target != nullptr) {
    impl_->target->draw(surface, dt);
    return;
  }
  impl_->batchRenderer->batch(surface, dt, impl_->viewMatrices.back());
}

void SurfaceRenderer::end() {
  if (impl_->target != nullptr) return;
  impl_->batchRenderer->end();
  impl_->batchRenderer->draw();
  impl_->frameBuffer->end();

  int width = 0;
  int height = 0;
  impl_->window->getWindowSize(&width, &height);
  glViewport(0, 0, width, height);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  impl_->frameBuffer->present();

  if (impl_->screenshotRequested) {
    impl_->screenshotRequested = false;
    impl_->window->screenshot();
  }
}

void SurfaceRenderer::pushViewMatrix(const glm::mat4& view) {
  impl_->viewMatrices.push_back(view);
  if (impl_->target != nullptr) impl_->target->pushViewMatrix(view);
}

void SurfaceRenderer::popViewMatrix() {
  impl_->viewMatrices.pop_back();
  if (impl_->viewMatrices.empty()) impl_->viewMatrices.emplace_back(1.0f);
  if (impl_->target != nullptr) impl_->target->popViewMatrix();
}

void SurfaceRenderer::setCurtainLimit(float amount) {
  if (impl_->target != nullptr) return;
  impl_->sceneProgram->use();
  impl_->sceneProgram->setUniformFloat("curtainAmount", amount * FrameBuffer::WIDTH * 0.5f);
  impl_->sceneProgram->setUniformFloat("curtainRightEdge", static_cast<float>(FrameBuffer::WIDTH));
  impl_->sceneProgram->setUniformFloat("curtainTopEdge", static_cast<float>(FrameBuffer::HEIGHT));
}

void SurfaceRenderer::setShaderParam(const std::string& name, float value) {
  if (impl_->target != nullptr) return;
  impl_->sceneProgram->setUniformFloat(name, value);
}

void SurfaceRenderer::contrast(int value) {
  if (impl_->target != nullptr) return;
  impl_->frameBuffer->contrast(static_cast<float>(value));
}

void SurfaceRenderer::refreshWindow() {
  if (impl_->target != nullptr) return;
  impl_->window->refresh();
}

std::vector<VideoMode> SurfaceRenderer::resolutions() const {
  if (impl_->target != nullptr) return {};
  return impl_->window->resolutions();
}

void SurfaceRenderer::screenshot() {
  if (impl_->target != nullptr) return;
  impl_->screenshotRequested = true;
}

void SurfaceRenderer::bindOffscreenImageForReading() {
  if (impl_->target != nullptr) return;
  impl_->frameBuffer->bindForReading();
}

int SurfaceRenderer::earlyFlushes() const {
  if (impl_->target != nullptr) return 0;
  return impl_->batchRenderer->earlyFlushes();
}

} // namespace Velkor
