#pragma once

#include "core/resource.h"

namespace Velkor {

class SurfaceRenderer;
class SurfaceComposer;
class AudioPlayer;
class EventAggregator;
class I18n;

// The service record handed to nearly every constructor. It owns its copy of the
// resource index and nothing else.
struct GameContext {
  ResourceIndex resources;
  SurfaceRenderer* renderer = nullptr;
  SurfaceComposer* composer = nullptr;
  AudioPlayer* audio = nullptr;
  EventAggregator* events = nullptr;
  I18n* i18n = nullptr;
  bool showFps = false;
};

} // namespace Velkor
