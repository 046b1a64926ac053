#include "managed/engine/Resources.h"

#include "managed/engine/InternalCallWrappers.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Resources, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Resources")
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngine
{
AsyncOperation* Resources::UnloadUnusedAssets()
{
    return static_cast<AsyncOperation*>(InternalCalls::ResourcesUnloadUnusedAssets());
}
} // namespace TessalyEngine
