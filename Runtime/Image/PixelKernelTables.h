#pragma once
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Image/PixelRowJob.h"

// The static kernel tables behind RowConverter and LookupPixelKernel; null where a table has no entry.
namespace pixelkernels
{
// The direct 8-bit conversion of the pair, when the conversion table holds one.
PixelRowKernel DirectIntegerKernel(TextureFormat source, TextureFormat destination);
PixelRowKernel ARGB32ToFloatKernel(TextureFormat destination);
PixelRowKernel FloatToARGB32Kernel(TextureFormat source);
PixelRowKernel FloatToFloatKernel(TextureFormat source, TextureFormat destination);

PixelRowKernel PointKernel(int32_t bytesPerPixel);
PixelRowKernel BilinearKernel(TextureFormat format);
PixelRowKernel FloatBilinearKernel(TextureFormat format);
} // namespace pixelkernels
