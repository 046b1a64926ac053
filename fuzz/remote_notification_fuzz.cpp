// Hands remote-notification payloads from outside to the notification store, as the application
// delegate does when one arrives. Input: the payload as a tree of property values, each one byte of
// kind (its value modulo 6: dictionary, array, string, data, date, number; for numbers the byte
// divided by 6, modulo 5, picks the type code c, i, q, f, d) followed by its contents: an entry count
// byte (at most 16) and then name/value pairs or elements, a length byte and the bytes, or 8
// little-endian bytes of number. Nesting stops at 8 levels; a short input ends the tree there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/Services/NotificationStore.h"
#include "fuzz/FuzzLog.h"

namespace notificationfuzz
{
constexpr int kMaxDepth = 8;
constexpr uint8_t kMaxEntries = 16;

struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t offset = 0;

    bool Byte(uint8_t& value)
    {
        if (offset == size)
            return false;
        value = data[offset++];
        return true;
    }
    std::string Text()
    {
        uint8_t length = 0;
        Byte(length);
        const size_t taken = std::min<size_t>(length, size - offset);
        std::string text(reinterpret_cast<const char*>(data + offset), taken);
        offset += taken;
        return text;
    }
    uint64_t Bits()
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8 && offset < size; i++)
            bits |= uint64_t(data[offset++]) << (8 * i);
        return bits;
    }
};

ios::PropertyValue Decode(Reader& reader, int depth)
{
    uint8_t tag = 0;
    if (!reader.Byte(tag))
        return ios::PropertyValue::String("");
    switch (depth >= kMaxDepth ? 2 : tag % 6)
    {
    case 0:
    {
        uint8_t count = 0;
        reader.Byte(count);
        ios::PropertyValue::Entries entries;
        for (uint8_t i = 0; i < count % (kMaxEntries + 1) && reader.offset < reader.size; i++)
        {
            std::string key = reader.Text();
            entries.emplace_back(std::move(key), Decode(reader, depth + 1));
        }
        return ios::PropertyValue::Dictionary(std::move(entries));
    }
    case 1:
    {
        uint8_t count = 0;
        reader.Byte(count);
        std::vector<ios::PropertyValue> elements;
        for (uint8_t i = 0; i < count % (kMaxEntries + 1) && reader.offset < reader.size; i++)
            elements.push_back(Decode(reader, depth + 1));
        return ios::PropertyValue::Array(std::move(elements));
    }
    case 2:
        return ios::PropertyValue::String(reader.Text());
    case 3:
    {
        const std::string bytes = reader.Text();
        return ios::PropertyValue::Data(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    case 4:
    {
        const uint64_t bits = reader.Bits();
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof(seconds));
        return ios::PropertyValue::Date(seconds);
    }
    default:
    {
        const uint64_t bits = reader.Bits();
        switch ((tag / 6) % 5)
        {
        case 0:
            return ios::PropertyValue::Bool((bits & 1) != 0);
        case 1:
            return ios::PropertyValue::Int(static_cast<int32_t>(bits));
        case 2:
            return ios::PropertyValue::Int64(static_cast<int64_t>(bits));
        case 3:
        {
            const uint32_t low = static_cast<uint32_t>(bits);
            float value = 0;
            std::memcpy(&value, &low, sizeof(value));
            return ios::PropertyValue::Float(value);
        }
        default:
        {
            double value = 0;
            std::memcpy(&value, &bits, sizeof(value));
            return ios::PropertyValue::Double(value);
        }
        }
    }
    }
}
} // namespace notificationfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace notificationfuzz;
    Reader reader{data, size};
    const ios::PropertyValue payload = Decode(reader, 0);
    const RemoteNotificationRecord record = ParseRemoteNotification(payload);
    // Every key but "aps" reaches the scripts' user info, with its value untouched.
    size_t others = 0;
    for (const auto& [key, value] : payload.DictionaryEntries())
    {
        if (key == "aps")
            continue;
        others++;
        const ios::PropertyValue* kept = record.userInfo ? record.userInfo->ValueForKey(key) : nullptr;
        if (kept == nullptr)
            std::abort();
    }
    if (others == 0 && record.userInfo)
        std::abort();
    return 0;
}
