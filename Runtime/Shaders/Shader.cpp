#include "Runtime/Shaders/Shader.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Shaders/ShaderTransfer.h"

ClassTypeRecord Shader::s_TypeRecord;

void Shader::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Shader>(&NamedObject::s_TypeRecord, kClassID, "Shader", "", false));
}

Shader::Shader(MemLabel label, ObjectCreationMode creationMode)
    : NamedObject(label, creationMode), m_ParsedForm(std::make_unique<SerializedShader>())
{
}

Shader::~Shader() = default;

void Shader::ReleaseParsedForm()
{
    m_ParsedForm.reset();
    m_ProgramBlob.release();
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Shader)
