#pragma once
#include <cstddef>
#include <span>
#include <string>

// How a module joins a program. A module's registration unit (`<Module>Module.cpp`) defines its one
// record with TESSALY_MODULE_REGISTRATION: the module's library name, its register and clean-up
// functions. No unit names the modules that must start before it, nor says when it runs: the module's
// `tessaly_module(<name> REGISTERED ...)` declaration records its links, and configure writes from them
// its needs (TESSALY_MODULE_NEEDS, the registered modules it links) and every program's list of the
// modules it links in start-up order (LinkedModules.h). To add a module: write
// `TESSALY_MODULE_REGISTRATION(tessaly_foo, &RegisterFoo, &CleanupFoo);` in its unit and REGISTERED in
// its `tessaly_module` call; every program that links it starts it.
struct ModuleRegistration
{
    const char* name;
    // Either may be null: a module with nothing to register may still hold state to free at clean-up.
    void (*registerModule)();
    void (*cleanupModule)();
    // Null-terminated.
    const char* const* needs;
};

// The record of the module built as library `module` (an identifier: tessaly_transform).
#define TESSALY_MODULE_RECORD(module) module##_registration

// Defines the module's record; its needs come from TESSALY_MODULE_NEEDS, which configure writes from the
// module's links.
#define TESSALY_MODULE_REGISTRATION(module, registerFunction, cleanupFunction)                                         \
    extern const char* const module##_needs[];                                                                         \
    extern const ModuleRegistration TESSALY_MODULE_RECORD(module);                                                     \
    constinit const ModuleRegistration TESSALY_MODULE_RECORD(module) = {#module, registerFunction, cleanupFunction,    \
                                                                        module##_needs}

// Defines the module's needs as the trailing names (none for a module that needs nothing).
#define TESSALY_MODULE_NEEDS(module, ...)                                                                              \
    extern const char* const module##_needs[];                                                                         \
    constinit const char* const module##_needs[] = {__VA_ARGS__ __VA_OPT__(, ) nullptr}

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
    // Starts the named module of `linked` and, before it, the modules of `linked` it needs, directly or
    // through others; the rest of `linked` stays as it is. Errors as Start, and when `linked` lacks the
    // module.
    std::string StartWithNeeds(std::span<const ModuleRegistration* const> linked, const char* name);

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
// StartWithNeeds with the global registry; ends the process as StartModules does.
void StartModuleWithNeeds(std::span<const ModuleRegistration* const> linked, const char* name);
// Cleans up every module the global registry started.
void CleanupStartedModules();
