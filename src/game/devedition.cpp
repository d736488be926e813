#include "core/partner.h"

namespace Velkor {

// Linked only into development builds, in place of the standalone answer.
bool Partner::IsDevBuild() { return true; }

} // namespace Velkor
