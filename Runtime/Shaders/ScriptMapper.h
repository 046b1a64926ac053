#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Shaders/NameToObjectMap.h"

class Material;
class Shader;

// The registry every look-up of a shader by name goes through, with the current names of shaders that
// older content names differently. Filled only from its stored form. Manager table index 4. Main thread.
class ScriptMapper : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(ScriptMapper)

public:
    static constexpr int32_t kClassID = 94;
    // With this transfer flag the registry is stored and read only when the shaders are preloaded.
    static constexpr uint32_t kTransferPreloadedOnly = 0x02000000;

    ScriptMapper(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The last live shader of that name, except that a hidden one never replaces one already found;
    // then the same through the name's alias. Null when none.
    Shader* FindShaderByName(const char* name) const;
    static const char* GetAlias(const char* name);

    const NameToObjectMap& GetShaders() const { return m_Shaders; }

    // The engine's own materials (hidden, never saved): the plain one without a shader, made once the
    // engine's graphics are up, and those of the "Standard" and "Hidden/Internal-StencilWrite" shaders,
    // made on first request (null while the shader cannot be found).
    static Material* GetDefaultMaterial();
    static Material* GetStandardMaterial();
    static Material* GetStencilWriteMaterial();
    // Registers the plain material's creation; the clean-up forgets all three without destroying them.
    static void InitializeBuiltinMaterials();
    static void CleanupBuiltinMaterials();

    bool m_PreloadShaders = false;

private:
    Shader* FindByExactName(const char* name) const;

    NameToObjectMap m_Shaders;
};

// The loaded registry, or null.
ScriptMapper* ScriptMapperInstance();
