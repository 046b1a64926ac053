#include "Runtime/GfxDevice/AsyncUploadQueueAccess.h"

namespace
{
const AsyncUploadQueueAccess* s_AsyncUploads = nullptr;
}

void RegisterAsyncUploadQueueAccess(const AsyncUploadQueueAccess* access)
{
    s_AsyncUploads = access;
}

const AsyncUploadQueueAccess* RegisteredAsyncUploadQueueAccess()
{
    return s_AsyncUploads;
}
