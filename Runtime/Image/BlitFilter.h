#pragma once
#include <cstdint>

// How a blit fills a destination of another size. The row blitter knows the first three; the
// high-quality resample is ImageView::Blit's, and at equal sizes it converts like kBlitFilterNone.
enum BlitFilter : int32_t
{
    kBlitFilterNone = 0, // copy or convert the top-left overlap
    kBlitFilterPoint = 1,
    kBlitFilterBilinear = 2,
    kBlitFilterResample = 3,
};
