#include "Runtime/CloudServices/RemoteConfigRegistry.h"

#include "Runtime/Serialize/Json/JsonReadTransfer.h"

namespace TessalyEngine::CloudWebService
{
RemoteConfigRegistry* RemoteConfigRegistry::Create()
{
    return new RemoteConfigRegistry();
}

void RemoteConfigRegistry::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

RemoteConfigCallbackList& RemoteConfigRegistry::GetSectionCallbacks(const char* sectionName)
{
    return m_Sections.try_emplace(sectionName).first->second;
}

void RemoteConfigRegistry::Dispatch(const char* text)
{
    JsonReadTransfer reader(text);
    if (!reader.IsValid())
        return;
    const JsonReadTransfer::Value* top = reader.GetCurrentNode();
    if (top == nullptr || !top->IsObject())
        return;
    for (auto& [name, callbacks] : m_Sections)
    {
        if (reader.GetValueForKey(name.c_str()) != nullptr)
            callbacks.Invoke(name.c_str(), reader);
    }
}
} // namespace TessalyEngine::CloudWebService
