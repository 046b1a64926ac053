#include <cstring>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/PersistentScriptingService.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TransferFunctions.h"

namespace serializedfiledetail
{
void GenerateCurrentTree(Object& object, TypeTree& tree, uint32_t flags)
{
    TypeTreeTransfer transfer(tree, flags, &object,
                              object.GetTypeRecord()->size > 0 ? static_cast<size_t>(object.GetTypeRecord()->size) : 0);
    object.TransferTypeTree(transfer);
}

std::string ScriptNameForMismatch(Object& object)
{
    PersistentScriptingService* scripting = GetPersistentScriptingService();
    const int32_t scriptID = scripting != nullptr ? scripting->GetBehaviourScriptID(object) : 0;
    if (scriptID != 0)
    {
        if (Object* script = InstanceIDToObjectThreadSafe(scriptID, kInstanceIDToObjectLocked))
            return FormatToString("probably %s?", scripting->GetScriptFullClassName(*script).c_str());
    }
    return "script unknown or not yet loaded";
}
} // namespace serializedfiledetail

void SerializedFile::ReportMismatch(int32_t classID, uint32_t expected, size_t read, Object& object) const
{
    if (classID == serializedfile::kPravixBehaviourClassID)
    {
        const std::string script = serializedfiledetail::ScriptNameForMismatch(object);
        ErrorString(FormatToString(
                        "A script behaviour (%s) has a different serialization layout when loading. (Read %d bytes but "
                        "expected %d bytes)\n"
                        "Did you #ifdef TESSALY_EDITOR a section of your serialized properties in any of your scripts?",
                        script.c_str(), static_cast<int>(read), static_cast<int>(expected))
                        .c_str());
        return;
    }
    ErrorString(
        FormatToString("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                       ClassNameFromClassID(classID), static_cast<int>(read), static_cast<int>(expected))
            .c_str());
}

bool SerializedFile::ReadObjectData(int64_t pathID, dynamic_array<uint8_t>& bytes, const TypeTree** storedTree) const
{
    const ObjectInfo* info = FindObject(pathID);
    // The object's range was checked against the file when the metadata were read.
    if (info == nullptr || m_Reader == nullptr || !bytes.resize(info->byteSize))
        return false;
    if (info->byteSize != 0)
        m_Reader->DirectRead(bytes.data(), size_t(m_BaseOffset) + info->byteStart, info->byteSize);
    if (storedTree != nullptr)
        *storedTree = m_Types[info->typeIndex].tree.get();
    return true;
}

void SerializedFile::ReadObject(int64_t pathID, int mode, bool persistent, const TypeTree** storedTree, bool* converted,
                                Object& object)
{
    if (converted != nullptr)
        *converted = false;
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr)
        return;
    SerializedType& type = m_Types[info->typeIndex];
    if (m_TypeTreesPresent && type.mayCompare && type.treeState == -1)
    {
        TypeTree current(kMemTypeTree);
        serializedfiledetail::GenerateCurrentTree(object, current, m_Options | kTransferGeneratingTreeToCompare);
        type.treeState = type.tree != nullptr && TypeTree::Equal(type.tree->Root(), current.Root()) ? 0 : 1;
    }

    uint32_t flags = m_Options | kTransferFileLocalReferences;
    if (m_BigEndian)
        flags |= kTransferOptionReadSwapped;
    if (mode == 1)
        flags |= kTransferSerializedFileReadMode;
    Object::SetIsPersistent(&object, persistent);

    const size_t start = size_t(m_BaseOffset) + info->byteStart;
    const MemLabel label = object.GetMemoryLabel();
    if (type.tree != nullptr && type.treeState != 0)
    {
        SafeReadTransfer transfer(flags, label);
        transfer.SetStoredType(*type.tree);
        transfer.InitRead(*m_Reader, start, info->byteSize);
        object.ResetToDefaults();
        object.TransferSafeRead(transfer);
        const size_t read = transfer.End() - start;
        if (read > info->byteSize)
            ReportMismatch(type.persistentClassID, info->byteSize, read, object);
        if (converted != nullptr)
            *converted = true;
    }
    else if (m_BigEndian)
    {
        ReadSwappedTransfer transfer(flags, label);
        transfer.GetCachedReader().InitRead(*m_Reader, start, info->byteSize);
        object.TransferReadSwapped(transfer);
        const size_t read = transfer.GetCachedReader().End() - start;
        if (read != info->byteSize)
            ReportMismatch(type.persistentClassID, info->byteSize, read, object);
    }
    else
    {
        ReadTransfer transfer(flags, label);
        transfer.GetCachedReader().InitRead(*m_Reader, start, info->byteSize);
        object.TransferRead(transfer);
        const size_t read = transfer.GetCachedReader().End() - start;
        if (read != info->byteSize)
            ReportMismatch(type.persistentClassID, info->byteSize, read, object);
    }
    if (storedTree != nullptr)
        *storedTree = type.tree.get();
    if ((m_Options & serializedfile::kOptionBuiltinResources) != 0)
        object.SetHideFlags(serializedfile::kBuiltinHideFlags);
}

void WriteObjectToBytes(Object& object, dynamic_array<uint8_t>& bytes, uint32_t transferFlags)
{
    bytes.clear();
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer(transferFlags);
    transfer.InitWrite(writer);
    object.TransferWrite(transfer);
    const size_t written = transfer.GetPosition();
    if (!transfer.CompleteWriting() || written != bytes.size())
        ErrorString("Error while writing serialized data.");
}

void ReadObjectFromBytes(Object& object, dynamic_array<uint8_t>& bytes, uint32_t transferFlags)
{
    MemoryCacheReader reader(bytes);
    ReadTransfer transfer(transferFlags, object.GetMemoryLabel());
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    object.TransferRead(transfer);
    if (transfer.GetCachedReader().End() > bytes.size())
        ErrorString("Error while reading serialized data.");
}

void CopySerialized(Object& source, Object& destination)
{
    const char* const mismatch = "Source and Destination Types do not match";
    if (source.GetTypeRecord() != destination.GetTypeRecord())
    {
        ErrorString(mismatch);
        return;
    }
    if (source.IsScriptInstance())
    {
        TypeTree sourceTree(kMemTypeTree);
        TypeTree destinationTree(kMemTypeTree);
        serializedfiledetail::GenerateCurrentTree(source, sourceTree, kTransferCopyingInMemory);
        serializedfiledetail::GenerateCurrentTree(destination, destinationTree, kTransferCopyingInMemory);
        if (!TypeTree::Equal(sourceTree.Root(), destinationTree.Root()))
        {
            ErrorString(mismatch);
            return;
        }
    }
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(source, bytes, kTransferCopyingInMemory);
    ReadObjectFromBytes(destination, bytes, kTransferCopyingInMemory);
    destination.CheckConsistency();
    destination.AwakeAfterLoad(kDidLoadFromCode);
}
