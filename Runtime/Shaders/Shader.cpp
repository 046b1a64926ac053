#include "Runtime/Shaders/Shader.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Shaders/ShaderPendingUpdates.h"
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

void Shader::ScheduleReset(const Shader* shader)
{
    ShaderPendingUpdates::Instance().ScheduleReset(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Shader::ScheduleRecheck(const Shader* shader)
{
    ShaderPendingUpdates::Instance().ScheduleRecheck(shader != nullptr ? shader->GetInstanceID() : 0);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Shader)
