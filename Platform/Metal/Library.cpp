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
    // Bodies the "GPU" runs itself: a texture sample put out, or a stage-input value put out.
    static const std::regex copyBody(R"(\.\s*sample\s*\(\s*\w+\s*,\s*[\w.]+\s*\))");
    static const std::regex colorBody(R"((=|return)\s*input\s*\.\s*\w+\s*;)");
    static const std::regex linearSampler(R"(constexpr\s+sampler\s+\w+\s*\([^)]*filter::linear)");
    const SamplerFilter inlineFilter =
        std::regex_search(source, linearSampler) ? SamplerFilter::kLinear : SamplerFilter::kNearest;
    auto library = std::make_shared<Library>();
    library->m_Source = source;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), header); it != std::sregex_iterator(); ++it)
    {
        const bool fragment = (*it)[1] == "fragment";
        const std::string body = FunctionBody(source, std::size_t(it->position(0) + it->length(0)));
        FragmentWork work = FragmentWork::kNone;
        if (fragment && std::regex_search(body, copyBody))
            work = FragmentWork::kTextureCopy;
        else if (fragment && std::regex_search(body, colorBody))
            work = FragmentWork::kVertexColor;
        library->m_Functions.push_back(std::make_shared<Function>(
            (*it)[2].str(), fragment ? FunctionType::kFragment : FunctionType::kVertex, work, inlineFilter));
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
