#pragma once
#include <cstdint>

// A shader property name as a 32-bit id. Built-in parameters carry a tag in the top two bits (vectors,
// matrices, textures) and their index below it; every other name is registered once per process and keeps
// its id. -1 is the unset name. The device layer reads property sheets and program parameters by these
// ids, so the registry sits here; the shader layer names its properties through it too.
struct FastPropertyName
{
    static constexpr uint32_t kBuiltinVectorTag = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixTag = 0x80000000u;
    static constexpr uint32_t kBuiltinTextureTag = 0xC0000000u;
    static constexpr uint32_t kBuiltinTagMask = 0xC0000000u;

    // "<noninit>" gives -1, a built-in parameter name its tagged id, any other name its registered id.
    // Callable from any thread.
    void AssignFromName(const char* name);
    // The registered text; "<noninit>" for -1 and for an id nobody registered.
    const char* GetName() const;

    bool IsBuiltin() const { return index != -1 && (uint32_t(index) & kBuiltinTagMask) != 0; }
    uint32_t BuiltinTag() const { return uint32_t(index) & kBuiltinTagMask; }
    int32_t BuiltinIndex() const { return int32_t(uint32_t(index) & ~kBuiltinTagMask); }

    int32_t index = -1;
};

inline bool IsBuiltinPropertyName(int32_t id)
{
    return id != -1 && (uint32_t(id) & FastPropertyName::kBuiltinTagMask) != 0;
}
