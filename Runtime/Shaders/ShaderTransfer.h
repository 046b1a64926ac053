#pragma once
#include <type_traits>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderBlobEntries.h"

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (kIsReadingTransfer<TransferFunction>)
    {
        if (m_ParsedForm == nullptr)
            m_ParsedForm = std::make_unique<SerializedShader>();
        transfer.Transfer(*m_ParsedForm, "m_ParsedForm");
    }
    else if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        // The released form writes as an empty one, so the stored object stays whole.
        SerializedShader empty;
        transfer.Transfer(m_ParsedForm != nullptr ? *m_ParsedForm : empty, "m_ParsedForm");
    }

    // The write stores no program code.
    ShaderBlobEntries entries;
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        entries.Transfer(transfer);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        entries.DecompressInto(m_ProgramBlob);

    transfer.Transfer(m_Dependencies, "m_Dependencies");
    bool baked = kIsReadingTransfer<TransferFunction> ? m_ShaderIsBaked : true;
    transfer.Transfer(baked, "m_ShaderIsBaked");
    if constexpr (kIsReadingTransfer<TransferFunction>)
        m_ShaderIsBaked = baked;
    transfer.Align();
}
