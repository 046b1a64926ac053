// Loads user-defaults files (the store behind the player's preferences) from outside, then writes the
// store back as a preference change does and loads that file again: every key of the input must
// read back the same from the written file. Input: the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/UserDefaults.h"
#include "fuzz/FuzzLog.h"

namespace userdefaultsfuzz
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameValue(const std::optional<ios::DefaultsValue>& a, const std::optional<ios::DefaultsValue>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    // Bit for bit: a stored NaN must come back as the same NaN.
    return a->kind == b->kind && a->typeCode == b->typeCode && a->integer == b->integer && a->text == b->text &&
           std::memcmp(&a->real, &b->real, sizeof(double)) == 0;
}

// The key field of each line, escapes undone as the store undoes them: the keys a reader can ask for.
std::vector<std::string> KeysOf(const std::string& text)
{
    std::vector<std::string> keys;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t first = text.find('\t', start);
        const size_t second = first < end ? text.find('\t', first + 1) : std::string::npos;
        if (second < end)
        {
            std::string key;
            for (size_t i = first + 1; i < second; i++)
            {
                char c = text[i];
                if (c == '\\' && i + 1 < second)
                {
                    const char e = text[++i];
                    c = e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                }
                key += c;
            }
            keys.push_back(key);
        }
        start = end + 1;
    }
    return keys;
}

std::string s_Path;
} // namespace userdefaultsfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    userdefaultsfuzz::s_Path = "/dev/shm/tessaly-user-defaults-fuzz-" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace userdefaultsfuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ios::WriteFileAtomically(s_Path, text))
        return 0;
    const std::vector<std::string> keys = KeysOf(text);
    ios::UserDefaults loaded(s_Path);
    // A change makes Synchronize write the whole store, the loaded values with it.
    loaded.SetInteger("fuzz-written", 1);
    Check(loaded.Synchronize());
    ios::UserDefaults reloaded(s_Path);
    for (const std::string& key : keys)
    {
        const std::optional<ios::DefaultsValue> value = loaded.ValueForKey(key);
        Check(SameValue(value, reloaded.ValueForKey(key)));
        if (value)
        {
            value->IntValue();
            value->FloatValue();
        }
    }
    std::remove(s_Path.c_str());
    return 0;
}
