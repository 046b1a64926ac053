#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/tests/support/FakeEngineApi.h"

// The engine's managed value classes and attributes as script fields meet them, and game scripts
// with fields of every shape the script-field backends store.
namespace fieldapi
{
struct Vector3
{
    PRAVIX_VALUE_TYPE(Vector3)
    float x, y, z;
};

struct Color32
{
    PRAVIX_VALUE_TYPE(Color32)
    uint8_t r, g, b, a;
};

// Element (row r, column c) at r + 4c.
struct Matrix4x4
{
    PRAVIX_VALUE_TYPE(Matrix4x4)
    float e[16];
};

struct LayerMask
{
    PRAVIX_VALUE_TYPE(LayerMask)
    uint32_t mask;
};

// Points to its native curve from its first field.
class AnimationCurve : public pravix::Object
{
    PRAVIX_OBJECT(AnimationCurve, pravix::Object)
public:
    AnimationCurve();
    ::AnimationCurve* m_Ptr;
};

// Points to its native style; counts the refreshes a read asks for.
class GUIStyle : public pravix::Object
{
    PRAVIX_OBJECT(GUIStyle, pravix::Object)
public:
    GUIStyle();
    void InternalOnAfterDeserialize() { refreshes++; }
    ::GUIStyle* m_Ptr;
    int32_t refreshes = 0;
};

class SerializeField : public pravix::Object
{
    PRAVIX_OBJECT(SerializeField, pravix::Object)
public:
    SerializeField() {}
};

class ISerializationCallbackReceiver : public pravix::Interface
{
    PRAVIX_INTERFACE(ISerializationCallbackReceiver)
public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

// Registers the classes and makes the engine type table find them.
void RegisterFieldApi();
} // namespace fieldapi

namespace Game
{
class ByteAndInt : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(ByteAndInt, fakeapi::PravixBehaviour)
public:
    ByteAndInt() {}
    uint8_t small = 0;
    int32_t big = 0;
};

class Numbers : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Numbers, fakeapi::PravixBehaviour)
public:
    Numbers() {}
    pravix::Ref<pravix::Array<int32_t>> values;
    int32_t after = 0;
};

// Fields that follow each other in the data but not in memory, where padding parts them.
class Gaps : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Gaps, fakeapi::PravixBehaviour)
public:
    Gaps() {}
    int32_t count = 0;
    double total = 0;
    int16_t step = 0;
    fieldapi::Vector3 where{};
    float scale = 0;
};

// A script holding other script components, one by one and as a list.
class Squad : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Squad, fakeapi::PravixBehaviour)
public:
    Squad() {}
    pravix::Ref<Numbers> leader;
    pravix::Ref<pravix::Array<pravix::Ref<Numbers>>> members;
};

// One script class in two versions: the second retypes speed, drops removed, renames tag to label,
// adds added and fresh.
class SpeedV1 : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(SpeedV1, fakeapi::PravixBehaviour)
public:
    SpeedV1() {}
    int32_t speed = 0;
    int32_t removed = 0;
    pravix::Ref<pravix::String> label;
    pravix::Ref<pravix::Array<int32_t>> marks;
};

class SpeedV2 : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(SpeedV2, fakeapi::PravixBehaviour)
public:
    SpeedV2() {}
    float speed = 0;
    pravix::Ref<pravix::String> label;
    int32_t added = 99;
    pravix::Ref<pravix::Array<int32_t>> marks;
    pravix::Ref<pravix::Array<int32_t>> fresh;
};

class Styled : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Styled, fakeapi::PravixBehaviour)
public:
    Styled() {}
    pravix::Ref<fieldapi::GUIStyle> style;
    pravix::Ref<pravix::Array<pravix::Ref<fieldapi::GUIStyle>>> styles;
};

// Fields without a stored form, and a class holding one of its own kind.
class Loop : public pravix::Object
{
    PRAVIX_OBJECT(Loop, pravix::Object)
public:
    Loop() {}
    pravix::Ref<Loop> next;
    int32_t value = 0;
};

class Unstored : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Unstored, fakeapi::PravixBehaviour)
public:
    Unstored() {}
    pravix::Ref<pravix::Dictionary<int32_t, int32_t>> table;
    pravix::Ref<pravix::Delegate<void()>> handler;
    pravix::Ref<Loop> loop;
    pravix::Ref<pravix::Array<pravix::Ref<pravix::Array<int32_t>>>> jagged;
    int32_t plain = 0;
};

enum class Mood : uint8_t
{
    Calm = 0,
    Angry = 7,
};

enum class Wide : int64_t
{
    Near = 0,
    Far = 1,
};

// A serializable class nested in scripts.
class Cell : public pravix::Object
{
    PRAVIX_OBJECT(Cell, pravix::Object)
public:
    Cell() {}
    int32_t x = 0;
    float weight = 0;
};

struct Spot
{
    PRAVIX_VALUE_TYPE(Spot)
    int32_t row;
    uint8_t lit;
};

class Inventory : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Inventory, fakeapi::PravixBehaviour)
public:
    Inventory() {}
    bool flag = false;
    int16_t small = 0;
    float ratio = 0;
    double precise = 0;
    pravix::Ref<pravix::String> title;
    pravix::Ref<pravix::Array<int32_t>> counts;
    pravix::Ref<pravix::List<int32_t>> queue;
    pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>> names;
    pravix::Ref<pravix::Array<uint8_t>> bytes;
    fieldapi::Vector3 position{};
    fieldapi::Color32 tint{};
    fieldapi::Matrix4x4 pose{};
    fieldapi::LayerMask layers{};
    Mood mood = Mood::Calm;
    Wide wide = Wide::Near;
    pravix::Ref<Cell> cell;
    pravix::Ref<pravix::List<pravix::Ref<Cell>>> cells;
    Spot spot{};
    pravix::Ref<fakeapi::Transform> target;
    pravix::Ref<pravix::Array<pravix::Ref<fakeapi::Transform>>> targets;
    pravix::Ref<fieldapi::AnimationCurve> curve;
    int32_t hidden = 0;
    int32_t kept = 0;
    int32_t skipped = 0;
    static int32_t s_Shared;
};

// A script over a script base class, with a private field its class serializes anyway.
class Tracker : public Inventory
{
    PRAVIX_OBJECT(Tracker, Inventory)
public:
    Tracker() {}
    int32_t laps = 0;
};

// Two classes holding each other: nesting runs into the depth limit.
class Ring;
class Link : public pravix::Object
{
    PRAVIX_OBJECT(Link, pravix::Object)
public:
    Link() {}
    int32_t depth = 0;
    pravix::Ref<Ring> ring;
};

class Ring : public pravix::Object
{
    PRAVIX_OBJECT(Ring, pravix::Object)
public:
    Ring() {}
    float size = 0;
    pravix::Ref<Link> link;
};

class Chain : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Chain, fakeapi::PravixBehaviour)
public:
    Chain() {}
    pravix::Ref<Link> first;
};

class Listener : public fakeapi::PravixBehaviour, public fieldapi::ISerializationCallbackReceiver
{
    PRAVIX_OBJECT(Listener, fakeapi::PravixBehaviour)
public:
    Listener() {}
    void OnBeforeSerialize() override { calls += (value == 0 ? 1 : 10); }
    void OnAfterDeserialize() override { calls += 100 + value; }
    int32_t value = 0;
    // Not serialized: the callbacks' tally.
    int32_t calls = 0;
};

// A callback receiver that has no instances of its own, as an event base a script's events derive from.
class AbstractListener : public pravix::Object, public fieldapi::ISerializationCallbackReceiver
{
    PRAVIX_OBJECT(AbstractListener, pravix::Object)
public:
    AbstractListener() {}
    virtual int32_t Kind() = 0;
    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override {}
    int32_t level = 0;
};
} // namespace Game
