#pragma once
#include <cstdint>

// The engine's float curves evaluate in one rotation order only, the default one; the JSON form still
// carries the member, so the writer gives this value and the reader accepts and drops what it finds.
inline constexpr int32_t kJsonCurveRotationOrder = 4;
