#include "Runtime/Files/SystemCopyBuffer.h"

#include <utility>

namespace systemcopybufferdetail
{
EngineString s_CopyBuffer;
} // namespace systemcopybufferdetail

EngineString GetSystemCopyBuffer()
{
    return systemcopybufferdetail::s_CopyBuffer;
}

void SetSystemCopyBuffer(const char* text)
{
    systemcopybufferdetail::s_CopyBuffer = text != nullptr ? text : "";
}

void ReleaseSystemCopyBuffer()
{
    EngineString().swap(systemcopybufferdetail::s_CopyBuffer);
}
