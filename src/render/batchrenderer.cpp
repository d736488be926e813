#include "render/batchrenderer.h"

#include "render/animation.h"
#include "render/drawrecording.h"
#include "render/framebuffer.h"
#include "render/shaderprogram.h"
#include "render/surface.h"
#include "render/vertex.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Velkor {

namespace {

constexpr int BUFFER_COUNT = 3;
constexpr int VERTICES_PER_QUAD = 4;
constexpr int INDICES_PER_QUAD = 6;
// Vertex and index buffers start with room for this many quads and double when a batch
// needs more, up to MAX_QUADS: most frames never need the 8.8 MB a full buffer takes.
constexpr int FIRST_CAPACITY = 4096;
// How much nearer than everything before it a quad must lie to pass the depth test for certain:
// some steps of the 24-bit depth image, so that rounding cannot make two depths equal.
constexpr float DEPTH_MARGIN = 1e-6f;
// The cleared depth image, which no fragment passes at.
constexpr float FARTHEST = -1.0f;

GLsizeiptr VertexBytes(int quads) {
  return static_cast<GLsizeiptr>(quads) * VERTICES_PER_QUAD * static_cast<GLsizeiptr>(sizeof(Vertex));
}

// Two triangles per quad: top-left, top-right, bottom-right and top-left, bottom-right, bottom-left.
void UploadIndices(GLuint buffer, int quads) {
  std::vector<GLuint> indices;
  indices.reserve(static_cast<size_t>(quads) * INDICES_PER_QUAD);
  for (GLuint q = 0; q < static_cast<GLuint>(quads); ++q) {
    const GLuint b = q * VERTICES_PER_QUAD;
    for (GLuint i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_DYNAMIC_DRAW);
}

// Model corners in drawing order: top-left, top-right, bottom-right, bottom-left.
const glm::vec4 CORNERS[VERTICES_PER_QUAD] = {
    {-1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, -1.0f, 0.0f, 1.0f}, {-1.0f, -1.0f, 0.0f, 1.0f}};

} // namespace

struct BatchRendererImpl {
  ShaderProgram* program = nullptr;
  ShaderProgram* noEffects = nullptr;
  ShaderProgram* oneTexture = nullptr;
  ShaderProgram* orderedNoEffects = nullptr;
  ShaderProgram* orderedOneTexture = nullptr;
  FrameBuffer* depthTarget = nullptr;
  bool plain = false;
  // The largest depth of the frame's quads so far, and whether every quad of the current batch
  // lay nearer (by DEPTH_MARGIN) than all quads before it.
  float nearest = FARTHEST;
  bool batchOrdered = true;
  bool flushing = false;
  GLuint vertexBuffers[BUFFER_COUNT] = {};
  GLuint indexBuffer = 0;
  int currentBuffer = 0;
  int indexCount = 0;
  int textureUnitsUsed = 0;
  std::unordered_map<unsigned, int> textureUnits;
  int samplerUnits[BatchRenderer::TEXTURE_UNITS] = {0, 1, 2, 3};
  Vertex* writePointer = nullptr;
  // Start of the mapped vertex buffer.
  Vertex* mapped = nullptr;
  // Quads each vertex buffer, and the index buffer, has room for.
  int capacity[BUFFER_COUNT] = {};
  int indexCapacity = 0;
  int earlyFlushes = 0;
  DrawRecording* recording = nullptr;
};

BatchRenderer::BatchRenderer(ShaderProgram* program) : impl_(std::make_unique<BatchRendererImpl>()) {
  impl_->program = program;
  glGenBuffers(BUFFER_COUNT, impl_->vertexBuffers);
  for (int i = 0; i < BUFFER_COUNT; ++i) {
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffers[i]);
    glBufferData(GL_ARRAY_BUFFER, VertexBytes(FIRST_CAPACITY), nullptr, GL_DYNAMIC_DRAW);
    SetVertexAttributes();
    impl_->capacity[i] = FIRST_CAPACITY;
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  glGenBuffers(1, &impl_->indexBuffer);
  UploadIndices(impl_->indexBuffer, FIRST_CAPACITY);
  impl_->indexCapacity = FIRST_CAPACITY;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

BatchRenderer::~BatchRenderer() {
  glDeleteBuffers(BUFFER_COUNT, impl_->vertexBuffers);
  glDeleteBuffers(1, &impl_->indexBuffer);
}

void BatchRenderer::setVariants(ShaderProgram* noEffects, ShaderProgram* oneTexture) {
  impl_->noEffects = noEffects;
  impl_->oneTexture = oneTexture;
}

void BatchRenderer::setOrderedVariants(ShaderProgram* noEffects, ShaderProgram* oneTexture) {
  impl_->orderedNoEffects = noEffects;
  impl_->orderedOneTexture = oneTexture;
}

void BatchRenderer::setDepthTarget(FrameBuffer* frameBuffer) {
  impl_->depthTarget = frameBuffer;
}

void BatchRenderer::plain(bool on) {
  impl_->plain = on;
}

void BatchRenderer::begin() {
  impl_->nearest = FARTHEST;
  startBatch();
}

void BatchRenderer::startBatch() {
  impl_->batchOrdered = true;
  impl_->program->setUniformIntArray("tex", TEXTURE_UNITS, impl_->samplerUnits);
  impl_->indexCount = 0;
  glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffers[impl_->currentBuffer]);
  SetVertexAttributes();
  impl_->writePointer = static_cast<Vertex*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
  impl_->mapped = impl_->writePointer;
}

void BatchRenderer::grow() {
  // The quads written so far move into a store twice the size; the draw sees no difference.
  const int current = impl_->currentBuffer;
  const int capacity = std::min(impl_->capacity[current] * 2, MAX_QUADS);
  const std::vector<Vertex> written(impl_->mapped, impl_->writePointer);
  glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffers[current]);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  glBufferData(GL_ARRAY_BUFFER, VertexBytes(capacity), nullptr, GL_DYNAMIC_DRAW);
  impl_->mapped = static_cast<Vertex*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
  std::copy(written.begin(), written.end(), impl_->mapped);
  impl_->writePointer = impl_->mapped + written.size();
  impl_->capacity[current] = capacity;
  if (capacity > impl_->indexCapacity) {
    UploadIndices(impl_->indexBuffer, capacity);
    impl_->indexCapacity = capacity;
  }
}

void BatchRenderer::bindNewTexture(unsigned texture) {
  // A fifth unit does not exist in the shader's sampler array: draw what is queued first.
  if (impl_->textureUnitsUsed == TEXTURE_UNITS) flush();
  impl_->program->bindTexture(texture, static_cast<unsigned>(impl_->textureUnitsUsed));
  impl_->textureUnits.emplace(texture, impl_->textureUnitsUsed);
  ++impl_->textureUnitsUsed;
}

namespace {

// Whether the surface's texel can change from one frame to the next by itself.
bool Moving(const Surface* surface) {
  const Animation* animation = surface->animation.get();
  if (animation == nullptr || !surface->animated || animation->isFrozen()) return false;
  try {
    return animation->frameCount(animation->currentTrack()) > 1;
  } catch (const std::out_of_range&) {
    return true;
  }
}

void Keep(DrawRecording* recording, const Surface* surface, const glm::mat4& view, const Vertex* quad) {
  recording->draws.push_back({surface->texture, true});
  recording->vertices.insert(recording->vertices.end(), quad, quad + VERTICES_PER_QUAD);
  if (view != recording->view || Moving(surface)) recording->still = false;
}

} // namespace

void BatchRenderer::batch(Surface* surface, double dt, const glm::mat4& view) {
  if (impl_->textureUnits.count(surface->texture) == 0) bindNewTexture(surface->texture);
  if (!surface->drawable || !surface->visible) {
    if (impl_->recording != nullptr) impl_->recording->draws.push_back({surface->texture, false});
    return;
  }
  // The mapped buffer holds MAX_QUADS quads; never write past it.
  if (impl_->indexCount == MAX_QUADS * INDICES_PER_QUAD) {
    flush();
    bindNewTexture(surface->texture);
  }
  if (impl_->indexCount == impl_->capacity[impl_->currentBuffer] * INDICES_PER_QUAD) grow();
  const float unit = static_cast<float>(impl_->textureUnits.at(surface->texture));

  float span[4];
  surface->texel(dt, span);
  const float left = span[2];
  const float top = span[3];
  const float texcoords[VERTICES_PER_QUAD][2] = {
      {left, top}, {left + span[0], top}, {left + span[0], top + span[1]}, {left, top + span[1]}};
  const glm::vec4& c = surface->color();
  const float contrast = surface->contrast;
  const glm::mat4 transform = view * surface->transformation();

  float farthest = 1.0f;
  float nearest = -1.0f;
  for (int i = 0; i < VERTICES_PER_QUAD; ++i) {
    const glm::vec4 p = transform * CORNERS[i];
    farthest = std::min(farthest, p.z);
    nearest = std::max(nearest, p.z);
    Vertex* v = impl_->writePointer;
    *v = Vertex{p.x, p.y, p.z, 1.0f,
                c.r * contrast, c.g * contrast, c.b * contrast, c.a,
                texcoords[i][0], texcoords[i][1], unit};
    surface->clip(v, span);
    ++impl_->writePointer;
  }
  impl_->indexCount += INDICES_PER_QUAD;
  if (!(farthest > impl_->nearest + DEPTH_MARGIN)) impl_->batchOrdered = false;
  impl_->nearest = std::max(impl_->nearest, nearest);
  if (impl_->recording != nullptr) Keep(impl_->recording, surface, view, impl_->writePointer - VERTICES_PER_QUAD);

  if (impl_->textureUnitsUsed == TEXTURE_UNITS) flush();
}

void BatchRenderer::record(DrawRecording* into) {
  impl_->recording = into;
}

void BatchRenderer::replay(const DrawRecording& recording) {
  // Replayed quads keep no depth record, so neither their batch nor any after them may
  // skip the depth test.
  impl_->nearest = std::numeric_limits<float>::max();
  const Vertex* from = recording.vertices.data();
  // Runs of one texture are common: its unit holds until a flush empties the units.
  unsigned lastTexture = 0;
  float lastUnit = -1.0f;
  int flushes = impl_->earlyFlushes;
  for (const DrawRecording::Draw& draw : recording.draws) {
    if (impl_->earlyFlushes != flushes) {
      flushes = impl_->earlyFlushes;
      lastUnit = -1.0f;
    }
    if (lastUnit >= 0.0f && draw.texture == lastTexture && draw.quad &&
        impl_->indexCount < MAX_QUADS * INDICES_PER_QUAD &&
        impl_->indexCount < impl_->capacity[impl_->currentBuffer] * INDICES_PER_QUAD) {
      std::copy(from, from + VERTICES_PER_QUAD, impl_->writePointer);
      for (int i = 0; i < VERTICES_PER_QUAD; ++i) impl_->writePointer[i].unit = lastUnit;
      impl_->writePointer += VERTICES_PER_QUAD;
      from += VERTICES_PER_QUAD;
      impl_->indexCount += INDICES_PER_QUAD;
      impl_->batchOrdered = false;
      continue;
    }
    if (impl_->textureUnits.count(draw.texture) == 0) bindNewTexture(draw.texture);
    if (!draw.quad) continue;
    // As batch() does: never past the mapped buffer, which grows as it fills.
    if (impl_->indexCount == MAX_QUADS * INDICES_PER_QUAD) {
      flush();
      bindNewTexture(draw.texture);
    }
    if (impl_->indexCount == impl_->capacity[impl_->currentBuffer] * INDICES_PER_QUAD) grow();
    const float unit = static_cast<float>(impl_->textureUnits.at(draw.texture));
    for (int i = 0; i < VERTICES_PER_QUAD; ++i) {
      *impl_->writePointer = *from++;
      impl_->writePointer->unit = unit;
      ++impl_->writePointer;
    }
    impl_->indexCount += INDICES_PER_QUAD;
    impl_->batchOrdered = false;
    if (impl_->textureUnitsUsed == TEXTURE_UNITS) flush();
    lastTexture = draw.texture;
    lastUnit = unit;
  }
}

void BatchRenderer::flush() {
  end();
  // A later batch may need the depth this one writes.
  impl_->flushing = true;
  draw();
  impl_->flushing = false;
  ++impl_->earlyFlushes;
  startBatch();
}

void BatchRenderer::end() {
  glUnmapBuffer(GL_ARRAY_BUFFER);
  impl_->writePointer = nullptr;
  impl_->mapped = nullptr;
  impl_->currentBuffer = (impl_->currentBuffer + 1) % BUFFER_COUNT;
}

void BatchRenderer::draw() {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
  if (impl_->indexCount > 0) {
    const bool oneTexture = impl_->textureUnitsUsed == 1;
    ShaderProgram* variant = nullptr;
    bool depthFree = false;
    if (impl_->plain && impl_->batchOrdered && !impl_->flushing) {
      variant = oneTexture && impl_->orderedOneTexture ? impl_->orderedOneTexture : impl_->orderedNoEffects;
      depthFree = variant != nullptr;
    }
    if (impl_->plain && variant == nullptr) variant = oneTexture && impl_->oneTexture ? impl_->oneTexture : impl_->noEffects;
    if (depthFree) {
      glDisable(GL_DEPTH_TEST);
    } else if (impl_->depthTarget != nullptr) {
      impl_->depthTarget->prepareDepth();
    }
    // The scene program stays current around the draw: uniforms set during the frame go to it.
    if (variant != nullptr) variant->activate();
    glDrawElements(GL_TRIANGLES, impl_->indexCount, GL_UNSIGNED_INT, nullptr);
    if (variant != nullptr) impl_->program->activate();
    if (depthFree) glEnable(GL_DEPTH_TEST);
  }
  impl_->indexCount = 0;
  impl_->textureUnits.clear();
  impl_->textureUnitsUsed = 0;
}

int BatchRenderer::earlyFlushes() const {
  return impl_->earlyFlushes;
}

} // namespace Velkor
