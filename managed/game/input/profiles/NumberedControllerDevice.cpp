#include "managed/game/input/profiles/NumberedControllerDevice.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(NumberedControllerDevice, Game::HelmDevice) {}

namespace Game
{
namespace
{
struct StandardControl
{
    int32_t code;
    const char* name;
};

constexpr StandardControl kStandardControls[] = {
    {3, "Left Stick Left"},   {4, "Left Stick Right"},    {1, "Left Stick Up"},  {2, "Left Stick Down"},
    {8, "Right Stick Left"},  {9, "Right Stick Right"},   {6, "Right Stick Up"}, {7, "Right Stick Down"},
    {19, "Left Trigger"},     {20, "Right Trigger"},      {11, "Pad Up"},        {12, "Pad Down"},
    {13, "Pad Left"},         {14, "Pad Right"},          {15, "Button A"},      {16, "Button B"},
    {17, "Button X"},         {18, "Button Y"},           {21, "Left Bumper"},   {22, "Right Bumper"},
    {5, "Left Stick Button"}, {10, "Right Stick Button"}, {30, "Menu"},
};
} // namespace

NumberedControllerDevice::NumberedControllerDevice(int32_t index)
    : HelmDevice(pravix::Literal<"Numbered Controller">()), m_ControllerIndex(index)
{
    ListOrder = index;
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = pravix::BoxValue(index);
    SetMeta(pravix::String::Format(pravix::Literal<"Controller in slot {0}">(), arguments));
    for (const StandardControl& control : kStandardControls)
        AddControl(control.code, pravix::Str(control.name));
}
} // namespace Game
