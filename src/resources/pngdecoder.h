#pragma once

#include <cstddef>

namespace Velkor::Pak {

// The common case of an atlas image, decoded quickly: an 8-bit RGB or RGBA PNG without
// interlacing, palette or transparency key. The compressed rows are inflated one at a
// time straight into the RGBA result, so no second copy of the image is ever made.
// Returns the pixels (rows from the first stored row, freed with FreePlainPng) and sets
// width and height; returns null for any other or any damaged file, which the general
// decoder then reads (and reports) as it always did.
unsigned char* DecodePlainPng(const unsigned char* bytes, size_t size, int* width, int* height);
void FreePlainPng(void* pixels);

} // namespace Velkor::Pak
