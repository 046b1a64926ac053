#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

bool GfxDeviceWorker::PushDisplayList(ThreadedDisplayList* list)
{
    if (m_Depth >= kMaxDisplayListDepth)
    {
        ErrorString("Display lists nest deeper than the render thread replays");
        return false;
    }
    // A call read from inside a list holds no reference of its own: its list keeps the callee alive.
    if (m_Depth > 0)
        list->AddReference();
    m_ReplayLists[m_Depth] = list;
    m_ReplayStreams[m_Depth].CreateReadOnly(const_cast<uint8_t*>(list->Bytes().data()),
                                            static_cast<uint32_t>(list->Bytes().size()));
    ++m_Depth;
    return true;
}

void GfxDeviceWorker::PopDisplayList()
{
    --m_Depth;
    m_ReplayStreams[m_Depth].Destroy();
    m_ReplayLists[m_Depth]->Release();
    m_ReplayLists[m_Depth] = nullptr;
}

bool GfxDeviceWorker::DecodeCallDisplayList(GfxCommandReader& reader)
{
    ThreadedDisplayList* list = reader.Read<ThreadedDisplayList*>();
    for (int kind = 0; kind < kPatchKindCount && !reader.Failed(); ++kind)
    {
        const uint32_t bytes = list->PatchGroupBytes(ParameterPatchKind(kind));
        const auto* values = bytes != 0 ? static_cast<const uint8_t*>(reader.ReadInline(bytes)) : nullptr;
        if (values != nullptr)
            list->ApplyPatchGroup(ParameterPatchKind(kind), values);
    }
    if (reader.Failed())
        return true;
    if (!PushDisplayList(list))
        return false;
    return true;
}

bool GfxDeviceWorker::DecodeEndDisplayList(GfxCommandReader& /*reader*/)
{
    if (m_Depth == 0)
        return false;
    PopDisplayList();
    return true;
}
