#include "render/batchrenderer.h"

#include "render/shaderprogram.h"
#include "render/surface.h"
#include "render/vertex.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

namespace Velkor {

namespace {

constexpr int BUFFER_COUNT = 3;
constexpr int VERTICES_PER_QUAD = 4;
constexpr int INDICES_PER_QUAD = 6;
constexpr GLsizeiptr VERTEX_BUFFER_BYTES =
    static_cast<GLsizeiptr>(BatchRenderer::MAX_QUADS) * VERTICES_PER_QUAD * sizeof(Vertex);

// Model corners in drawing order: top-left, top-right, bottom-right, bottom-left.
const glm::vec4 CORNERS[VERTICES_PER_QUAD] = {
    {-1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, -1.0f, 0.0f, 1.0f}, {-1.0f, -1.0f, 0.0f, 1.0f}};

} // namespace

struct BatchRendererImpl {
  ShaderProgram* program = nullptr;
  ShaderProgram* noEffects = nullptr;
  ShaderProgram* oneTexture = nullptr;
  bool plain = false;
  GLuint vertexBuffers[BUFFER_COUNT] = {};
  GLuint indexBuffer = 0;
  int currentBuffer = 0;
  int indexCount = 0;
  int textureUnitsUsed = 0;
  std::unordered_map<unsigned, int> textureUnits;
  int samplerUnits[BatchRenderer::TEXTURE_UNITS] = {0, 1, 2, 3};
  Vertex* writePointer = nullptr;
  int earlyFlushes = 0;
};

BatchRenderer::BatchRenderer(ShaderProgram* program) : impl_(std::make_unique<BatchRendererImpl>()) {
  impl_->program = program;
  glGenBuffers(BUFFER_COUNT, impl_->vertexBuffers);
  for (GLuint buffer : impl_->vertexBuffers) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, VERTEX_BUFFER_BYTES, nullptr, GL_DYNAMIC_DRAW);
    SetVertexAttributes();
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  std::vector<GLuint> indices;
  indices.reserve(static_cast<size_t>(MAX_QUADS) * INDICES_PER_QUAD);
  for (GLuint q = 0; q < static_cast<GLuint>(MAX_QUADS); ++q) {
    const GLuint b = q * VERTICES_PER_QUAD;
    for (GLuint i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
  }
  glGenBuffers(1, &impl_->indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_DYNAMIC_DRAW);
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

void BatchRenderer::plain(bool on) {
  impl_->plain = on;
}

void BatchRenderer::begin() {
  impl_->program->setUniformIntArray("tex", TEXTURE_UNITS, impl_->samplerUnits);
  impl_->indexCount = 0;
  glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffers[impl_->currentBuffer]);
  SetVertexAttributes();
  impl_->writePointer = static_cast<Vertex*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
}

void BatchRenderer::bindNewTexture(unsigned texture) {
  // A fifth unit does not exist in the shader's sampler array: draw what is queued first.
  if (impl_->textureUnitsUsed == TEXTURE_UNITS) flush();
  impl_->program->bindTexture(texture, static_cast<unsigned>(impl_->textureUnitsUsed));
  impl_->textureUnits.emplace(texture, impl_->textureUnitsUsed);
  ++impl_->textureUnitsUsed;
}

void BatchRenderer::batch(Surface* surface, double dt, const glm::mat4& view) {
  if (impl_->textureUnits.count(surface->texture) == 0) bindNewTexture(surface->texture);
  if (!surface->drawable || !surface->visible) return;
  // The mapped buffer holds MAX_QUADS quads; never write past it.
  if (impl_->indexCount == MAX_QUADS * INDICES_PER_QUAD) {
    flush();
    bindNewTexture(surface->texture);
  }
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

  for (int i = 0; i < VERTICES_PER_QUAD; ++i) {
    const glm::vec4 p = transform * CORNERS[i];
    Vertex* v = impl_->writePointer;
    *v = Vertex{p.x, p.y, p.z, 1.0f,
                c.r * contrast, c.g * contrast, c.b * contrast, c.a,
                texcoords[i][0], texcoords[i][1], unit};
    surface->clip(v, span);
    ++impl_->writePointer;
  }
  impl_->indexCount += INDICES_PER_QUAD;

  if (impl_->textureUnitsUsed == TEXTURE_UNITS) flush();
}

void BatchRenderer::flush() {
  end();
  draw();
  ++impl_->earlyFlushes;
  begin();
}

void BatchRenderer::end() {
  glUnmapBuffer(GL_ARRAY_BUFFER);
  impl_->writePointer = nullptr;
  impl_->currentBuffer = (impl_->currentBuffer + 1) % BUFFER_COUNT;
}

void BatchRenderer::draw() {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
  if (impl_->indexCount > 0) {
    ShaderProgram* variant = nullptr;
    if (impl_->plain) variant = impl_->textureUnitsUsed == 1 && impl_->oneTexture ? impl_->oneTexture : impl_->noEffects;
    // The scene program stays current around the draw: uniforms set during the frame go to it.
    if (variant != nullptr) variant->activate();
    glDrawElements(GL_TRIANGLES, impl_->indexCount, GL_UNSIGNED_INT, nullptr);
    if (variant != nullptr) impl_->program->activate();
  }
  impl_->indexCount = 0;
  impl_->textureUnits.clear();
  impl_->textureUnitsUsed = 0;
}

int BatchRenderer::earlyFlushes() const {
  return impl_->earlyFlushes;
}

} // namespace Velkor
