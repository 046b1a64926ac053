#include "Platform/iOS/UserDefaults.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/Folders.h"

namespace ios
{
namespace
{
const char* const kFileHeader = "tessaly-user-defaults 1";

bool IsRealCode(char code)
{
    return code == 'f' || code == 'd';
}

void AppendEscapedField(std::string& out, const std::string& text)
{
    for (char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
}

bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); i++)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

std::string Serialize(const std::map<std::string, DefaultsValue>& values)
{
    std::string out = kFileHeader;
    out += '\n';
    char number[64];
    for (const auto& [key, value] : values)
    {
        out += value.IsString() ? '@' : value.typeCode;
        out += '\t';
        AppendEscapedField(out, key);
        out += '\t';
        if (value.IsString())
            AppendEscapedField(out, value.text);
        else if (IsRealCode(value.typeCode))
        {
            // Hexadecimal floats read back bit for bit.
            std::snprintf(number, sizeof(number), "%a", value.real);
            out += number;
        }
        else
        {
            std::snprintf(number, sizeof(number), "%lld", static_cast<long long>(value.integer));
            out += number;
        }
        out += '\n';
    }
    return out;
}

// A line that does not parse is dropped; the rest of the file still loads.
bool ParseLine(const std::string& line, std::string& key, DefaultsValue& value)
{
    const size_t firstTab = line.find('\t');
    if (firstTab != 1)
        return false;
    const size_t secondTab = line.find('\t', firstTab + 1);
    if (secondTab == std::string::npos || !Unescape(line.substr(firstTab + 1, secondTab - firstTab - 1), key))
        return false;
    const std::string field = line.substr(secondTab + 1);
    const char code = line[0];
    if (code == '@')
    {
        value.kind = DefaultsValue::Kind::kString;
        return Unescape(field, value.text);
    }
    if (field.empty())
        return false;
    value.kind = DefaultsValue::Kind::kNumber;
    value.typeCode = code;
    char* end = nullptr;
    errno = 0;
    if (IsRealCode(code))
        value.real = std::strtod(field.c_str(), &end);
    else if (code == 'q' || code == 'c')
        value.integer = std::strtoll(field.c_str(), &end, 10);
    else
        return false;
    return errno == 0 && end != nullptr && *end == '\0';
}

} // namespace

int DefaultsValue::IntValue() const
{
    if (!IsRealCode(typeCode))
        return static_cast<int>(integer);
    if (std::isnan(real))
        return 0;
    if (real >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (real <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(real);
}

float DefaultsValue::FloatValue() const
{
    return IsRealCode(typeCode) ? static_cast<float>(real) : static_cast<float>(integer);
}

UserDefaults::UserDefaults(std::string filePath) : m_FilePath(std::move(filePath)) {}

UserDefaults& UserDefaults::Standard()
{
    // Without a home the store stays in memory: Synchronize answers false rather than write elsewhere.
    static UserDefaults* standard = new UserDefaults(
        []
        {
            const std::string folder = ApplicationConfigFolder();
            return folder.empty() ? std::string() : folder + "/user-defaults";
        }());
    return *standard;
}

void UserDefaults::LoadIfNeeded() const
{
    if (m_Loaded)
        return;
    m_Loaded = true;
    if (m_FilePath.empty())
        return;
    const std::optional<std::string> read = ReadWholeFile(m_FilePath);
    if (!read)
        return;
    const std::string& contents = *read;

    size_t start = 0;
    bool headerSeen = false;
    while (start < contents.size())
    {
        size_t end = contents.find('\n', start);
        // A file without its final newline was not written by us whole; its last line is not trusted.
        if (end == std::string::npos)
            break;
        const std::string line = contents.substr(start, end - start);
        start = end + 1;
        if (!headerSeen)
        {
            if (line != kFileHeader)
                return;
            headerSeen = true;
            continue;
        }
        std::string key;
        DefaultsValue value;
        if (ParseLine(line, key, value))
            m_Values[key] = value;
    }
}

void UserDefaults::Store(const std::string& key, const DefaultsValue& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadIfNeeded();
    m_Values[key] = value;
    m_Dirty = true;
}

void UserDefaults::SetInteger(const std::string& key, int64_t value)
{
    DefaultsValue stored;
    stored.typeCode = 'q';
    stored.integer = value;
    Store(key, stored);
}

void UserDefaults::SetBool(const std::string& key, bool value)
{
    DefaultsValue stored;
    stored.typeCode = 'c';
    stored.integer = value ? 1 : 0;
    Store(key, stored);
}

void UserDefaults::SetFloat(const std::string& key, float value)
{
    DefaultsValue stored;
    stored.typeCode = 'f';
    stored.real = value;
    Store(key, stored);
}

void UserDefaults::SetDouble(const std::string& key, double value)
{
    DefaultsValue stored;
    stored.typeCode = 'd';
    stored.real = value;
    Store(key, stored);
}

void UserDefaults::SetString(const std::string& key, const std::string& value)
{
    DefaultsValue stored;
    stored.kind = DefaultsValue::Kind::kString;
    stored.text = value;
    Store(key, stored);
}

void UserDefaults::Remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadIfNeeded();
    if (m_Values.erase(key) != 0)
        m_Dirty = true;
}

void UserDefaults::RemoveAll()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadIfNeeded();
    if (m_Values.empty())
        return;
    m_Values.clear();
    m_Dirty = true;
}

std::optional<DefaultsValue> UserDefaults::ValueForKey(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadIfNeeded();
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return std::nullopt;
    return found->second;
}

bool UserDefaults::Synchronize()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Dirty)
        return true;
    if (m_FilePath.empty() || !WriteFileAtomically(m_FilePath, Serialize(m_Values)))
        return false;
    m_Dirty = false;
    return true;
}
} // namespace ios
