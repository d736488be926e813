#pragma once

// Surfaces own their script argument table; the value type is the scripting subsystem's.
#include "scriptvalues/luatypes.h"
