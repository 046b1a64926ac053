#pragma once
#include <cstdint>

// A serialized file's companion data file, held whole in memory for the objects that stream from it.
class ResourceImage
{
public:
    explicit ResourceImage(const char* path);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    const uint8_t* GetData() const { return m_Buffer; }
    uint32_t GetSize() const { return m_Size; }

private:
    uint8_t* m_Buffer = nullptr;
    uint32_t m_Size = 0;
};
