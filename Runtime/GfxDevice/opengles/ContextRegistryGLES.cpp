#include "Runtime/GfxDevice/opengles/ContextRegistryGLES.h"

ContextRecordGLES& ContextRegistryGLES::Activate(uint64_t key)
{
    if (m_Current && m_Current->key == key)
        return *m_Current;
    std::unique_ptr<ContextRecordGLES>& record = m_Records[key];
    if (!record)
    {
        record = std::make_unique<ContextRecordGLES>(key);
        if (m_Device && key != kInvalidContext)
        {
            // Until the platform names its back buffer, the context's own framebuffer is the default.
            record->framebuffers = std::make_unique<FramebufferManagerGLES>(*m_Device, *m_Wrapper);
            record->framebuffers->SetDefaultFramebuffer(nullptr, nullptr, 0, uintptr_t(key));
        }
        // Work done with no context current is not a context to go back to.
        if (!m_Master && key != kInvalidContext)
            m_Master = record.get();
    }
    m_Current = record.get();
    return *m_Current;
}

ContextRecordGLES* ContextRegistryGLES::ActivateMaster()
{
    m_Current = m_Master;
    return m_Current;
}

void ContextRegistryGLES::ForgetBindings()
{
    for (auto& [key, record] : m_Records)
    {
        record->framebufferKnown[0] = false;
        record->framebufferKnown[1] = false;
    }
}

std::vector<FramebufferManagerGLES*> ContextRegistryGLES::OtherFramebufferManagers() const
{
    std::vector<FramebufferManagerGLES*> managers;
    for (const auto& [key, record] : m_Records)
    {
        if (record.get() != m_Current && record->framebuffers)
            managers.push_back(record->framebuffers.get());
    }
    return managers;
}
