#include "Runtime/Scripting/Serialization/ScriptFieldReadPlan.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Scripting/Serialization/ScriptFieldRoutines.h"
#include "Runtime/Transfer/ReadTransfer.h"

namespace
{
namespace values = scriptfieldvalues;

// The kinds whose stored bytes are the field's memory, with their size (0 for every other kind). The
// matrix is stored row by row, its memory column by column, so it is not among them.
constexpr uint32_t PlainKindSize(ScriptFieldKind kind)
{
    switch (kind)
    {
    case kScriptFieldSInt8:
    case kScriptFieldUInt8:
        return 1;
    case kScriptFieldSInt16:
    case kScriptFieldUInt16:
        return 2;
    case kScriptFieldInt32:
    case kScriptFieldUInt32:
    case kScriptFieldFloat:
        return 4;
    case kScriptFieldSInt64:
    case kScriptFieldUInt64:
    case kScriptFieldDouble:
        return 8;
    case kScriptFieldVector3:
        return sizeof(values::Vector3);
    case kScriptFieldVector2:
        return sizeof(values::Vector2);
    case kScriptFieldVector4:
        return sizeof(values::Vector4);
    case kScriptFieldRect:
        return sizeof(values::Rect);
    case kScriptFieldQuaternion:
        return sizeof(values::Quaternion);
    case kScriptFieldBounds:
        return sizeof(values::Bounds);
    case kScriptFieldColor:
        return sizeof(values::Color);
    case kScriptFieldColor32:
        return sizeof(values::Color32);
    case kScriptFieldLayerMask:
        return sizeof(values::LayerMask);
    default:
        return 0;
    }
}

bool IsNumberKind(ScriptFieldKind kind)
{
    return kind <= kScriptFieldDouble;
}

// Which kind's field or array routine the command runs; kScriptFieldKindCount for none.
ScriptFieldKind KindOf(const ScriptFieldCommand& command, const ScriptFieldRoutine* routines)
{
    for (int kind = 0; kind < kScriptFieldKindCount; kind++)
    {
        if (routines[kind] != nullptr && routines[kind] == command.executor)
            return static_cast<ScriptFieldKind>(kind);
    }
    return kScriptFieldKindCount;
}

void CopyPlain(uint8_t* to, const uint8_t* from, uint32_t size)
{
    // Constant sizes become single moves.
    switch (size)
    {
    case 1:
        std::memcpy(to, from, 1);
        return;
    case 2:
        std::memcpy(to, from, 2);
        return;
    case 4:
        std::memcpy(to, from, 4);
        return;
    case 8:
        std::memcpy(to, from, 8);
        return;
    case 12:
        std::memcpy(to, from, 12);
        return;
    case 16:
        std::memcpy(to, from, 16);
        return;
    default:
        std::memcpy(to, from, size);
        return;
    }
}

ManagedObjectPtr& FieldSlot(uint8_t* base, const ScriptFieldCommand& command)
{
    return *reinterpret_cast<ManagedObjectPtr*>(base + command.field.offset);
}

// Texts up to this long are read across a block's edge here; longer ones by their command.
constexpr uint32_t kMaxCopiedTextBytes = 256;

// The stored count at the position when it lies in the block; -1 otherwise.
int32_t PeekCount(const BlockCacheReader& cache)
{
    if (cache.m_BlockEnd - cache.m_ReadPosition < static_cast<std::ptrdiff_t>(sizeof(int32_t)))
        return -1;
    int32_t count = 0;
    std::memcpy(&count, cache.m_ReadPosition, sizeof(count));
    return count;
}

// The plain read of a string whose count lies in the block and whose text lies in the range (the
// block ends at the range at the latest, so a text in the block passes the range check).
bool ReadStringInRange(ManagedObjectPtr& field, BlockCacheReader& cache)
{
    const int32_t count = PeekCount(cache);
    uint8_t* stored = cache.m_ReadPosition + sizeof(int32_t);
    if (count < 0)
        return false;
    const bool inBlock = cache.m_BlockEnd - stored >= count;
    if (!inBlock && static_cast<uint32_t>(count) > kMaxCopiedTextBytes)
        return false;
    cache.m_ReadPosition = stored;
    uint8_t scratch[kMaxCopiedTextBytes];
    const uint8_t* text = cache.ReadSpan(static_cast<size_t>(count), scratch);
    if (text == nullptr)
    {
        cache.m_ReadPosition = stored - sizeof(int32_t);
        return false;
    }
    // Strings never change: one that already holds the text stays.
    if (!scriptfieldroutines::HoldsASCIIText(field, text, count))
        field = ManagedStringNewLength(reinterpret_cast<const char*>(text), static_cast<size_t>(count));
    cache.Align();
    return true;
}

// The plain read of an array of numbers whose length is the stored count, filled where it is.
bool ReadNumberArrayInPlace(ManagedObjectPtr array, uint32_t elementSize, BlockCacheReader& cache)
{
    if (array == nullptr)
        return false;
    const int32_t count = PeekCount(cache);
    if (count < 0 || count != ManagedArrayLength(array))
        return false;
    uint8_t* stored = cache.m_ReadPosition + sizeof(int32_t);
    cache.m_ReadPosition = stored;
    if (!cache.TryRead(ManagedArrayElementAddress(array, 0, static_cast<int32_t>(elementSize)),
                       static_cast<size_t>(count) * elementSize))
    {
        cache.m_ReadPosition = stored - sizeof(int32_t);
        return false;
    }
    if (elementSize < 4)
        cache.Align();
    return true;
}
} // namespace

void ScriptFieldReadPlan::Build(const ScriptFieldCommandList& commands, const ScriptFieldRoutineTable& routines)
{
    m_Steps.clear();
    m_Copies.clear();
    for (size_t i = 0; i < commands.size(); i += 1 + commands[i].nestedCount)
    {
        const ScriptFieldCommand& command = commands[i];
        Step step;
        step.command = &command;
        step.commandCount = 1 + command.nestedCount;
        const ScriptFieldKind fieldKind = KindOf(command, routines.field);
        if (const uint32_t size = fieldKind != kScriptFieldKindCount ? PlainKindSize(fieldKind) : 0)
        {
            // Values under 4 bytes are followed by their padding; the others are multiples of 4.
            const uint32_t stored = std::max<uint32_t>(size, 4);
            if (m_Steps.empty() || m_Steps.back().kind != kPlainRun || m_Steps.back().size + stored > kMaxRunBytes)
            {
                step.kind = kPlainRun;
                step.firstCopy = static_cast<uint32_t>(m_Copies.size());
                step.commandCount = 0;
                m_Steps.push_back(step);
            }
            Step& run = m_Steps.back();
            // A field that follows the last in memory as in the data extends its copy.
            PlainCopy* last = run.copyCount != 0 ? &m_Copies.back() : nullptr;
            if (last != nullptr && last->size >= 4 && size >= 4 && last->storedOffset + last->size == run.size &&
                last->fieldOffset + last->size == command.field.offset)
                last->size = static_cast<uint16_t>(last->size + size);
            else
                m_Copies.push_back(
                    PlainCopy{command.field.offset, static_cast<uint16_t>(run.size), static_cast<uint16_t>(size)});
            run.size += stored;
            run.copyCount = static_cast<uint32_t>(m_Copies.size()) - run.firstCopy;
            run.commandCount++;
            continue;
        }
        if (fieldKind == kScriptFieldString)
        {
            step.kind = kString;
        }
        else if (command.field.typeCode == kManagedTypeSZArray)
        {
            const ScriptFieldKind elementKind = KindOf(command, routines.array);
            if (elementKind != kScriptFieldKindCount && IsNumberKind(elementKind))
            {
                step.kind = kNumberArray;
                step.size = PlainKindSize(elementKind);
            }
        }
        m_Steps.push_back(step);
    }
}

void ScriptFieldReadPlan::Run(ReadTransfer& transfer, ManagedObjectPtr instance) const
{
    uint8_t* const base = reinterpret_cast<uint8_t*>(instance);
    BlockCacheReader& cache = transfer.GetCachedReader();
    // A run's bytes when they cross the block's edge.
    uint8_t scratch[kMaxRunBytes];
    const PlainCopy* const copies = m_Copies.data();
    for (const Step& step : m_Steps)
    {
        bool read = false;
        switch (step.kind)
        {
        case kPlainRun:
        {
            // The copies' offsets assume the run starts 4-aligned, as it does after the component's fields.
            if (((cache.m_ReadPosition - cache.m_BlockBegin) & 3) != 0)
                break;
            const uint8_t* stored = cache.ReadSpan(step.size, scratch);
            if (stored == nullptr)
                break;
            // A run holds one copy at least.
            const PlainCopy* copy = copies + step.firstCopy;
            const PlainCopy* const end = copy + step.copyCount;
            do
                CopyPlain(base + copy->fieldOffset, stored + copy->storedOffset, copy->size);
            while (++copy != end);
            read = true;
            break;
        }
        case kString:
            read = ReadStringInRange(FieldSlot(base, *step.command), cache);
            break;
        case kNumberArray:
            read = ReadNumberArrayInPlace(FieldSlot(base, *step.command), step.size, cache);
            break;
        case kCommands:
            break;
        }
        if (!read)
            scriptfieldroutines::RunCommands(step.command, step.commandCount, ScriptObjectCursor{base, false},
                                             &transfer);
    }
}
