#include "Runtime/WebRequest/WebRequestManagedCallbacks.h"

#include <mutex>
#include <optional>

#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"

namespace
{
// Redirects are resolved on workers while the main thread may reopen the images.
std::mutex s_Mutex;
std::optional<WebRequestManagedCallbacks> s_Table;
bool s_Registered = false;

void Build()
{
    WebRequestManagedCallbacks table;
    table.receiveData =
        FindManagedMethodByNames("TessalyEngine.dll", "TessalyEngine.Networking", "DownloadHandler", "ReceiveData");
    table.getProgress =
        FindManagedMethodByNames("TessalyEngine.dll", "TessalyEngine.Networking", "DownloadHandler", "GetProgress");
    table.completeContent =
        FindManagedMethodByNames("TessalyEngine.dll", "TessalyEngine.Networking", "DownloadHandler", "CompleteContent");
    table.receiveContentLength = FindManagedMethodByNames("TessalyEngine.dll", "TessalyEngine.Networking",
                                                          "DownloadHandler", "ReceiveContentLength");
    table.redirectTo =
        FindManagedMethodOrLog("TessalyEngine.dll", "TessalyEngineInternal", "WebRequestUtils", "RedirectTo");
    s_Table = table;
}

void Rebuild()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (s_Table)
        Build();
}

void Clear()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Table.reset();
}
} // namespace

WebRequestManagedCallbacks GetWebRequestManagedCallbacks()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (!s_Registered)
    {
        RegisterManagedTypeTableCallbacks(&Rebuild, &Clear);
        s_Registered = true;
    }
    // A redirect rule not found yet (the images were not open) is looked for again.
    if (!s_Table || !s_Table->redirectTo)
        Build();
    return *s_Table;
}
