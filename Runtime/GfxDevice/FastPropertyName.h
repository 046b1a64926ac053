#pragma once
#include <cstdint>

// A shader property name as a 32-bit id. Built-in parameters carry a tag in the top two bits (vectors,
// matrices, textures) and their index below it; every other name is registered once per process and keeps
// its id while the registry lives. -1 is the unset name. Ids are never stored: they differ between runs.
// The device layer reads property sheets and program parameters by these ids, so the registry sits here;
// the shader layer names its properties through it too.
struct FastPropertyName
{
    static constexpr uint32_t kBuiltinVectorTag = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixTag = 0x80000000u;
    static constexpr uint32_t kBuiltinTextureTag = 0xC0000000u;
    static constexpr uint32_t kBuiltinTagMask = 0xC0000000u;

    // "<noninit>" gives -1, a built-in parameter name its tagged id, any other name its registered id.
    // Callable from any thread once the registry exists; before that (static initialisation) the
    // assignment is queued and the id stays -1 until the registry replays it.
    void AssignFromName(const char* name);
    // The canonical text of the id; "<noninit>" for -1 and for an id that names nothing. Aliases read
    // back as their canonical name. The text lives as long as the registry.
    static const char* NameOf(int32_t id);
    const char* GetName() const { return NameOf(index); }
    static int32_t IdFromName(const char* name);
    // -1, or the id of an assigned name whose ShaderPropertyNameHash is the hash; of several, the one
    // whose text sorts last.
    static int32_t FindByNameHash(uint32_t hash);

    bool IsBuiltin() const { return index != -1 && (uint32_t(index) & kBuiltinTagMask) != 0; }
    uint32_t BuiltinTag() const { return uint32_t(index) & kBuiltinTagMask; }
    int32_t BuiltinIndex() const { return int32_t(uint32_t(index) & ~kBuiltinTagMask); }

    int32_t index = -1;
};

inline bool IsBuiltinPropertyName(int32_t id)
{
    return id != -1 && (uint32_t(id) & FastPropertyName::kBuiltinTagMask) != 0;
}

// The standard CRC-32 of the name's bytes, low 28 bits: animation bindings keep their flags in the top four.
uint32_t ShaderPropertyNameHash(const char* name);

// The process's name registry. The init and clean-up registry creates it at order 0 (also building the
// built-in name tables) and destroys it at shut-down; both are exposed for tests that need a registry
// that does not exist yet.
struct FastPropertyNameRegistry
{
    // The queued assignments of static initialisation get the first ids, in the order they were queued.
    static void Initialize();
    // Frees every text; ids handed out before must not be read back afterwards.
    static void Cleanup();
};
