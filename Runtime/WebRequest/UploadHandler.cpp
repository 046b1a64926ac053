#include "Runtime/WebRequest/UploadHandler.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

void UploadHandler::Release()
{
    if (m_References.fetch_sub(1) != 1)
        return;
    this->~UploadHandler();
    FreeWithLabel(this, kMemWebRequest);
}
