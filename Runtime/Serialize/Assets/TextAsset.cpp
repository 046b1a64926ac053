#include "Runtime/Serialize/Assets/TextAsset.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord TextAsset::s_TypeRecord;

void TextAsset::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<TextAsset>(&NamedObject::s_TypeRecord, kClassID, "TextAsset", "", false));
}

TextAsset::TextAsset(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

TextAsset::~TextAsset() = default;

TESSALY_IMPLEMENT_TRANSFER_SLOTS(TextAsset)

bool TextAsset::SetScript(const EngineString& text, bool flag)
{
    (void)flag;
    m_Script = text;
    return true;
}

const EngineString& TextAsset::GetScriptClassName() const
{
    static const EngineString s_Empty;
    return s_Empty;
}
