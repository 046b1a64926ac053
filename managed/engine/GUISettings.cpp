#include "managed/engine/GUISettings.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/GUISettingsCalls.h"
#include "managed/engine/Serialization.h"

ENGINE_CLASS(GUISettings, pravix::Object)
{
    using TessalyEngine::GUISettings;
    c.Flags(pravix::kTypeSerializable);
}

namespace TessalyEngine
{
float GUISettings::GetCursorFlashSpeed() const
{
    return m_CursorFlashSpeed >= 0.0f ? m_CursorFlashSpeed : InternalCalls::GUISettingsGetCursorFlashSpeed();
}
} // namespace TessalyEngine
