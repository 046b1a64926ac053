#pragma once
#include "Runtime/Image/ImageView.h"

enum ImageBlitResult
{
    kImageBlitDone = 0,
    kImageBlitNoData,            // a view without usable memory: nothing written
    kImageBlitSizeMismatch,      // the views differ in width or height: nothing written
    kImageBlitUnsupportedFormat, // a compressed or unknown format, or a pair without a conversion
};

// Converts the source's pixels into the destination's format, row by row; both views have the same
// size. Equal formats copy rows as they are (R16 and the packed 16-bit format only so). Between 8-bit
// and packed formats the colour goes through bytes; any pair with a float or half format goes through
// floats, clamped to [0, 1] only where the destination quantises. Failures other than a missing
// view are reported in the log.
ImageBlitResult ImageBlit(const ImageView& destination, const ImageView& source);
