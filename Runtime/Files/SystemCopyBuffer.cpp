#include "Runtime/Files/SystemCopyBuffer.h"

#include <utility>

#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace systemcopybufferdetail
{
EngineString s_CopyBuffer;

// The text must be freed in the engine's clean-up pass, while the memory manager still exists, not by
// the static destructor after it is gone.
void ReleaseCopyBuffer(void*)
{
    EngineString().swap(s_CopyBuffer);
}

InitCleanupRegistration s_Registration(nullptr, ReleaseCopyBuffer, 0);
} // namespace systemcopybufferdetail

EngineString GetSystemCopyBuffer()
{
    return systemcopybufferdetail::s_CopyBuffer;
}

void SetSystemCopyBuffer(const char* text)
{
    systemcopybufferdetail::s_CopyBuffer = text != nullptr ? text : "";
}
