#pragma once
#include <cstdint>

struct TexelIdMap;

// The CPU side of a GI capture. Images are 4 bytes a texel (R, G, B, coverage in A), rows packed.

// Fills each uncovered texel (alpha 0) of the source from its covered neighbours in the 3 x 3 block
// around it (cut to the image) into the destination, weighting colours by their coverage; covered texels
// are copied; a texel without a covered neighbour is left as the destination held it. With a map only
// neighbours of the texel's own identifier count.
void DilateGIImage(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, const TexelIdMap* map);
// Averages each 2 x 2 block into the start of the buffer (rows of width / 2).
void HalveGIImage(uint8_t* pixels, int32_t width, int32_t height);
// The dilation passes, then the halvings, of width x height texels, into the output (the final size);
// false when the scratch buffers cannot be had.
bool DilateAndDownsample(const uint8_t* image, int32_t width, int32_t height, int32_t halvings, int32_t dilations,
                         uint8_t* output, const TexelIdMap* map);
