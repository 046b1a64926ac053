#pragma once
#include <cstdint>

// Modules set up and tear down their global state through this table instead of static constructors
// with side effects, so that link order never decides what runs first. Registration happens during
// static initialisation; execution on the main thread at engine start-up and shut-down. Nothing is
// locked. The global table is constant-initialised, so registering from any static initialiser is safe.
class InitCleanupRegistry
{
public:
    using Function = void (*)(void* userData);

    static constexpr int kMaxEntries = 400;

    constexpr InitCleanupRegistry() = default;
    InitCleanupRegistry(const InitCleanupRegistry&) = delete;
    InitCleanupRegistry& operator=(const InitCleanupRegistry&) = delete;

    static InitCleanupRegistry& Global();

    // Lower orders initialise first. A full table ends the process at once with status -1: a module
    // that cannot register would run without its state.
    void Register(Function initialize, Function cleanup, int32_t order, void* userData);

    // Sorts by order (ties keep their registration order) and runs every initialise function not yet run.
    // Entries registered meanwhile run later in the same pass, whatever their order.
    void ExecuteInitializations();

    // Every clean-up function, last entry first, whether or not its initialise function ran.
    void ExecuteCleanup();

    int GetCount() const { return m_Count; }

private:
    struct Entry
    {
        int32_t order;
        void* userData;
        Function initialize;
        Function cleanup;
        bool done;
    };

    Entry m_Entries[kMaxEntries] = {};
    int32_t m_Count = 0;
};

// A module's static registration with the global table.
class InitCleanupRegistration
{
public:
    InitCleanupRegistration(InitCleanupRegistry::Function initialize, InitCleanupRegistry::Function cleanup,
                            int32_t order, void* userData = nullptr)
    {
        InitCleanupRegistry::Global().Register(initialize, cleanup, order, userData);
    }
};
