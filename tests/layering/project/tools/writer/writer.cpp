/*
 * The exit code is Low's result, where 0 means success.
 */
#include "writer/writer.h"

int main() { return Low(); }
