#include "managed/game/input/HelmUnmappedProfile.h"

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmUnmappedProfile, Game::HelmJoystickProfile) {}

namespace Game
{
namespace
{

HelmMapping* Numbered(HelmInputSource* source, const char* handle, int32_t index, int32_t firstCode)
{
    HelmMapping* mapping = pravix::NewObject<HelmMapping>();
    mapping->SetHandle(pravix::Str((handle + std::to_string(index)).c_str()));
    mapping->SetSource(source);
    mapping->SetTargetCode(firstCode + index);
    return mapping;
}
} // namespace

HelmUnmappedProfile::HelmUnmappedProfile(pravix::String* joystickName)
{
    pravix::String* quote = pravix::Literal<"\"">();
    SetDisplayName(pravix::Literal<"Unknown Controller">());
    SetMetaText(pravix::String::Concat(pravix::String::Concat(quote, joystickName), quote));
    SetIncludedPlatforms(nullptr);
    SetJoystickNameList(TextArray::From({joystickName}));

    MappingArray* analogs = MappingArray::New(4 + HelmUnmappedProfile::kIndexCount);
    (*analogs)[0] = MapLeftStickLeft(SharedAnalog(0));
    (*analogs)[1] = MapLeftStickRight(SharedAnalog(0));
    (*analogs)[2] = MapLeftStickUp(SharedAnalog(1));
    (*analogs)[3] = MapLeftStickDown(SharedAnalog(1));
    for (int32_t i = 0; i < HelmUnmappedProfile::kIndexCount; i++)
        (*analogs)[4 + i] = Numbered(Analog(i), "Analog ", i, HelmUnmappedProfile::kFirstAnalogCode);
    SetAnalogMappingList(analogs);

    MappingArray* buttons = MappingArray::New(HelmUnmappedProfile::kIndexCount);
    for (int32_t i = 0; i < HelmUnmappedProfile::kIndexCount; i++)
        (*buttons)[i] = Numbered(Button(i), "Button ", i, HelmUnmappedProfile::kFirstButtonCode);
    SetButtonMappingList(buttons);
}
} // namespace Game
