/*
 * Declares one function and brings low/low.h along to its includers.
 */
#pragma once

#include "low/low.h"

int High();
