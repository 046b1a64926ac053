#pragma once
#include <cstddef>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// How a missing entry is reported.
enum ManagedTypeReport
{
    kManagedTypeSilent,
    // "Unable to find type [%s]%s.%s" or "Unable to find method %s in [%s]%s.%s", where the engine's image
    // is listed.
    kManagedTypeLogged,
    // Entries of classes that the engine's image does not define yet (their subsystems are not built)
    // but that engine code reads already: quiet until then, so that start-up reports nothing for them. A
    // test of the real image fails once the class is there, so the entry takes its own report again.
    kManagedTypeSilentAwaitingClass,
    kManagedTypeLoggedAwaitingClass,
};

constexpr bool IsAwaitingClass(ManagedTypeReport report)
{
    return report == kManagedTypeSilentAwaitingClass || report == kManagedTypeLoggedAwaitingClass;
}

// One entry of a module's managed-type table: a class of the image "TessalyEngine.dll", or a method of
// one (any parameter count, base classes searched). An entry without a field is looked up for its
// report alone.
struct ManagedTypeLookup
{
    const char* nameSpace;
    const char* className;
    const char* methodName; // null: a class entry
    ManagedTypeReport report;
};

ManagedClassHandle LookUpManagedTypeTableClass(const ManagedTypeLookup& lookup);
// The second word of the handle is always zero.
ManagedMethodHandle LookUpManagedTypeTableMethod(const ManagedTypeLookup& lookup);

template <class Table> struct ManagedTypeTableRow
{
    ManagedTypeLookup lookup;
    ManagedClassHandle Table::*classField = nullptr;
    ManagedMethodHandle Table::*methodField = nullptr;
};

template <class Table>
constexpr ManagedTypeTableRow<Table> ClassRow(const char* nameSpace, const char* className, ManagedTypeReport report,
                                              ManagedClassHandle Table::*field)
{
    return {{nameSpace, className, nullptr, report}, field, nullptr};
}

template <class Table>
constexpr ManagedTypeTableRow<Table> MethodRow(const char* nameSpace, const char* className, const char* methodName,
                                               ManagedTypeReport report, ManagedMethodHandle Table::*field)
{
    return {{nameSpace, className, methodName, report}, nullptr, field};
}

// Looks every row up in order; a failed lookup stores null and the rest go on.
template <class Table, size_t N>
void LookUpManagedTypeTableRows(Table& table, const ManagedTypeTableRow<Table> (&rows)[N])
{
    for (const ManagedTypeTableRow<Table>& row : rows)
    {
        if (row.lookup.methodName == nullptr)
        {
            ManagedClassHandle klass = LookUpManagedTypeTableClass(row.lookup);
            if (row.classField != nullptr)
                table.*row.classField = klass;
        }
        else
        {
            ManagedMethodHandle method = LookUpManagedTypeTableMethod(row.lookup);
            if (row.methodField != nullptr)
                table.*row.methodField = method;
        }
    }
}

// A module's current table (label "ScriptManager", 16-byte aligned). A build makes a fresh record current
// before its lookups run, so that code a lookup reaches sees the table being built, and frees the one it
// replaces. The first access builds and registers the module's build and clear with the managed-type
// table callbacks, once per process: a clear leaves them in place, and a second registration would run
// every build twice.
template <class Table> class ManagedTypeTableInstance
{
public:
    template <size_t N> void Build(const ManagedTypeTableRow<Table> (&rows)[N])
    {
        void* memory = AllocateWithLabelOrExit(sizeof(Table), 16, kMemScriptManager, __FILE__, __LINE__);
        Table* previous = m_Current;
        m_Current = new (memory) Table();
        if (previous != nullptr)
            TESSALY_FREE(kMemScriptManager, previous);
        LookUpManagedTypeTableRows(*m_Current, rows);
    }
    void Clear()
    {
        if (m_Current != nullptr)
            TESSALY_FREE(kMemScriptManager, m_Current);
        m_Current = nullptr;
    }
    const Table& Get(ManagedTypeTableCallback build, ManagedTypeTableCallback clear)
    {
        if (m_Current != nullptr)
            return *m_Current;
        build();
        if (!m_CallbacksRegistered)
        {
            RegisterManagedTypeTableCallbacks(build, clear);
            m_CallbacksRegistered = true;
        }
        return *m_Current;
    }

private:
    Table* m_Current = nullptr;
    bool m_CallbacksRegistered = false;
};
