#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Image/ImageView.h"

// Copies a block-compressed level of sourceWidth x height pixels into one whose rows are
// destinationWidth pixels wide (both rounded up to whole blocks). With zeroFill the rest of each
// destination block row and the block rows up to destinationHeight are cleared. Rows and blocks that
// do not fit the destination are left out.
void CopyImageRowsPadded(TextureFormat format, const uint8_t* source, int32_t sourceWidth, int32_t height,
                         uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight, bool zeroFill);

// Repeats the last used pixel of each used row to the image's width, and the last used row (so
// extended) into every row above usedHeight, so filtering near the used area's edges sees no garbage.
void PadImageEdges(const ImageView& image, int32_t usedWidth, int32_t usedHeight);

// Normal maps stored with x in alpha and y in green become x, y and the rebuilt z in red, green and
// blue, with an opaque alpha.
void UnpackSwizzledNormalMap(ColorRGBA32* pixels, int64_t count);
