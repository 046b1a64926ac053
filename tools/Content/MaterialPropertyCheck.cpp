#include "tools/Content/MaterialPropertyCheck.h"

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "tools/Content/ShaderAsset.h"

bool CheckMaterialProperties(const JsonSourceDocument& document, const JsonValue& fields, const std::string& fileName,
                             const std::string& objectName, const std::string& shaderSourcePath, std::string& error)
{
    const JsonValue* saved = FindJsonMember(&fields, "m_SavedProperties");
    if (saved == nullptr)
        return true;
    ShaderDeclarations shader;
    if (!ReadShaderDeclarations(shaderSourcePath.c_str(), shader, error))
        return false;
    for (const char* kind : {"m_TexEnvs", "m_Floats", "m_Colors"})
    {
        const JsonValue* entries = FindJsonMember(saved, kind);
        if (entries == nullptr || !entries->IsArray())
            continue;
        for (const JsonValue& entry : entries->GetArray())
        {
            const JsonValue* first = FindJsonMember(&entry, "first");
            const JsonValue* name = first != nullptr ? FindJsonMember(first, "name") : nullptr;
            const std::string property =
                name != nullptr && name->IsString() ? std::string(name->GetString(), name->GetStringLength()) : "";
            if (shader.properties.count(property) != 0)
                continue;
            error = FormatToString("%s:%zu: %s: the shader \"%s\" declares no property \"%s\"", fileName.c_str(),
                                   document.LineOf(name != nullptr ? *name : entry), objectName.c_str(),
                                   shader.name.c_str(), property.c_str());
            return false;
        }
    }
    return true;
}
