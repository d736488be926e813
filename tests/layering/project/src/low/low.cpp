/*
 * Low is a constant 0, the end of the call chain.
 */
#include "low/low.h"

int Low() { return 0; }
