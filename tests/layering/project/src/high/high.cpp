/*
 * High returns whatever Low does, so it depends on that function.
 */
#include "high/high.h"

int High() { return Low(); }
