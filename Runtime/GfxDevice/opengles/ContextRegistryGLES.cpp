#include "Runtime/GfxDevice/opengles/ContextRegistryGLES.h"

ContextRecordGLES& ContextRegistryGLES::Activate(uint64_t key)
{
    if (m_Current && m_Current->key == key)
        return *m_Current;
    std::unique_ptr<ContextRecordGLES>& record = m_Records[key];
    if (!record)
    {
        record = std::make_unique<ContextRecordGLES>(key);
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
