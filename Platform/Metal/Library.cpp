#include "Platform/Metal/Library.h"

#include <regex>

namespace mtl
{
namespace
{
// The body of the function whose header ends at `from`: the text between its outer braces.
std::string FunctionBody(const std::string& source, std::size_t from)
{
    const std::size_t open = source.find('{', from);
    if (open == std::string::npos)
        return {};
    int depth = 0;
    for (std::size_t i = open; i < source.size(); ++i)
    {
        if (source[i] == '{')
            ++depth;
        else if (source[i] == '}' && --depth == 0)
            return source.substr(open + 1, i - open - 1);
    }
    return {};
}
} // namespace

std::shared_ptr<Library> Library::FromSource(const std::string& source, std::string* error)
{
    static const std::regex header(R"(\b(vertex|fragment)\s+[\w:<>,\s]+?\s+(\w+)\s*\()");
    static const std::regex copyBody(R"(^\s*return\s+\w+\s*\.\s*sample\s*\(\s*\w+\s*,\s*[\w.]+\s*\)\s*;\s*$)");
    auto library = std::make_shared<Library>();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), header); it != std::sregex_iterator(); ++it)
    {
        const bool fragment = (*it)[1] == "fragment";
        const std::string body = FunctionBody(source, std::size_t(it->position(0) + it->length(0)));
        const bool copies = fragment && std::regex_match(body, copyBody);
        library->m_Functions.push_back(std::make_shared<Function>(
            (*it)[2].str(), fragment ? FunctionType::kFragment : FunctionType::kVertex, copies));
    }
    if (library->m_Functions.empty())
    {
        if (error)
            *error = "no vertex or fragment function in the source";
        return nullptr;
    }
    return library;
}

std::shared_ptr<Function> Library::NewFunctionWithName(const std::string& name) const
{
    for (const auto& function : m_Functions)
    {
        if (function->Name() == name)
            return function;
    }
    return nullptr;
}
} // namespace mtl
