#include "managed/engine/GUISettings.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/GUISettingsCalls.h"
#include "managed/engine/Serialization.h"

ENGINE_CLASS(GUISettings, pravix::Object)
{
    using TessalyEngine::GUISettings;
    c.Flags(pravix::kTypeSerializable);
    c.Field("m_DoubleClickSelectsWord", &GUISettings::m_DoubleClickSelectsWord, pravix::kFieldPrivate)
        .Attribute<TessalyEngine::SerializeField>();
    c.Field("m_TripleClickSelectsLine", &GUISettings::m_TripleClickSelectsLine, pravix::kFieldPrivate)
        .Attribute<TessalyEngine::SerializeField>();
    c.Field("m_CursorColor", &GUISettings::m_CursorColor, pravix::kFieldPrivate)
        .Attribute<TessalyEngine::SerializeField>();
    c.Field("m_CursorFlashSpeed", &GUISettings::m_CursorFlashSpeed, pravix::kFieldPrivate)
        .Attribute<TessalyEngine::SerializeField>();
    c.Field("m_SelectionColor", &GUISettings::m_SelectionColor, pravix::kFieldPrivate)
        .Attribute<TessalyEngine::SerializeField>();
}

namespace TessalyEngine
{
float GUISettings::GetCursorFlashSpeed() const
{
    return m_CursorFlashSpeed >= 0.0f ? m_CursorFlashSpeed : InternalCalls::GUISettingsGetCursorFlashSpeed();
}
} // namespace TessalyEngine
