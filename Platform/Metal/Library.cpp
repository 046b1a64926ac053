#include "Platform/Metal/Library.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace mtl
{
namespace
{
// The source is untrusted shader data: it is scanned in one pass with bounded lookahead, never with a
// backtracking matcher, whose recursion grows with the text it tries (a long run of name characters
// after "vertex" overflowed the stack).
bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsTypeChar(char c)
{
    return IsWordChar(c) || IsBlank(c) || c == ':' || c == '<' || c == '>' || c == ',';
}

// A cursor over the text that matches its pieces in order and stops at the first that is missing.
struct Cursor
{
    const std::string& text;
    std::size_t at;

    bool More() const { return at < text.size(); }
    std::size_t Blanks()
    {
        const std::size_t from = at;
        while (More() && IsBlank(text[at]))
            ++at;
        return at - from;
    }
    std::size_t Word()
    {
        const std::size_t from = at;
        while (More() && IsWordChar(text[at]))
            ++at;
        return at - from;
    }
    bool Take(const char* literal)
    {
        const std::size_t length = std::strlen(literal);
        if (text.compare(at, length, literal) != 0)
            return false;
        at += length;
        return true;
    }
};

// A function header: "vertex" or "fragment" as a word, then up to the first '(' blanks, a return type
// (name characters, blanks, ':', '<', '>' and ','), blanks and the function's name. On success the name
// is [nameBegin, nameEnd) and end is after the '('; on failure end is where no later keyword before it
// can succeed either, so that the scan stays linear.
bool ReadHeader(const std::string& source, std::size_t keywordEnd, std::size_t& nameBegin, std::size_t& nameEnd,
                std::size_t& end)
{
    end = keywordEnd;
    if (keywordEnd == source.size() || !IsBlank(source[keywordEnd]))
        return false;
    std::size_t open = keywordEnd;
    while (open < source.size() && IsTypeChar(source[open]))
        ++open;
    end = open < source.size() && source[open] == '(' ? open + 1 : open;
    if (open == source.size() || source[open] != '(')
        return false;
    nameEnd = open;
    while (nameEnd > keywordEnd && IsBlank(source[nameEnd - 1]))
        --nameEnd;
    nameBegin = nameEnd;
    while (nameBegin > keywordEnd && IsWordChar(source[nameBegin - 1]))
        --nameBegin;
    // Blanks before and after the return type, which holds at least one character between them.
    return nameBegin < nameEnd && nameBegin - keywordEnd >= 3 && IsBlank(source[nameBegin - 1]);
}

// A texture sample put out at the dot: ".sample(<sampler>, <coordinates>)".
bool IsSampleCallAt(const std::string& source, std::size_t dot)
{
    Cursor c{source, dot + 1};
    c.Blanks();
    if (!c.Take("sample"))
        return false;
    c.Blanks();
    if (!c.Take("("))
        return false;
    c.Blanks();
    if (c.Word() == 0)
        return false;
    c.Blanks();
    if (!c.Take(","))
        return false;
    c.Blanks();
    const std::size_t from = c.at;
    while (c.More() && (IsWordChar(source[c.at]) || source[c.at] == '.'))
        ++c.at;
    if (c.at == from)
        return false;
    c.Blanks();
    return c.Take(")");
}

// A stage-input value put out from here: "= input.<member>;" or "return input.<member>;".
bool IsStageInputOutputAt(const std::string& source, std::size_t at)
{
    Cursor c{source, at};
    if (!c.Take("=") && !c.Take("return"))
        return false;
    c.Blanks();
    if (!c.Take("input"))
        return false;
    c.Blanks();
    if (!c.Take("."))
        return false;
    c.Blanks();
    if (c.Word() == 0)
        return false;
    c.Blanks();
    return c.Take(";");
}

// Where the pieces a fragment body is known by start, in order. Neither piece holds a brace, so one that
// starts inside a body ends inside it: finding them once in the whole source keeps nested and shared
// bodies from being scanned again.
std::vector<std::size_t> SampleCalls(const std::string& source)
{
    std::vector<std::size_t> found;
    for (std::size_t dot = source.find('.'); dot != std::string::npos; dot = source.find('.', dot + 1))
        if (IsSampleCallAt(source, dot))
            found.push_back(dot);
    return found;
}

std::vector<std::size_t> StageInputOutputs(const std::string& source)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < source.size(); ++i)
        if (IsStageInputOutputAt(source, i))
            found.push_back(i);
    return found;
}

// Whether any of the sorted positions lies strictly between open and close.
bool AnyBetween(const std::vector<std::size_t>& positions, std::size_t open, std::size_t close)
{
    const auto next = std::upper_bound(positions.begin(), positions.end(), open);
    return next != positions.end() && *next < close;
}

// "constexpr sampler <name>(...filter::linear...)" anywhere in the source.
bool HasLinearInlineSampler(const std::string& source)
{
    for (std::size_t at = source.find("constexpr"); at != std::string::npos; at = source.find("constexpr", at + 1))
    {
        Cursor c{source, at + 9};
        if (c.Blanks() == 0 || !c.Take("sampler") || c.Blanks() == 0 || c.Word() == 0)
            continue;
        c.Blanks();
        if (!c.Take("("))
            continue;
        const std::size_t close = std::min(source.find(')', c.at), source.size());
        if (std::string_view(source).substr(c.at, close - c.at).find("filter::linear") != std::string_view::npos)
            return true;
        // Every later declaration's arguments start past this one's.
        at = std::max(at, close == source.size() ? close : close - 1);
    }
    return false;
}

// "return <name>;" or "return <type>(<name>);" from here: the name returned, empty when neither.
std::string ReturnedNameAt(const std::string& source, std::size_t at)
{
    Cursor c{source, at};
    if (!c.Take("return") || c.Blanks() == 0)
        return {};
    std::size_t from = c.at;
    std::size_t length = c.Word();
    c.Blanks();
    const bool wrapped = c.Take("(");
    if (wrapped)
    {
        c.Blanks();
        from = c.at;
        length = c.Word();
        c.Blanks();
        if (!c.Take(")"))
            return {};
        c.Blanks();
    }
    return length != 0 && c.Take(";") ? source.substr(from, length) : std::string();
}

std::vector<std::size_t> Returns(const std::string& source)
{
    std::vector<std::size_t> found;
    for (std::size_t at = source.find("return"); at != std::string::npos; at = source.find("return", at + 1))
        if (at == 0 || !IsWordChar(source[at - 1]))
            found.push_back(at);
    return found;
}

bool ConstantTypeNamed(const std::string& name, ConstantType& type)
{
    static const struct
    {
        const char* name;
        ConstantType type;
    } kTypes[] = {{"float", ConstantType::kFloat},
                  {"float2", ConstantType::kFloat2},
                  {"float4", ConstantType::kFloat4},
                  {"float4x4", ConstantType::kFloat4x4}};
    for (const auto& known : kTypes)
    {
        if (name == known.name)
        {
            type = known.type;
            return true;
        }
    }
    return false;
}

// One argument, [from, to): "constant <type>& <name> [[buffer(<index>)]]" with a value type.
bool ReadBufferArgument(const std::string& source, std::size_t from, std::size_t to, BufferArgument& argument)
{
    const std::string text = source.substr(from, to - from);
    Cursor c{text, 0};
    c.Blanks();
    if (!c.Take("constant") || c.Blanks() == 0)
        return false;
    std::size_t at = c.at;
    const std::string type = text.substr(at, c.Word());
    c.Blanks();
    if (!c.Take("&"))
        return false;
    c.Blanks();
    at = c.at;
    argument.name = text.substr(at, c.Word());
    c.Blanks();
    if (argument.name.empty() || !ConstantTypeNamed(type, argument.type) || !c.Take("[["))
        return false;
    c.Blanks();
    if (!c.Take("buffer"))
        return false;
    c.Blanks();
    if (!c.Take("("))
        return false;
    c.Blanks();
    at = c.at;
    while (c.More() && text[c.at] >= '0' && text[c.at] <= '9' && c.at - at < 3)
        ++c.at;
    if (c.at == at)
        return false;
    argument.index = std::uint32_t(std::stoul(text.substr(at, c.at - at)));
    c.Blanks();
    return argument.index < std::uint32_t(kMaxBufferBindings) && c.Take(")");
}

// The constant arguments of the list that starts at from, up to its closing ')' (or a brace or ';' where
// it is never closed). Arguments split at commas outside parentheses, brackets and angle brackets.
std::vector<BufferArgument> BufferArguments(const std::string& source, std::size_t from)
{
    std::vector<BufferArgument> found;
    int depth = 0;
    std::size_t start = from;
    for (std::size_t i = from; i < source.size(); ++i)
    {
        const char c = source[i];
        if (c == '{' || c == ';')
            break;
        if (c == '(' || c == '[' || c == '<')
            ++depth;
        else if ((c == ')' || c == ']' || c == '>') && depth > 0)
            --depth;
        else if ((c == ',' && depth == 0) || c == ')')
        {
            BufferArgument argument;
            if (ReadBufferArgument(source, start, i, argument))
                found.push_back(argument);
            start = i + 1;
            if (c == ')')
                break;
        }
    }
    return found;
}

// Every '{' of the source with the '}' that closes it (npos for one never closed), in source order.
struct Brace
{
    std::size_t open;
    std::size_t close;
};

std::vector<Brace> MatchBraces(const std::string& source)
{
    std::vector<Brace> braces;
    std::vector<std::size_t> unclosed;
    for (std::size_t i = 0; i < source.size(); ++i)
    {
        if (source[i] == '{')
        {
            unclosed.push_back(braces.size());
            braces.push_back({i, std::string::npos});
        }
        else if (source[i] == '}' && !unclosed.empty())
        {
            braces[unclosed.back()].close = i;
            unclosed.pop_back();
        }
    }
    return braces;
}
} // namespace

std::shared_ptr<Library> Library::FromSource(const std::string& source, std::string* error)
{
    const SamplerFilter inlineFilter =
        HasLinearInlineSampler(source) ? SamplerFilter::kLinear : SamplerFilter::kNearest;
    const std::vector<Brace> braces = MatchBraces(source);
    const std::vector<std::size_t> sampleCalls = SampleCalls(source);
    const std::vector<std::size_t> stageInputOutputs = StageInputOutputs(source);
    const std::vector<std::size_t> returns = Returns(source);
    auto library = std::make_shared<Library>();
    library->m_Source = source;
    std::size_t at = 0;
    while (at < source.size())
    {
        // The next "vertex" or "fragment" that starts a word.
        std::size_t keyword = std::string::npos;
        bool fragment = false;
        for (std::size_t i = at; i < source.size() && keyword == std::string::npos; ++i)
        {
            if (i > 0 && IsWordChar(source[i - 1]))
                continue;
            if (source.compare(i, 6, "vertex") == 0)
                keyword = i;
            else if (source.compare(i, 8, "fragment") == 0)
            {
                keyword = i;
                fragment = true;
            }
        }
        if (keyword == std::string::npos)
            break;
        const std::size_t keywordEnd = keyword + (fragment ? 8 : 6);
        std::size_t nameBegin = 0, nameEnd = 0, end = 0;
        if (!ReadHeader(source, keywordEnd, nameBegin, nameEnd, end))
        {
            at = std::max(end, keyword + 1);
            continue;
        }
        // The body is the text inside the first brace after the header and the one that closes it.
        const auto body = std::lower_bound(braces.begin(), braces.end(), end,
                                           [](const Brace& brace, std::size_t from) { return brace.open < from; });
        std::vector<BufferArgument> buffers = BufferArguments(source, end);
        FragmentWork work = FragmentWork::kNone;
        std::uint32_t colorBuffer = 0;
        if (fragment && body != braces.end() && body->close != std::string::npos)
        {
            if (AnyBetween(sampleCalls, body->open, body->close))
                work = FragmentWork::kTextureCopy;
            else if (AnyBetween(stageInputOutputs, body->open, body->close))
                work = FragmentWork::kVertexColor;
            // Only the body's first return is read, so that nested bodies are not read again.
            const auto first = std::upper_bound(returns.begin(), returns.end(), body->open);
            const std::string returned = work == FragmentWork::kNone && first != returns.end() && *first < body->close
                                             ? ReturnedNameAt(source, *first)
                                             : std::string();
            for (const BufferArgument& buffer : buffers)
            {
                if (!returned.empty() && buffer.type == ConstantType::kFloat4 && buffer.name == returned)
                {
                    work = FragmentWork::kConstantColor;
                    colorBuffer = buffer.index;
                }
            }
        }
        library->m_Functions.push_back(std::make_shared<Function>(
            source.substr(nameBegin, nameEnd - nameBegin), fragment ? FunctionType::kFragment : FunctionType::kVertex,
            work, inlineFilter, std::move(buffers), colorBuffer));
        at = end;
    }
    if (library->m_Functions.empty())
    {
        if (error)
            *error = "no vertex or fragment function in the source";
        return nullptr;
    }
    return library;
}

const BufferArgument* Function::PositionMatrix() const
{
    if (m_Type != FunctionType::kVertex)
        return nullptr;
    for (const BufferArgument& buffer : m_Buffers)
        if (buffer.type == ConstantType::kFloat4x4)
            return &buffer;
    return nullptr;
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
