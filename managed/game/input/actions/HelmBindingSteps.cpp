#include "managed/game/input/actions/HelmBindingSteps.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmControlType.h"

namespace Game::HelmBindingSteps
{
namespace
{
bool IsRealControl(HelmDevice* device, int32_t code)
{
    return device->HasControl(code);
}
} // namespace

pravix::String* HandleOrName(HelmDevice* device, int32_t code)
{
    return IsRealControl(device, code) ? device->ControlByType(code)->Handle() : HelmControlTypeName(code);
}

void Refuse(const char* what, int64_t value)
{
    pravix::Throw(pravix::NewObject<pravix::FormatException>(
        pravix::Str((std::string(what) + " " + std::to_string(value) + " is out of range.").c_str())));
}

int32_t ReadInRange(pravix::BinaryReader* reader, const char* what, int32_t lowest, int32_t highest)
{
    const int32_t value = reader->ReadInt32();
    if (value < lowest || value > highest)
        Refuse(what, value);
    return value;
}
} // namespace Game::HelmBindingSteps
