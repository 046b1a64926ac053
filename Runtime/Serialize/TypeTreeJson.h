#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Transfer/TypeTree.h"

class JsonSourceDocument;

// The JSON form of stored object data, read and written through the data's type tree rather than the
// class's own routine, so that any class with a transfer routine has it without a JSON backend of its
// own. The shapes are the JSON writer's for the same fields: a structure is an object of its fields
// by name, arrays and vectors are arrays, strings are strings, references are {"m_FileID",
// "m_PathID"}, booleans, integers and reals follow their stored type, and a node of a version above 1
// carries "serializedVersion" as the writer's routines do. Data are in host byte order.

// Fills value with the JSON form of the data the tree describes. False, with the reason and the field,
// when the data end early, hold bytes past the fields, or the tree has a type with no JSON form.
bool TypeTreeDataToJson(const TypeTree& tree, const uint8_t* data, size_t size, JsonValue& value,
                        JsonDocumentAllocator& allocator, std::string& error);
// The same as text: compact, or indented by four spaces when bit 0 of pretty is set.
bool TypeTreeDataToJsonText(const TypeTree& tree, const uint8_t* data, size_t size, EngineString& text, int pretty,
                            std::string& error);

// The value as text, in the JSON writer's form: compact, or indented by four spaces when bit 0 of
// pretty is set.
void JsonValueToText(const JsonValue& value, EngineString& text, int pretty);

// Where the JSON form being read comes from, for messages: "FILE:LINE: OBJECT: ...".
struct TypeTreeJsonSource
{
    const JsonSourceDocument* document = nullptr;
    std::string fileName;
    std::string objectName;
};

// A reference to another object met in the JSON form: the member that holds it and what it names.
struct TypeTreeJsonReference
{
    std::string member;
    // The stored type of the reference, "PPtr<ClassName>".
    std::string typeName;
    size_t line = 0;
    int32_t fileID = 0;
    int64_t pathID = 0;
};

// Turns the JSON form of an object's fields into the bytes the binary writer gives for them, starting
// from the default object's data: a member left out keeps its default value, an array element's
// member left out is zero. A member no field has, or a value of the wrong kind, is an error naming
// the object, the member and the line. References that name an object (a path id other than 0) are
// appended to references when it is given.
bool TypeTreeJsonToData(const TypeTree& tree, const uint8_t* defaults, size_t defaultsSize, const JsonValue& fields,
                        const TypeTreeJsonSource& source, dynamic_array<uint8_t>& data,
                        std::vector<TypeTreeJsonReference>* references, std::string& error);
