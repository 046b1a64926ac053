#include "managed/engine/RemoteSettings.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::RemoteSettings, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "RemoteSettings")
{
    c.Method("CallOnUpdate", &TessalyEngine::RemoteSettings::CallOnUpdate);
}

namespace TessalyEngine
{
void RemoteSettings::CallOnUpdate()
{
    if (Updated)
        Updated->Invoke();
}
} // namespace TessalyEngine
