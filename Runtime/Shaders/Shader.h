#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Shaders/Serialized/SerializedShader.h"

class ShaderPass;

namespace Glintwork
{
class IntShader;
}

// The shader asset: its parsed form, the running platform's program blob decoded from the stored
// per-platform code, the shaders it uses and the baked flag. When it wakes after loading it builds its
// runtime shader from the parsed form and the blob and then releases both. A shader that cannot run holds
// the default runtime shader: the error shader's, shared and never owned. Main thread, except the two
// schedule calls.
class Shader : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Shader)

public:
    static constexpr int32_t kClassID = 48;

    static constexpr const char* kErrorShaderName = "Internal-ErrorShader.shader";
    static constexpr const char* kClearShaderName = "Internal-Clear.shader";

    // How built-in shaders are found: the resource manager's look-up of built-in assets, handed over by
    // start-up (the resources live in a module above this one).
    using BuiltinAssetLookup = Object* (*)(const ClassTypeRecord& type, const char* name);

    Shader(MemLabel label, ObjectCreationMode creationMode);
    ~Shader() override;

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void PostLoadPrepare() override;

    // After the name: the parsed form, the per-platform code (only ever written empty), the dependencies
    // and the baked flag (always written as set), padded to 4.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Null once released. A read after that parses into a new form; a write stores an empty form.
    SerializedShader* GetParsedForm() { return m_ParsedForm.get(); }
    const dynamic_array<uint8_t>& GetProgramBlob() const { return m_ProgramBlob; }
    // Frees the parsed form and the program blob: what the build does once the runtime shader holds
    // everything it needs.
    void ReleaseParsedForm();

    // Builds the runtime shader from the parsed form, or takes the default one when it cannot run.
    void Parse();
    // Analyses the runtime shader and finds the shadow-caster pass.
    void PostParse();
    // Parses a shader marked as needing it (one found by name while another is built).
    void ParseIfNeeded();
    bool NeedsParse() const { return m_NeedsParse; }

    Glintwork::IntShader* GetRuntimeShader() const { return m_RuntimeShader; }
    bool IsSupported() const { return m_RuntimeShader != s_DefaultRuntimeShader; }
    int32_t GetActiveSubShaderIndex() const;
    // Null when the sub-shader casts no shadows; its own shadow-caster pass, else the shader's first.
    ShaderPass* GetShadowCasterPass(int32_t subShaderIndex, uint32_t& passIndex) const;
    // The first shadow-caster pass of any sub-shader, null when none.
    ShaderPass* GetFirstShadowCasterPass() const { return m_ShadowCasterPass; }

    static Glintwork::IntShader* GetDefaultRuntimeShader() { return s_DefaultRuntimeShader; }
    static void DeleteDefaultRuntimeShader();
    static int32_t GetGlobalMaximumLOD() { return s_GlobalMaximumLOD; }
    // A value set before the first shader exists is kept: the first shader only fills in the default.
    static void SetGlobalMaximumLOD(int32_t lod)
    {
        s_GlobalMaximumLOD = lod;
        s_GlobalMaximumLODSet = true;
    }

    static void SetBuiltinAssetLookup(BuiltinAssetLookup lookup);
    // Found once; its runtime shader becomes the default one and its first pass draws for passes that
    // have no usable program. Null before start-up hands over the look-up, or when the resources lack it.
    static Shader* GetErrorShader();
    // The error shader when it has been looked up already; never loads it.
    static Shader* GetKnownErrorShader();
    static Shader* GetClearShader();

    // Removes what failed on the re-check list, resets the shaders on the reset list (and those left
    // without sub-shaders) to the default runtime shader. Once a frame, main thread.
    static void ProcessPendingUpdates();

    // Queue the shader (null: instance id 0) for the pending-update step: a pass of it found no usable
    // program variant. Any thread.
    static void ScheduleReset(const Shader* shader);
    static void ScheduleRecheck(const Shader* shader);

    dynamic_array<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;

private:
    void DeleteOwnRuntimeShader();
    void FindShadowCasterPass();
    void ResetToDefaultRuntimeShader();

    static Glintwork::IntShader* s_DefaultRuntimeShader;
    static int32_t s_GlobalMaximumLOD;
    static bool s_GlobalMaximumLODSet;

    Glintwork::IntShader* m_RuntimeShader;
    ShaderPass* m_ShadowCasterPass = nullptr;
    uint32_t m_ShadowCasterPassIndex = 0;
    bool m_NeedsParse = false;
    std::unique_ptr<SerializedShader> m_ParsedForm;
    dynamic_array<uint8_t> m_ProgramBlob{kMemShader};
};
