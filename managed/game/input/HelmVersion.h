#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// A dotted version number: the library's own, the engine's, and the limits a device profile declares.
struct HelmVersion
{
    PRAVIX_VALUE_TYPE(HelmVersion)

    PRAVIX_FIELD(Major, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(Minor, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(Patch, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(Build, pravix::kFieldPublic, int32_t) = 0;

    constexpr HelmVersion() = default;
    constexpr HelmVersion(int32_t major, int32_t minor, int32_t patch, int32_t build)
        : Major(major), Minor(minor), Patch(patch), Build(build)
    {
    }

    static constexpr HelmVersion OfLibrary() { return HelmVersion(1, 5, 9, 5993); }
    // Major, minor and patch from the start of the engine's version text; a text that does not begin
    // with three numbers separated by points raises FormatException.
    static HelmVersion OfEngine();
    static HelmVersion Parse(pravix::String* text);

    // -1, 0 or 1, comparing Major, Minor, Patch and Build in turn, signed.
    int32_t CompareTo(const HelmVersion& other) const;
    int32_t GetHashCode() const { return Major ^ Minor ^ Patch ^ Build; }
    // True for a boxed version exactly of this type that compares equal; false for null and any other type.
    bool EqualsObject(pravix::Object* other) const;
    // "1.5.9" when Build is 0, else "1.5.9.5993".
    pravix::String* ToString() const;
    // "1.5.9" when Build is 0, else "1.5.9 build 5993".
    pravix::String* ToLongString() const;

    friend bool operator==(const HelmVersion& a, const HelmVersion& b) { return a.CompareTo(b) == 0; }
    friend bool operator!=(const HelmVersion& a, const HelmVersion& b) { return a.CompareTo(b) != 0; }
    friend bool operator<(const HelmVersion& a, const HelmVersion& b) { return a.CompareTo(b) < 0; }
    friend bool operator<=(const HelmVersion& a, const HelmVersion& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>(const HelmVersion& a, const HelmVersion& b) { return a.CompareTo(b) > 0; }
    friend bool operator>=(const HelmVersion& a, const HelmVersion& b) { return a.CompareTo(b) >= 0; }
};
} // namespace Game
