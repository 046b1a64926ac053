#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"

namespace TessalyEngine
{
// TessalyEngine.RemoteSettings: the scripts' moment after the engine has applied newly received remote
// settings. A static class.
class RemoteSettings : public pravix::Object
{
    PRAVIX_OBJECT(RemoteSettings, pravix::Object)
public:
    // TessalyEngine.RemoteSettings/UpdatedEventHandler. A combined handler runs its handlers in the order
    // they were added.
    using UpdatedEventHandler = pravix::Delegate<void()>;

    // The engine calls this on the main thread; without a handler nothing happens.
    PRAVIX_STATIC_MESSAGE(void, CallOnUpdate);

    static inline pravix::Ref<UpdatedEventHandler> Updated;
};
} // namespace TessalyEngine
