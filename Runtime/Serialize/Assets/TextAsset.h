#pragma once
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Core/Containers/EngineString.h"

// A text or binary file of the game's content (localisation and content tables, data files), read by
// scripts through its text and bytes. The script asset of the scripting bridge derives from it.
// m_Script holds the bytes as they are: zero bytes and all.
class TextAsset : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(TextAsset)

public:
    static constexpr int32_t kClassID = 49;
    static constexpr uint32_t kTextAssetScriptMetaFlags = 0x4000001;

    TextAsset(MemLabel label, ObjectCreationMode creationMode);
    ~TextAsset() override;

    static const char* GetTypeString() { return "TextAsset"; }

    void AwakeAfterLoad(AwakeMode awakeMode) override { (void)awakeMode; }

    virtual bool SetScript(const EngineString& text, bool flag);
    bool SetScriptText(const EngineString& text) { return SetScript(text, false); }
    // The script asset answers its class name; a plain text asset has none.
    virtual const EngineString& GetScriptClassName() const;

    const EngineString& GetScript() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }
    void SetPathName(const char* pathName) { m_PathName = pathName; }

    // Serialized: "m_Name", then "m_Script" and "m_PathName" (strings, each aligned after it).
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    EngineString m_PathName;
    EngineString m_Script;
};

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kTextAssetScriptMetaFlags);
    transfer.Transfer(m_PathName, "m_PathName", kMetaCompactForm);
}
