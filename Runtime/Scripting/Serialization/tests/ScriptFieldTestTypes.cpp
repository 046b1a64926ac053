#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestTypes.h"

#include <deque>

#include "Runtime/Pravix/EngineManagedTypeTable.h"

PRAVIX_ENUM(Game::Mood)
PRAVIX_ENUM(Game::Wide)

PRAVIX_DEFINE_VALUE_TYPE(fieldapi::Vector3, "TessalyEngine.dll", "TessalyEngine", "Vector3")
{
    c.Field("x", &fieldapi::Vector3::x);
    c.Field("y", &fieldapi::Vector3::y);
    c.Field("z", &fieldapi::Vector3::z);
}
PRAVIX_DEFINE_VALUE_TYPE(fieldapi::Color32, "TessalyEngine.dll", "TessalyEngine", "Color32") {}
PRAVIX_DEFINE_VALUE_TYPE(fieldapi::Matrix4x4, "TessalyEngine.dll", "TessalyEngine", "Matrix4x4") {}
PRAVIX_DEFINE_VALUE_TYPE(fieldapi::LayerMask, "TessalyEngine.dll", "TessalyEngine", "LayerMask") {}
PRAVIX_DEFINE_CLASS(fieldapi::AnimationCurve, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "AnimationCurve") {}
PRAVIX_DEFINE_CLASS(fieldapi::GUIStyle, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "GUIStyle")
{
    c.Method("InternalOnAfterDeserialize", &fieldapi::GUIStyle::InternalOnAfterDeserialize);
}
PRAVIX_DEFINE_CLASS(fieldapi::SerializeField, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "SerializeField") {}
PRAVIX_DEFINE_CLASS(fieldapi::ISerializationCallbackReceiver, void, "TessalyEngine.dll", "TessalyEngine",
                    "ISerializationCallbackReceiver")
{
    c.Method("OnBeforeSerialize", &fieldapi::ISerializationCallbackReceiver::OnBeforeSerialize);
    c.Method("OnAfterDeserialize", &fieldapi::ISerializationCallbackReceiver::OnAfterDeserialize);
}

namespace
{
// The native curves behind managed ones; they live as long as the tests.
std::deque<::AnimationCurve>& NativeCurves()
{
    static std::deque<::AnimationCurve> s_Curves;
    return s_Curves;
}
} // namespace

fieldapi::AnimationCurve::AnimationCurve() : m_Ptr(&NativeCurves().emplace_back()) {}

namespace
{
std::deque<::GUIStyle>& NativeStyles()
{
    static std::deque<::GUIStyle> s_Styles;
    return s_Styles;
}
} // namespace

fieldapi::GUIStyle::GUIStyle() : m_Ptr(&NativeStyles().emplace_back()) {}

void fieldapi::RegisterFieldApi()
{
    Vector3::StaticClass();
    Color32::StaticClass();
    Matrix4x4::StaticClass();
    LayerMask::StaticClass();
    AnimationCurve::StaticClass();
    GUIStyle::StaticClass();
    SerializeField::StaticClass();
    ISerializationCallbackReceiver::StaticClass();
    BuildEngineManagedTypeTable();
}

PRAVIX_DEFINE_ENUM(Game::Mood, "Game.dll", "Game", "Mood")
{
    c.Literal("Calm", Game::Mood::Calm);
    c.Literal("Angry", Game::Mood::Angry);
}
PRAVIX_DEFINE_ENUM(Game::Wide, "Game.dll", "Game", "Wide")
{
    c.Literal("Near", Game::Wide::Near);
    c.Literal("Far", Game::Wide::Far);
}

PRAVIX_DEFINE_CLASS(Game::ByteAndInt, fakeapi::PravixBehaviour, "Game.dll", "Game", "ByteAndInt")
{
    c.Field("small", &Game::ByteAndInt::small);
    c.Field("big", &Game::ByteAndInt::big);
}

PRAVIX_DEFINE_CLASS(Game::Numbers, fakeapi::PravixBehaviour, "Game.dll", "Game", "Numbers")
{
    c.Field("values", &Game::Numbers::values);
    c.Field("after", &Game::Numbers::after);
}

PRAVIX_DEFINE_CLASS(Game::Gaps, fakeapi::PravixBehaviour, "Game.dll", "Game", "Gaps")
{
    c.Field("count", &Game::Gaps::count);
    c.Field("total", &Game::Gaps::total);
    c.Field("step", &Game::Gaps::step);
    c.Field("where", &Game::Gaps::where);
    c.Field("scale", &Game::Gaps::scale);
}

PRAVIX_DEFINE_CLASS(Game::Squad, fakeapi::PravixBehaviour, "Game.dll", "Game", "Squad")
{
    c.Field("leader", &Game::Squad::leader);
    c.Field("members", &Game::Squad::members);
}

PRAVIX_DEFINE_CLASS(Game::SpeedV1, fakeapi::PravixBehaviour, "Game.dll", "Game", "SpeedV1")
{
    c.Field("speed", &Game::SpeedV1::speed);
    c.Field("removed", &Game::SpeedV1::removed);
    c.Field("tag", &Game::SpeedV1::label);
    c.Field("marks", &Game::SpeedV1::marks);
}

PRAVIX_DEFINE_CLASS(Game::SpeedV2, fakeapi::PravixBehaviour, "Game.dll", "Game", "SpeedV2")
{
    c.Field("speed", &Game::SpeedV2::speed);
    c.Field("label", &Game::SpeedV2::label);
    c.Field("added", &Game::SpeedV2::added);
    c.Field("marks", &Game::SpeedV2::marks);
    c.Field("fresh", &Game::SpeedV2::fresh);
}

PRAVIX_DEFINE_CLASS(Game::Styled, fakeapi::PravixBehaviour, "Game.dll", "Game", "Styled")
{
    c.Field("style", &Game::Styled::style);
    c.Field("styles", &Game::Styled::styles);
}

PRAVIX_DEFINE_CLASS(Game::Loop, pravix::Object, "Game.dll", "Game", "Loop")
{
    c.Flags(pravix::kTypePublic | pravix::kTypeSerializable);
    c.Field("next", &Game::Loop::next);
    c.Field("value", &Game::Loop::value);
}

PRAVIX_DEFINE_CLASS(Game::Unstored, fakeapi::PravixBehaviour, "Game.dll", "Game", "Unstored")
{
    c.Field("table", &Game::Unstored::table);
    c.Field("handler", &Game::Unstored::handler);
    c.Field("loop", &Game::Unstored::loop);
    c.Field("jagged", &Game::Unstored::jagged);
    c.Field("plain", &Game::Unstored::plain);
}

PRAVIX_DEFINE_CLASS(Game::Cell, pravix::Object, "Game.dll", "Game", "Cell")
{
    c.Flags(pravix::kTypePublic | pravix::kTypeSerializable);
    c.Field("x", &Game::Cell::x);
    c.Field("weight", &Game::Cell::weight);
}

PRAVIX_DEFINE_VALUE_TYPE(Game::Spot, "Game.dll", "Game", "Spot")
{
    c.Flags(pravix::kTypePublic | pravix::kTypeSerializable | pravix::kTypeSealed);
    c.Field("row", &Game::Spot::row);
    c.Field("lit", &Game::Spot::lit);
}

int32_t Game::Inventory::s_Shared = 0;

PRAVIX_DEFINE_CLASS(Game::Inventory, fakeapi::PravixBehaviour, "Game.dll", "Game", "Inventory")
{
    c.Field("flag", &Game::Inventory::flag);
    c.Field("small", &Game::Inventory::small);
    c.Field("ratio", &Game::Inventory::ratio);
    c.Field("precise", &Game::Inventory::precise);
    c.Field("title", &Game::Inventory::title);
    c.Field("counts", &Game::Inventory::counts);
    c.Field("queue", &Game::Inventory::queue);
    c.Field("names", &Game::Inventory::names);
    c.Field("bytes", &Game::Inventory::bytes);
    c.Field("position", &Game::Inventory::position);
    c.Field("tint", &Game::Inventory::tint);
    c.Field("pose", &Game::Inventory::pose);
    c.Field("layers", &Game::Inventory::layers);
    c.Field("mood", &Game::Inventory::mood);
    c.Field("wide", &Game::Inventory::wide);
    c.Field("cell", &Game::Inventory::cell);
    c.Field("cells", &Game::Inventory::cells);
    c.Field("spot", &Game::Inventory::spot);
    c.Field("target", &Game::Inventory::target);
    c.Field("targets", &Game::Inventory::targets);
    c.Field("curve", &Game::Inventory::curve);
    c.Field("hidden", &Game::Inventory::hidden, pravix::kFieldPrivate);
    c.Field("kept", &Game::Inventory::kept, pravix::kFieldPrivate).Attribute<fieldapi::SerializeField>();
    c.Field("skipped", &Game::Inventory::skipped, pravix::kFieldPublic | pravix::kFieldNotSerialized);
    c.StaticField("s_Shared", &Game::Inventory::s_Shared, pravix::kFieldPublic | pravix::kFieldStatic);
}

PRAVIX_DEFINE_CLASS(Game::Tracker, Game::Inventory, "Game.dll", "Game", "Tracker")
{
    c.Field("laps", &Game::Tracker::laps);
}

PRAVIX_DEFINE_CLASS(Game::Link, pravix::Object, "Game.dll", "Game", "Link")
{
    c.Flags(pravix::kTypePublic | pravix::kTypeSerializable);
    c.Field("depth", &Game::Link::depth);
    c.Field("ring", &Game::Link::ring);
}

PRAVIX_DEFINE_CLASS(Game::Ring, pravix::Object, "Game.dll", "Game", "Ring")
{
    c.Flags(pravix::kTypePublic | pravix::kTypeSerializable);
    c.Field("size", &Game::Ring::size);
    c.Field("link", &Game::Ring::link);
}

PRAVIX_DEFINE_CLASS(Game::Chain, fakeapi::PravixBehaviour, "Game.dll", "Game", "Chain")
{
    c.Field("first", &Game::Chain::first);
}

PRAVIX_DEFINE_CLASS(Game::Listener, fakeapi::PravixBehaviour, "Game.dll", "Game", "Listener")
{
    c.Implements<fieldapi::ISerializationCallbackReceiver>();
    c.Field("value", &Game::Listener::value);
    c.Field("calls", &Game::Listener::calls, pravix::kFieldPrivate);
    c.Method("OnBeforeSerialize", &Game::Listener::OnBeforeSerialize, pravix::kMethodVirtual);
    c.Method("OnAfterDeserialize", &Game::Listener::OnAfterDeserialize, pravix::kMethodVirtual);
}

PRAVIX_DEFINE_CLASS(Game::AbstractListener, pravix::Object, "Game.dll", "Game", "AbstractListener")
{
    c.Flags(pravix::kTypeSerializable);
    c.Implements<fieldapi::ISerializationCallbackReceiver>();
    c.Field("level", &Game::AbstractListener::level);
    c.Method("OnBeforeSerialize", &Game::AbstractListener::OnBeforeSerialize, pravix::kMethodVirtual);
    c.Method("OnAfterDeserialize", &Game::AbstractListener::OnAfterDeserialize, pravix::kMethodVirtual);
}
