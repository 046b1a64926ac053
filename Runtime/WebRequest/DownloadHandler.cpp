#include "Runtime/WebRequest/DownloadHandler.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

void DownloadHandler::Release()
{
    if (m_References.fetch_sub(1) != 1)
        return;
    this->~DownloadHandler();
    FreeWithLabel(this, kMemWebRequest);
}
