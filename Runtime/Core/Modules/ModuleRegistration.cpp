#include "Runtime/Core/Modules/ModuleRegistration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace moduleregistrationdetail
{
constinit ModuleRegistry s_GlobalRegistry;

bool SameName(const ModuleRegistration* module, const char* name)
{
    return std::strcmp(module->name, name) == 0;
}

const ModuleRegistration* FindByName(std::span<const ModuleRegistration* const> modules, size_t count, const char* name)
{
    for (size_t i = 0; i < count; i++)
        if (SameName(modules[i], name))
            return modules[i];
    return nullptr;
}
} // namespace moduleregistrationdetail

ModuleRegistry& ModuleRegistry::Global()
{
    return moduleregistrationdetail::s_GlobalRegistry;
}

bool ModuleRegistry::IsStarted(const char* name) const
{
    return moduleregistrationdetail::FindByName(Started(), m_StartedCount, name) != nullptr;
}

std::string ModuleRegistry::Start(std::span<const ModuleRegistration* const> modules)
{
    using namespace moduleregistrationdetail;
    const ModuleRegistration* pending[kMaxModules];
    size_t pendingCount = 0;
    for (const ModuleRegistration* module : modules)
    {
        if (IsStarted(module->name) || FindByName(pending, pendingCount, module->name) != nullptr)
            continue;
        if (m_StartedCount + pendingCount == kMaxModules)
            return "A program starts at most " + std::to_string(kMaxModules) + " modules.";
        pending[pendingCount++] = module;
    }
    for (size_t i = 0; i < pendingCount; i++)
        for (const char* const* need = pending[i]->needs; *need != nullptr; need++)
            if (!IsStarted(*need) && FindByName(pending, pendingCount, *need) == nullptr)
                return std::string("Module '") + pending[i]->name + "' needs module '" + *need +
                       "', which this program does not link";

    // Each pass takes, of the modules whose needs are all started, the first by name.
    const ModuleRegistration* order[kMaxModules];
    size_t orderCount = 0;
    bool placed[kMaxModules] = {};
    auto isPlaced = [&](const char* name)
    {
        for (size_t i = 0; i < orderCount; i++)
            if (SameName(order[i], name))
                return true;
        return IsStarted(name);
    };
    while (orderCount < pendingCount)
    {
        size_t next = pendingCount;
        for (size_t i = 0; i < pendingCount; i++)
        {
            if (placed[i] || (next < pendingCount && std::strcmp(pending[i]->name, pending[next]->name) > 0))
                continue;
            bool ready = true;
            for (const char* const* need = pending[i]->needs; *need != nullptr && ready; need++)
                ready = isPlaced(*need);
            if (ready)
                next = i;
        }
        if (next == pendingCount)
        {
            std::string names;
            for (size_t i = 0; i < pendingCount; i++)
                if (!placed[i])
                    names += std::string(names.empty() ? "'" : ", '") + pending[i]->name + "'";
            return "Modules " + names + " need each other in a cycle";
        }
        placed[next] = true;
        order[orderCount++] = pending[next];
    }

    for (size_t i = 0; i < orderCount; i++)
    {
        if (order[i]->registerModule != nullptr)
            order[i]->registerModule();
        m_Started[m_StartedCount++] = order[i];
    }
    return std::string();
}

std::string ModuleRegistry::StartWithNeeds(std::span<const ModuleRegistration* const> linked, const char* name)
{
    using namespace moduleregistrationdetail;
    const ModuleRegistration* chosen[kMaxModules];
    size_t chosenCount = 0;
    const ModuleRegistration* module = FindByName(linked, linked.size(), name);
    if (module == nullptr)
        return std::string("Module '") + name + "' is not linked into this program";
    chosen[chosenCount++] = module;
    for (size_t i = 0; i < chosenCount; i++)
        for (const char* const* need = chosen[i]->needs; *need != nullptr; need++)
        {
            const ModuleRegistration* needed = FindByName(linked, linked.size(), *need);
            // A need the list lacks is left for Start to name.
            if (needed == nullptr || FindByName(chosen, chosenCount, *need) != nullptr)
                continue;
            if (chosenCount == kMaxModules)
                return "A program starts at most " + std::to_string(kMaxModules) + " modules.";
            chosen[chosenCount++] = needed;
        }
    return Start(std::span(chosen, chosenCount));
}

void ModuleRegistry::Cleanup()
{
    while (m_StartedCount > 0)
    {
        const ModuleRegistration* module = m_Started[--m_StartedCount];
        if (module->cleanupModule != nullptr)
            module->cleanupModule();
    }
}

namespace moduleregistrationdetail
{
void EndUnlessStarted(const std::string& error)
{
    if (error.empty())
        return;
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
}
} // namespace moduleregistrationdetail

void StartModules(std::span<const ModuleRegistration* const> modules)
{
    moduleregistrationdetail::EndUnlessStarted(ModuleRegistry::Global().Start(modules));
}

void StartModuleWithNeeds(std::span<const ModuleRegistration* const> linked, const char* name)
{
    moduleregistrationdetail::EndUnlessStarted(ModuleRegistry::Global().StartWithNeeds(linked, name));
}

void CleanupStartedModules()
{
    ModuleRegistry::Global().Cleanup();
}
