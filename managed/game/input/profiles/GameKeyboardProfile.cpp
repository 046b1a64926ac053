#include "managed/game/input/profiles/GameKeyboardProfile.h"

#include <initializer_list>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(GameKeyboardProfile, Game::HelmCustomProfile) {}

namespace Game
{
namespace
{
pravix::Array<int32_t>* KeyCodes(std::initializer_list<int32_t> keys)
{
    return pravix::Array<int32_t>::From(keys);
}

HelmMapping* KeyMapping(HelmInputSource* source, int32_t code)
{
    HelmMapping* mapping = pravix::NewObject<HelmMapping>();
    mapping->SetSource(source);
    mapping->SetTargetCode(code);
    return mapping;
}

// A raw, unbounded half of a pointer or wheel axis, scaled; inverted halves turn negative values positive.
HelmMapping* AxisHalf(HelmInputSource* source, int32_t code, HelmRangeKind half, bool invert, float scale)
{
    HelmMapping* mapping = KeyMapping(source, code);
    mapping->SetFromRange(HelmRange::ForKind(static_cast<int32_t>(half)));
    mapping->SetInvert(invert);
    mapping->SetRaw(true);
    mapping->SetScale(scale);
    return mapping;
}

HelmProfile::MappingArray* MappingArrayOf(std::initializer_list<HelmMapping*> mappings)
{
    HelmProfile::MappingArray* array = HelmProfile::MappingArray::New(static_cast<int32_t>(mappings.size()));
    int32_t i = 0;
    for (HelmMapping* mapping : mappings)
        (*array)[i++] = mapping;
    return array;
}
} // namespace

GameKeyboardProfile::GameKeyboardProfile()
{
    SetDisplayName(pravix::Literal<"Keyboard and Mouse">());
    SetMetaText(pravix::Literal<"Keyboard and mouse of this computer">());
    SetButtonMappingList(MappingArrayOf({
        KeyMapping(MouseButton0(), 15),
        KeyMapping(AnyKey(KeyCodes({102, 13})), 15),
        KeyMapping(MouseButton2(), 16),
        KeyMapping(MouseButton1(), 17),
        KeyMapping(AnyKey(KeyCodes({32})), 18),
        KeyMapping(KeysHeld(KeyCodes({308, 49})), 21),
    }));
    constexpr HelmRangeKind kUp = HelmRangeKind::PositiveUnbounded;
    constexpr HelmRangeKind kDown = HelmRangeKind::NegativeUnbounded;
    SetAnalogMappingList(MappingArrayOf({
        KeyMapping(AnyKey(KeyCodes({119, 273})), 1),
        KeyMapping(AnyKey(KeyCodes({115, 274})), 2),
        KeyMapping(AnyKey(KeyCodes({97, 276})), 3),
        KeyMapping(AnyKey(KeyCodes({100, 275})), 4),
        AxisHalf(MouseAxisY(), 6, kUp, false, 0.1f),
        AxisHalf(MouseAxisY(), 7, kDown, true, 0.1f),
        AxisHalf(MouseAxisX(), 8, kDown, true, 0.1f),
        AxisHalf(MouseAxisX(), 9, kUp, false, 0.1f),
        AxisHalf(MouseWheelAxis(), 20, kDown, true, 1.0f),
        AxisHalf(MouseWheelAxis(), 19, kUp, false, 1.0f),
    }));
}
} // namespace Game
