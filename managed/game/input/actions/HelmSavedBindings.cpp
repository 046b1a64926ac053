#include <string>

#include "Platform/Pravix/Base64.h"
#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmActionSet.h"
#include "managed/game/input/actions/HelmControlBinding.h"
#include "managed/game/input/actions/HelmException.h"
#include "managed/game/input/actions/HelmKeyBinding.h"
#include "managed/game/input/actions/HelmMouseBinding.h"
#include "managed/game/input/actions/HelmUnmappedBinding.h"

namespace Game
{
namespace
{
constexpr uint32_t kSavedMagic = 0x444E4942u; // "BIND"
constexpr uint16_t kSavedVersion = 1;

[[noreturn]] void Refuse(const std::string& reason)
{
    pravix::Throw(pravix::NewObject<pravix::FormatException>(pravix::Str(reason.c_str())));
}

int32_t ReadCount(pravix::BinaryReader* reader, const char* what)
{
    const int32_t count = reader->ReadInt32();
    if (count < 0)
        Refuse(std::string(what) + " " + std::to_string(count) + " is negative.");
    return count;
}

HelmBinding* NewBindingOfKind(int32_t kind)
{
    switch (static_cast<HelmBindingKind>(kind))
    {
    case HelmBindingKind::Control:
        return pravix::NewObject<HelmControlBinding>();
    case HelmBindingKind::Key:
        return pravix::NewObject<HelmKeyBinding>();
    case HelmBindingKind::Mouse:
        return pravix::NewObject<HelmMouseBinding>();
    case HelmBindingKind::Unmapped:
        return pravix::NewObject<HelmUnmappedBinding>();
    default:
        pravix::Throw(pravix::NewObject<HelmException>(
            pravix::Str(("The saved bindings hold a binding of unknown kind " + std::to_string(kind)).c_str())));
    }
}

// The entries of one block; each read binding goes to the action, or nowhere for a block no action has.
void ReadEntries(pravix::BinaryReader* reader, HelmAction* action)
{
    const int32_t count = ReadCount(reader, "The binding count");
    for (int32_t i = 0; i < count; i++)
    {
        HelmBinding* binding = NewBindingOfKind(reader->ReadInt32());
        binding->Read(reader);
        if (action != nullptr)
            action->Bind(binding);
    }
}
} // namespace

void HelmAction::WriteBindings(pravix::BinaryWriter* writer)
{
    PruneBindings();
    writer->WriteString(m_Name);
    writer->WriteInt32(m_InUse->Count());
    for (int32_t i = 0; i < m_InUse->Count(); i++)
    {
        HelmBinding* binding = (*m_InUse)[i];
        writer->WriteInt32(static_cast<int32_t>(binding->Kind()));
        binding->Write(writer);
    }
}

void HelmAction::ReadSavedBindings(pravix::BinaryReader* reader)
{
    DropAllBindings();
    ReadEntries(reader, this);
}

pravix::String* HelmActionSet::ExportBindings()
{
    auto* stream = pravix::NewObject<pravix::MemoryStream>();
    auto* writer = pravix::NewObject<pravix::BinaryWriter>(stream);
    for (char letter : {'B', 'I', 'N', 'D'})
        writer->WriteByte(static_cast<uint8_t>(letter));
    writer->WriteUInt16(kSavedVersion);
    writer->WriteInt32(m_Actions->Count());
    for (int32_t i = 0; i < m_Actions->Count(); i++)
        (*m_Actions)[i]->WriteBindings(writer);
    return pravix::Convert::ToBase64String(stream->ToArray());
}

void HelmActionSet::ImportBindings(pravix::String* text)
{
    if (text == nullptr)
        return;
    try
    {
        auto* reader = pravix::NewObject<pravix::BinaryReader>(
            pravix::NewObject<pravix::MemoryStream>(pravix::Convert::FromBase64String(text)));
        if (reader->ReadUInt32() != kSavedMagic)
            Refuse("The text is no saved bindings: unknown data format.");
        if (const uint16_t version = reader->ReadUInt16(); version != kSavedVersion)
            Refuse("Saved bindings of version " + std::to_string(version) + " are not supported.");
        const int32_t actions = ReadCount(reader, "The action count");
        for (int32_t i = 0; i < actions; i++)
        {
            pravix::String* name = reader->ReadString();
            HelmAction* action = m_ByName->ContainsKey(name) ? m_ByName->Get(name) : nullptr;
            if (action != nullptr)
                action->ReadSavedBindings(reader);
            else
                ReadEntries(reader, nullptr);
        }
    }
    catch (pravix::Exception* exception)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(
            pravix::Literal<"The saved bindings could not be read: ">(), exception->GetMessage()));
        RestoreStandardBindings();
    }
}
} // namespace Game
