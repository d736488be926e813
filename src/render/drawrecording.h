#pragma once

#include "render/vertex.h"

#include <glm/glm.hpp>

#include <vector>

namespace Velkor {

// The quads a run of draws gave the batch, kept so that an unchanged picture can be
// handed to the driver again without walking its surfaces (SurfaceRenderer::record).
struct DrawRecording {
  // One per draw: its surface's texture, and whether it gave a quad (four vertices).
  struct Draw {
    unsigned texture = 0;
    bool quad = false;
  };
  std::vector<Draw> draws;
  std::vector<Vertex> vertices;
  // The view matrix the quads were placed with.
  glm::mat4 view{1.0f};
  // Cleared when a draw could look different next time by itself (a running animation
  // of more than one frame) or the view changed within the run: then it must not be replayed.
  bool still = true;

  void clear() {
    draws.clear();
    vertices.clear();
    view = glm::mat4(1.0f);
    still = true;
  }
};

} // namespace Velkor
