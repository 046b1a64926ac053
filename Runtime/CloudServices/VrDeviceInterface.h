#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The table native plug-ins find in the plug-in interface registry to offer VR devices: only devices the
// build settings enable are taken.
struct VrDeviceInterface
{
    static constexpr uint64_t kGUIDHigh = 0x3C1FEEFF22F14E65ULL;
    static constexpr uint64_t kGUIDLow = 0x80CCBA4F19682DF3ULL;

    void (*registerDevice)(const void* descriptor);
    int32_t (*getStereoDeviceValue)();

    // No stereo display device exists here, so there is nothing to ask: 0.
    static int32_t GetStereoDeviceValue();
};

// A plug-in's device descriptor: 688 bytes beginning with the device's zero-terminated name; the rest is
// kept as it came.
constexpr size_t kVrDeviceDescriptorSize = 688;
using VrDeviceDescriptor = std::array<uint8_t, kVrDeviceDescriptorSize>;

// The process's descriptors, in registration order. Main thread.
namespace VrDeviceRegistry
{
// Taken when an enabled device has the descriptor's name (letter case aside); it replaces a descriptor of
// that name.
void Register(const void* descriptor);
// The first descriptor whose name equals the given one, ASCII letter case aside; null when none does.
const VrDeviceDescriptor* Find(const char* name);
const std::vector<VrDeviceDescriptor>& Descriptors();
void Clear();
} // namespace VrDeviceRegistry

// Puts the table in the plug-in interface registry; nothing while that registry does not exist.
void PublishVrDeviceInterface();
