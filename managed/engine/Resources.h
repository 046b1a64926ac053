#pragma once
#include "managed/engine/AsyncOperation.h"

namespace TessalyEngine
{
// TessalyEngine.Resources: the game's resources by path, and the collection of unused assets.
class Resources : public pravix::Object
{
    PRAVIX_OBJECT(Resources, pravix::Object)
public:
    // Starts collecting the assets nothing references any more; done on the main thread's load steps.
    static AsyncOperation* UnloadUnusedAssets();
};
} // namespace TessalyEngine
