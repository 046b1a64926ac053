#include "Platform/Pravix/InternalCalls.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace pravix
{
namespace icalldetail
{
struct Table
{
    std::mutex mutex;
    // Keyed by the whole name: a lookup compares the text, never a hash alone.
    std::unordered_map<std::string, const void*> functions;
};

Table& GetTable()
{
    static Table table;
    return table;
}
} // namespace icalldetail

void RegisterInternalCall(const char* name, const void* function)
{
    auto& table = icalldetail::GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.functions[name] = function;
}

const void* ResolveInternalCall(const char* signature)
{
    auto& table = icalldetail::GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    const std::string full(signature);
    auto found = table.functions.find(full);
    if (found != table.functions.end())
        return found->second;
    const size_t paren = full.find('(');
    if (paren == std::string::npos)
        return nullptr;
    found = table.functions.find(full.substr(0, paren));
    return found == table.functions.end() ? nullptr : found->second;
}

void UnregisterAllInternalCalls()
{
    auto& table = icalldetail::GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // clear() would keep the bucket array; an empty map holds none.
    std::unordered_map<std::string, const void*>().swap(table.functions);
}
} // namespace pravix
