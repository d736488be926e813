/*
 * Sets up pooled storage for six types and hands the profiler one usage probe per type. The probes
 * are file-level objects, so the raw pointers given away outlive the profiler that main creates.
 */
#include "game/setup.h"

#include "devtools/heapprofiler.h"
#include "gameplay/enemies/scriptedenemy.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"

namespace Velkor {

namespace {
Heaps::TypeProfiler<Surface> surfaceProbe("Surface heap", "#ff0000");
Heaps::TypeProfiler<ScriptEnvironment> scriptProbe("Script heap", "#005500");
Heaps::TypeProfiler<Animation> animationProbe("Animation heap", "#0000ff");
Heaps::TypeProfiler<PhysicalProperties> physicsProbe("Physics heap", "#ff00ff");
Heaps::TypeProfiler<ScriptedEnemy> entityProbe("Entity heap", "#555500");
Heaps::TypeProfiler<Scripting::LuaMember> luaMemberProbe("Lua Member heap", "#00ff00");
} // namespace

// The profiler must not be null: main builds one even when the profiler option is absent.
void SetupHeaps(Heaps::HeapProfiler* profiler) {
  PoolAllocator<ScriptedEnemy>::get().setup();
  PoolAllocator<Surface>::get().setup();
  PoolAllocator<PhysicalProperties>::get().setup();
  PoolAllocator<Animation>::get().setup();
  PoolAllocator<ScriptEnvironment>::get().setup();
  PoolAllocator<Scripting::LuaMember>::get().setup();

  // This order differs from the pool order above and is the one the profiler's series follow, so
  // moving a probe here moves its series.
  for (Heaps::Profiler* probe : std::initializer_list<Heaps::Profiler*>{
           &surfaceProbe, &scriptProbe, &animationProbe, &physicsProbe, &entityProbe, &luaMemberProbe})
    profiler->addSubProfiler(probe);
}

} // namespace Velkor
