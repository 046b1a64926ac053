#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Shaders/Serialized/SerializedShader.h"

// The shader asset: its parsed form, the running platform's program blob decoded from the stored
// per-platform code, the shaders it uses and the baked flag. The shader build consumes the parsed form and
// the blob and then releases both.
class Shader : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Shader)

public:
    static constexpr int32_t kClassID = 48;

    Shader(MemLabel label, ObjectCreationMode creationMode);
    ~Shader() override;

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

    // Queue the shader (null: instance id 0) for the pending-update step: a pass of it found no usable
    // program variant. Any thread.
    static void ScheduleReset(const Shader* shader);
    static void ScheduleRecheck(const Shader* shader);

    dynamic_array<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;

private:
    std::unique_ptr<SerializedShader> m_ParsedForm;
    dynamic_array<uint8_t> m_ProgramBlob{kMemShader};
};
