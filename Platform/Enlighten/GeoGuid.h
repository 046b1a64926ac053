#pragma once
#include <cstdint>

namespace Geo
{
// The 128-bit identity of a system, probe set, light or environment; ordered as two unsigned 64-bit
// words, the first word first.
struct GeoGuid
{
    uint64_t A = 0;
    uint64_t B = 0;

    friend bool operator==(const GeoGuid&, const GeoGuid&) = default;
    friend bool operator<(const GeoGuid& a, const GeoGuid& b) { return a.A != b.A ? a.A < b.A : a.B < b.B; }
};
} // namespace Geo
