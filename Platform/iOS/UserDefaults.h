#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace ios
{
// One stored defaults value: a number with the type code of the C type it was stored from ("q" a
// 64-bit integer, "c" a boolean, "f" a float, "d" a double), or a string.
struct DefaultsValue
{
    enum class Kind
    {
        kNumber,
        kString,
    };

    Kind kind = Kind::kNumber;
    char typeCode = 'q';
    int64_t integer = 0;
    double real = 0.0;
    std::string text;

    bool IsNumber() const { return kind == Kind::kNumber; }
    bool IsString() const { return kind == Kind::kString; }
    int IntValue() const;
    float FloatValue() const;

    bool operator==(const DefaultsValue& other) const = default;
};

// Typed key-value store kept in one file. Values live in memory; Synchronize writes the whole store
// atomically (temporary file, fsync, rename), so a write cut short leaves the previous file as it
// was. Safe to use from any thread.
class UserDefaults
{
public:
    explicit UserDefaults(std::string filePath);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The application's store: "user-defaults" in the application folder under the XDG config folder.
    static UserDefaults& Standard();

    void SetInteger(const std::string& key, int64_t value);
    void SetBool(const std::string& key, bool value);
    void SetFloat(const std::string& key, float value);
    void SetDouble(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    void Remove(const std::string& key);
    // Every entry, as a new installation has it; Synchronize then writes the empty store.
    void RemoveAll();
    std::optional<DefaultsValue> ValueForKey(const std::string& key) const;

    // Writes pending changes; true when the file holds the store (or nothing was pending).
    bool Synchronize();

    const std::string& FilePath() const { return m_FilePath; }

private:
    void Store(const std::string& key, const DefaultsValue& value);
    void LoadIfNeeded() const;

    std::string m_FilePath;
    mutable std::mutex m_Mutex;
    mutable bool m_Loaded = false;
    mutable std::map<std::string, DefaultsValue> m_Values;
    bool m_Dirty = false;
};
} // namespace ios
