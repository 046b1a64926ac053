#include "Runtime/CloudServices/VrDeviceInterface.h"

#include <cstring>
#include <string>

#include "Runtime/Scenes/PluginInterfaceRegistry.h"
#include "Runtime/Settings/BuildSettings.h"

namespace
{
std::vector<VrDeviceDescriptor> s_Descriptors;

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; a++, b++)
    {
        if (LowerAscii(*a) != LowerAscii(*b))
            return false;
    }
    return *a == *b;
}

// The name ends at its terminator or at the record's end, whichever comes first.
std::string DescriptorName(const uint8_t* descriptor)
{
    const char* text = reinterpret_cast<const char*>(descriptor);
    return std::string(text, strnlen(text, kVrDeviceDescriptorSize));
}

const VrDeviceInterface s_Interface = {&VrDeviceRegistry::Register, &VrDeviceInterface::GetStereoDeviceValue};
} // namespace

int32_t VrDeviceInterface::GetStereoDeviceValue()
{
    return 0;
}

void VrDeviceRegistry::Register(const void* descriptor)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(descriptor);
    const std::string name = DescriptorName(bytes);
    const BuildSettings* build = GetBuildSettings();
    if (build == nullptr)
        return;
    bool enabled = false;
    for (const EngineString& device : build->enabledVRDevices)
        enabled = enabled || EqualIgnoringAsciiCase(device.c_str(), name.c_str());
    if (!enabled)
        return;
    if (const VrDeviceDescriptor* existing = Find(name.c_str()))
        s_Descriptors.erase(s_Descriptors.begin() + (existing - s_Descriptors.data()));
    VrDeviceDescriptor copy;
    std::memcpy(copy.data(), bytes, kVrDeviceDescriptorSize);
    s_Descriptors.push_back(copy);
}

const VrDeviceDescriptor* VrDeviceRegistry::Find(const char* name)
{
    for (const VrDeviceDescriptor& descriptor : s_Descriptors)
    {
        if (EqualIgnoringAsciiCase(DescriptorName(descriptor.data()).c_str(), name))
            return &descriptor;
    }
    return nullptr;
}

const std::vector<VrDeviceDescriptor>& VrDeviceRegistry::Descriptors()
{
    return s_Descriptors;
}

void VrDeviceRegistry::Clear()
{
    s_Descriptors.clear();
}

void PublishVrDeviceInterface()
{
    RegisterPluginInterfaceByHalves(VrDeviceInterface::kGUIDHigh, VrDeviceInterface::kGUIDLow, &s_Interface);
}
