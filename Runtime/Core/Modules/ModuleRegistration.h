#pragma once
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

// How a module joins a program. A module's registration unit (`<Module>Module.cpp`) declares its one
// record with TESSALY_MODULE_REGISTRATION: the module's library name, its register and clean-up
// functions, and the names of the modules whose registration must come before its own. A program lists
// the records of the modules it links and hands the list to StartModules, which orders them; no unit
// says when it runs. To add a module: declare its record in its unit and in the unit's header
// (`extern const ModuleRegistration kFooModule;`), then add `&kFooModule` to the list of every program
// that links the module.
struct ModuleRegistration
{
    const char* name;
    // Either may be null: a module with nothing to register may still hold state to free at clean-up.
    void (*registerModule)();
    void (*cleanupModule)();
    // Null-terminated.
    const char* const* needs;
};

// Defines `record` with the needs given as the trailing names (none for a module that needs nothing).
#define TESSALY_MODULE_REGISTRATION(record, moduleName, registerFunction, cleanupFunction, ...)                        \
    constinit const char* const record##Needs[] = {__VA_ARGS__ __VA_OPT__(, ) nullptr};                                \
    constinit const ModuleRegistration record = {moduleName, registerFunction, cleanupFunction, record##Needs}

// The modules this process started, in start order. Starting happens on the main thread during start-up;
// several lists may be started one after the other (the engine's, then the shell's), and a module of a
// later list may need one of an earlier list.
class ModuleRegistry
{
public:
    static constexpr size_t kMaxModules = 64;

    constexpr ModuleRegistry() = default;
    ModuleRegistry(const ModuleRegistry&) = delete;
    ModuleRegistry& operator=(const ModuleRegistry&) = delete;

    static ModuleRegistry& Global();

    // Registers the listed modules not started yet, each after the modules it needs, in the order the
    // needs give, with ties taken by name so that every program gets one order from its list whatever
    // the list's order. A need must be in the list or started already. Empty when all started; otherwise
    // why not, and none of the list was started.
    std::string Start(std::span<const ModuleRegistration* const> modules);

    // The started modules' clean-up functions, the last started first; afterwards none is started.
    void Cleanup();

    bool IsStarted(const char* name) const;
    std::span<const ModuleRegistration* const> Started() const { return {m_Started, m_StartedCount}; }

private:
    const ModuleRegistration* m_Started[kMaxModules] = {};
    size_t m_StartedCount = 0;
};

// Starts the list with the global registry; a list that cannot start prints why and ends the process
// with status 1, since a program that links a module without what it needs is built wrong.
void StartModules(std::span<const ModuleRegistration* const> modules);
inline void StartModules(std::initializer_list<const ModuleRegistration*> modules)
{
    StartModules(std::span(modules.begin(), modules.size()));
}
// Cleans up every module the global registry started.
void CleanupStartedModules();
