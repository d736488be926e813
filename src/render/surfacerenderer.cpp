/*
 * Draws surfaces with GL into an off-screen image and shows it in the window, or, when built
 * around a target, passes the draws on and makes no GL call. A GL frame runs begin(), draw() and
 * end(): draws are batched with the view matrix on top of the stack, flushed into the frame
 * buffer, then presented at the window's size. Scene uniforms go through SetSceneUniform, which
 * also mirrors the effect values on the CPU, so the batch renderer can be told when the lighter
 * shader variants give the same picture. That mirror only follows values set while the scene
 * program is current.
 */
#include "render/surfacerenderer.h"

#include "core/config.h"
#include "core/exceptions.h"
#include "core/logger.h"
#include "core/userdata.h"
#include "render/batchrenderer.h"
#include "render/drawrecording.h"
#include "render/framebuffer.h"
#include "render/scenegraph.h"
#include "render/shaderprogram.h"

#include <epoxy/gl.h>

#include <deque>

namespace Velkor {

// In creation order, so the batch renderer and frame buffer go before the program they use.
struct SurfaceRendererImpl {
  std::unique_ptr<ShaderProgram> sceneProgram;
  // Variants of the scene program for frames without effects (see simple.frag).
  std::unique_ptr<ShaderProgram> noEffectsProgram;
  std::unique_ptr<ShaderProgram> oneTextureProgram;
  // The same two without the discard, for batches drawn without the depth test.
  std::unique_ptr<ShaderProgram> orderedProgram;
  std::unique_ptr<ShaderProgram> orderedOneTextureProgram;
  std::unique_ptr<FrameBuffer> frameBuffer;
  std::unique_ptr<BatchRenderer> batchRenderer;
  RenderWindow* window = nullptr;
  // Set for a renderer without GL; it then receives every draw and view matrix.
  SceneDrawTarget* target = nullptr;
  // Holds at least one matrix once a constructor has run, so back() can be read without a check.
  // Matrices replace one another and are not multiplied: only the last one pushed counts.
  std::deque<glm::mat4> viewMatrices;
  bool screenshotRequested = false;
  // The effect uniforms the scene program holds (unset uniforms are 0).
  float curtainAmount = 0.0f;
  float curtainRightEdge = 0.0f;
  float curtainTopEdge = 0.0f;
  float greenContrast = 0.0f;
  float fadeContrast = 0.0f;
  bool variantsAllowed = true;

  // Whether the scene shader leaves every colour as it is: no curtain, green or fade.
  bool effectsOff() const {
    // The edges start at 0, which reads as an active curtain, so this is false until the
    // constructor sets them to the full width and height. With those edges and the other three
    // values at 0 it is true; setCurtainLimit(0.5f) then makes curtainAmount a quarter of WIDTH
    // and it turns false.
    return curtainAmount == 0.0f && curtainRightEdge >= FrameBuffer::WIDTH && curtainTopEdge >= FrameBuffer::HEIGHT &&
           greenContrast <= 0.0f && fadeContrast <= 0.0f;
  }

  void sceneUniform(const std::string& name, float value) {
    // The value lands on whatever program is current; only the scene program's counts.
    if (!sceneProgram->current()) return;
    if (name == "curtainAmount") curtainAmount = value;
    if (name == "curtainRightEdge") curtainRightEdge = value;
    if (name == "curtainTopEdge") curtainTopEdge = value;
    if (name == "greenContrast") greenContrast = value;
    if (name == "fadeContrast") fadeContrast = value;
    // The constructor sets its first uniforms before the batch renderer exists, hence the check;
    // it passes the state on itself afterwards.
    if (batchRenderer) batchRenderer->plain(variantsAllowed && effectsOff());
  }
};

namespace {

// A variant program, or null with a warning when the shader files do not build with the define.
std::unique_ptr<ShaderProgram> Variant(const std::vector<std::string>& defines) {
  // A failed build costs only the variant: both exception types end in a warning and a null
  // result, and construction goes on with the full scene program.
  try {
    std::unique_ptr<ShaderProgram> program(
        ShaderProgram::FromSourceFiles("shaders/simple.vert", "shaders/simple.frag", 15, defines));
    // The sampler array reads texture units 0 to 3, one per element.
    int units[4] = {0, 1, 2, 3};
    program->setUniformIntArray("tex", 4, units);
    return program;
  } catch (const ShaderCompilerException& e) {
    Log::Write(Log::warn, std::string("A lighter scene program could not be built: ") + e.what());
  } catch (const ShaderLinkException& e) {
    Log::Write(Log::warn, std::string("A lighter scene program could not be built: ") + e.what());
  }
  return nullptr;
}

// Scene uniforms have to be set through here. A direct setUniformFloat would leave the mirror
// stale, and effectsOff() could then pick a variant that drops a live effect.
void SetSceneUniform(SurfaceRendererImpl& impl, const std::string& name, float value) {
  impl.sceneUniform(name, value);
  impl.sceneProgram->setUniformFloat(name, value);
}

} // namespace

SurfaceRenderer::SurfaceRenderer(RenderWindow* window) : impl_(std::make_unique<SurfaceRendererImpl>()) {
  impl_->window = window;
  impl_->sceneProgram.reset(ShaderProgram::FromSourceFiles("shaders/simple.vert", "shaders/simple.frag", 15));
  // Must come before the uniforms below, as the mirror ignores values set while another program is
  // current.
  impl_->sceneProgram->use();
  SetSceneUniform(*impl_, "curtainAmount", 0.0f);
  SetSceneUniform(*impl_, "curtainRightEdge", static_cast<float>(FrameBuffer::WIDTH));
  SetSceneUniform(*impl_, "curtainTopEdge", static_cast<float>(FrameBuffer::HEIGHT));
  impl_->noEffectsProgram = Variant({"NO_EFFECTS"});
  impl_->oneTextureProgram = Variant({"NO_EFFECTS", "ONE_TEXTURE"});
  impl_->orderedProgram = Variant({"NO_EFFECTS", "NO_DISCARD"});
  impl_->orderedOneTextureProgram = Variant({"NO_EFFECTS", "ONE_TEXTURE", "NO_DISCARD"});
  // Makes the scene program current again, whatever building the variants left in use.
  impl_->sceneProgram->use();

  impl_->frameBuffer = std::make_unique<FrameBuffer>(impl_->sceneProgram.get());
  {
    // The store is needed only for this one read, so it lives no longer than the block.
    const Config::Store store(UserData::Path());
    impl_->frameBuffer->contrast(static_cast<float>(store.createWritableSettings()->windowParams().Contrast));
  }
  impl_->batchRenderer = std::make_unique<BatchRenderer>(impl_->sceneProgram.get());
  impl_->batchRenderer->setVariants(impl_->noEffectsProgram.get(), impl_->oneTextureProgram.get());
  impl_->batchRenderer->setOrderedVariants(impl_->orderedProgram.get(), impl_->orderedOneTextureProgram.get());
  impl_->batchRenderer->setDepthTarget(impl_->frameBuffer.get());
  // Catches up on the uniforms set above, which had no batch renderer to inform.
  impl_->batchRenderer->plain(impl_->effectsOff());
  impl_->viewMatrices.emplace_back(1.0f);
}

// Window, programs, frame buffer and batch renderer stay null here, so a method that uses one of
// them must first return or forward when target is set.
SurfaceRenderer::SurfaceRenderer(SceneDrawTarget* target) : impl_(std::make_unique<SurfaceRendererImpl>()) {
  impl_->target = target;
  impl_->viewMatrices.emplace_back(1.0f);
}

// Defined here because unique_ptr needs the complete SurfaceRendererImpl to delete it.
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
  // The batches have to be drawn while the off-screen image is still the one being rendered to, so
  // this comes before the frame buffer's end().
  impl_->batchRenderer->end();
  impl_->batchRenderer->draw();
  impl_->frameBuffer->end();

  int width = 0;
  int height = 0;
  // The size is read anew each frame, so a resized window is filled correctly from the next end()
  // on.
  impl_->window->getWindowSize(&width, &height);
  glViewport(0, 0, width, height);
  impl_->frameBuffer->present(width, height);

  if (impl_->screenshotRequested) {
    // However many requests came in during the frame, they make one screenshot.
    impl_->screenshotRequested = false;
    impl_->window->screenshot();
  }
}

void SurfaceRenderer::record(DrawRecording* into) {
  if (impl_->target != nullptr) {
    if (into != nullptr) {
      into->clear();
      // Marks the recording as not replayable, so replay() turns it down and the caller draws
      // normally.
      into->still = false;
    }
    return;
  }
  if (into != nullptr) {
    into->clear();
    // Keeps the view in force now, for replay() to compare; a matrix pushed later during the
    // recording does not change it.
    into->view = impl_->viewMatrices.back();
  }
  impl_->batchRenderer->record(into);
}

bool SurfaceRenderer::replay(const DrawRecording& recording) {
  // The matrices are compared exactly, so the slightest camera move makes the caller draw afresh.
  if (impl_->target != nullptr || !recording.still || recording.view != impl_->viewMatrices.back()) return false;
  impl_->batchRenderer->replay(recording);
  return true;
}

void SurfaceRenderer::pushViewMatrix(const glm::mat4& view) {
  impl_->viewMatrices.push_back(view);
  if (impl_->target != nullptr) impl_->target->pushViewMatrix(view);
}

void SurfaceRenderer::popViewMatrix() {
  impl_->viewMatrices.pop_back();
  // One pop too many removes the base matrix; the identity takes its place, so the next draw still
  // finds a view.
  if (impl_->viewMatrices.empty()) impl_->viewMatrices.emplace_back(1.0f);
  if (impl_->target != nullptr) impl_->target->popViewMatrix();
}

void SurfaceRenderer::setCurtainLimit(float amount) {
  if (impl_->target != nullptr) return;
  impl_->sceneProgram->use();
  // The amount is scaled to half the image width: 1 gives WIDTH / 2, 0.5 gives WIDTH / 4. Both
  // edges go back to full size, replacing what setShaderParam may have set.
  SetSceneUniform(*impl_, "curtainAmount", amount * FrameBuffer::WIDTH * 0.5f);
  SetSceneUniform(*impl_, "curtainRightEdge", static_cast<float>(FrameBuffer::WIDTH));
  SetSceneUniform(*impl_, "curtainTopEdge", static_cast<float>(FrameBuffer::HEIGHT));
}

// Unlike setCurtainLimit, this does not make the scene program current; the caller needs it
// current for the value to count.
void SurfaceRenderer::setShaderParam(const std::string& name, float value) {
  if (impl_->target != nullptr) {
    impl_->target->shaderParam(name, value);
    return;
  }
  SetSceneUniform(*impl_, name, value);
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

void SurfaceRenderer::allowFastPaths(bool allowed) {
  if (impl_->target != nullptr) return;
  // Kept as well as passed on, because sceneUniform() combines it with each later change;
  // otherwise the next uniform could switch the variants back on.
  impl_->variantsAllowed = allowed;
  impl_->batchRenderer->plain(allowed && impl_->effectsOff());
  impl_->frameBuffer->allowFastPaths(allowed);
}

} // namespace Velkor
