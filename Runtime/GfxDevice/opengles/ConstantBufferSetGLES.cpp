#include "Runtime/GfxDevice/opengles/ConstantBufferSetGLES.h"

#include <cstring>

#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

int32_t ConstantBufferSetGLES::Find(uint32_t key) const
{
    for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_Keys[i] == key)
            return int32_t(i);
    return -1;
}

void ConstantBufferSetGLES::SetBuffer(int32_t id, int32_t size, const void* data)
{
    if (size <= 0)
        return;
    const uint32_t key = KeyOf(id, size);
    const int32_t found = Find(key);
    if (found >= 0)
    {
        if (data != nullptr)
        {
            Entry& entry = m_Entries[size_t(found)];
            std::memcpy(entry.copy.data(), data, size_t(size));
            entry.dirty = true;
        }
        return;
    }
    Entry entry;
    if (!entry.copy.resize(size_t(size), true))
        return;
    if (data != nullptr)
        std::memcpy(entry.copy.data(), data, size_t(size));
    else
        std::memset(entry.copy.data(), 0, size_t(size));
    entry.buffer = DataBufferPoolGLES::Get().AcquireBuffer(size, kBufferConstant, false);
    entry.dirty = true;
    m_Keys.push_back(key);
    m_Entries.push_back(std::move(entry));
}

int32_t ConstantBufferSetGLES::BindBuffer(int32_t id, int32_t bindPoint, int32_t size)
{
    const int32_t index = Find(KeyOf(id, size));
    if (index >= 0 && bindPoint >= 0)
        m_Entries[size_t(index)].bindPoint = int16_t(bindPoint);
    return index;
}

void ConstantBufferSetGLES::ResetBindPoints()
{
    for (Entry& entry : m_Entries)
        entry.bindPoint = -1;
}

void ConstantBufferSetGLES::SetValue(int32_t index, int32_t offset, const void* data, int32_t size)
{
    if (index < 0 || size_t(index) >= m_Entries.size())
        return;
    Entry& entry = m_Entries[size_t(index)];
    if (offset < 0 || size < 0 || size_t(offset) + size_t(size) > entry.copy.size())
        return;
    uint8_t* destination = entry.copy.data() + offset;
    if (size == 4)
    {
        uint32_t current;
        uint32_t incoming;
        std::memcpy(&current, destination, 4);
        std::memcpy(&incoming, data, 4);
        if (current == incoming)
            return;
    }
    else if (std::memcmp(destination, data, size_t(size)) == 0)
        return;
    std::memcpy(destination, data, size_t(size));
    entry.dirty = true;
}

void ConstantBufferSetGLES::Commit()
{
    GLWrapperGLES* gl = GetGLWrapper();
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& entry = m_Entries[i];
        if (entry.dirty)
        {
            const int32_t size = int32_t(m_Keys[i] >> 16);
            if (entry.buffer == nullptr || entry.buffer->IsInUse())
            {
                if (entry.buffer != nullptr)
                    entry.buffer->Release();
                entry.buffer = DataBufferPoolGLES::Get().AcquireBuffer(size, kBufferConstant, false);
            }
            entry.buffer->Upload(0, size, entry.copy.data());
        }
        if (entry.bindPoint >= 0 && gl != nullptr)
            gl->BindUniformBuffer(entry.bindPoint, entry.buffer->Name());
        entry.dirty = false;
    }
}

void ConstantBufferSetGLES::MarkBoundUsed()
{
    for (Entry& entry : m_Entries)
        if (entry.bindPoint >= 0 && entry.buffer != nullptr)
            entry.buffer->MarkUsed();
}

void ConstantBufferSetGLES::Clear()
{
    for (Entry& entry : m_Entries)
        if (entry.buffer != nullptr)
            entry.buffer->Release();
    m_Entries.clear();
    m_Keys.clear();
}
