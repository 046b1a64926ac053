#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Serialize/Transfer/TypeTree.h"

class JsonSourceDocument;
class SerializedFileWriter;
struct ClassTypeRecord;

// The objects of one serialized file, converted from their JSON form in the sources:
//     [{"class": "GameObject", "id": 1, "fields": {...}}, ...]
// Each object's fields are the JSON form of its class (members named as its stored fields), over the
// values of a new object of the class; references are {"m_FileID": 0, "m_PathID": id} to an object
// of the same file. Main thread: default objects are created and destroyed while converting.
class ContentObjects
{
public:
    // One object of the file: its local id, its class and its fields' JSON form (null: the defaults).
    struct Declared
    {
        int64_t pathID;
        const ClassTypeRecord* type;
        const JsonValue* fields;
    };

    // The objects of a source array, checked for their classes and unique ids.
    static bool Declare(const JsonSourceDocument& document, const JsonValue& objects, const std::string& fileName,
                        std::vector<Declared>& declared, std::string& error);
    // Converts every declared object; false with "FILE:LINE: reason" at the first mistake, a
    // reference to an object the file does not have naming both objects.
    bool Convert(const JsonSourceDocument& document, const std::vector<Declared>& declared, const std::string& fileName,
                 std::string& error);
    // An object made by the tool itself, under an id of the caller's choosing.
    bool AddDefault(const ClassTypeRecord& type, int64_t pathID, std::string& error);
    void AddTo(SerializedFileWriter& writer) const;

    size_t Count() const { return m_Objects.size(); }

private:
    struct Converted
    {
        int64_t pathID;
        const ClassTypeRecord* type;
        TypeTree tree;
        dynamic_array<uint8_t> data;
    };
    // A new object of the class's layout and data, made once per class.
    struct ClassDefaults
    {
        TypeTree tree;
        dynamic_array<uint8_t> data;
    };

    const ClassDefaults* DefaultsOf(const ClassTypeRecord& type, std::string& error);

    std::deque<Converted> m_Objects;
    std::map<const ClassTypeRecord*, ClassDefaults> m_Defaults;
};
