#include "managed/engine/RemoteSettings.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(RemoteSettings, pravix::Object) {}

namespace TessalyEngine
{
void RemoteSettings::CallOnUpdate()
{
    if (Updated)
        Updated->Invoke();
}
} // namespace TessalyEngine
