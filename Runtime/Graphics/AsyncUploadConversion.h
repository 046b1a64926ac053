#pragma once
#include <cstdint>

#include "Runtime/Graphics/UploadImageData.h"

// Makes the device-sized copies of streamed pixels, level by level for every image: the rescaled copy
// (skipped for a padded upload) bilinearly from the level that best fits it, the padded copy by copying
// that level into its corner and repeating the edges (whole blocks and zeros for a compressed copy).
// A level that cannot be decoded leaves that level of the copy as it was. sourceSize bounds every read
// of the source.
void ConvertStreamedImages(const UploadImageData& source, int64_t sourceSize, int32_t imageCount, bool padOnly,
                           const UploadImageData& rescaled, const UploadImageData& padded);
