/*
 * Declares Low for callers, which need no more than its signature.
 */
#pragma once

int Low();
