#pragma once

namespace Velkor {

namespace Heaps {
class HeapProfiler;
}

// Reserves the arenas of the pooled types and registers their usage probes with the
// profiler, in the profiler's series order.
void SetupHeaps(Heaps::HeapProfiler* profiler);

} // namespace Velkor
