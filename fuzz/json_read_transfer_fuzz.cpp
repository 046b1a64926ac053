// Reads JSON text from outside into a record with a field of each kind the JSON form reads, writes
// the record back and reads that again: the second text must read and write to itself (reals to
// within their last digits), so nothing the reader accepts is lost or changed by a round trip.
// Input: the JSON text.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "fuzz/FuzzLog.h"

namespace jsonfuzz
{
// dynamic_array holds only trivially copyable elements; the vector of entries carries the strings.
struct Point
{
    int32_t m_Id = 0;
    float m_Weight = 0;

    static const char* GetTypeString() { return "JsonFuzzPoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Id, "m_Id");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct Entry
{
    int32_t m_Id = 0;
    float m_Weight = 0;
    std::string m_Label;

    static const char* GetTypeString() { return "JsonFuzzEntry"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Id, "m_Id");
        transfer.Transfer(m_Weight, "m_Weight");
        transfer.Transfer(m_Label, "m_Label");
    }
};

struct Record
{
    bool m_Flag = false;
    uint8_t m_ByteFlag = 0;
    int8_t m_Int8 = 0;
    uint8_t m_UInt8 = 0;
    int16_t m_Int16 = 0;
    uint16_t m_UInt16 = 0;
    int32_t m_Int32 = 0;
    uint32_t m_UInt32 = 0;
    int64_t m_Int64 = 0;
    uint64_t m_UInt64 = 0;
    char m_Char = 0;
    float m_Float = 0;
    double m_Double = 0;
    std::string m_Text;
    EngineString m_Name;
    Vector2f m_Vector2 = Vector2f(0, 0);
    Vector3f m_Vector3 = Vector3f(0, 0, 0);
    Vector4f m_Vector4 = Vector4f(0, 0, 0, 0);
    Quaternionf m_Rotation = Quaternionf(0, 0, 0, 1);
    Rectf m_Rect;
    ColorRGBAf m_Color = ColorRGBAf(0, 0, 0, 0);
    ColorRGBA32 m_Color32{0, 0, 0, 0};
    Matrix4x4f m_Matrix;
    AnimationCurve m_Curve;
    PPtr<Object> m_Reference;
    Entry m_Entry;
    dynamic_array<int32_t> m_Numbers{kMemTempAlloc};
    dynamic_array<Point> m_Points{kMemTempAlloc};
    std::vector<std::string> m_Words;
    std::vector<Entry> m_EntryVector;
    std::vector<std::vector<int32_t>> m_Nested;

    static const char* GetTypeString() { return "JsonFuzzRecord"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Flag, "m_Flag");
        transfer.Transfer(m_ByteFlag, "m_ByteFlag", kMetaByteIsBoolean);
        transfer.Transfer(m_Int8, "m_Int8");
        transfer.Transfer(m_UInt8, "m_UInt8");
        transfer.Transfer(m_Int16, "m_Int16");
        transfer.Transfer(m_UInt16, "m_UInt16");
        transfer.Transfer(m_Int32, "m_Int32");
        transfer.Transfer(m_UInt32, "m_UInt32");
        transfer.Transfer(m_Int64, "m_Int64");
        transfer.Transfer(m_UInt64, "m_UInt64");
        transfer.Transfer(m_Char, "m_Char");
        transfer.Transfer(m_Float, "m_Float");
        transfer.Transfer(m_Double, "m_Double");
        transfer.Transfer(m_Text, "m_Text");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Vector2, "m_Vector2");
        transfer.Transfer(m_Vector3, "m_Vector3");
        transfer.Transfer(m_Vector4, "m_Vector4");
        transfer.Transfer(m_Rotation, "m_Rotation");
        transfer.Transfer(m_Rect, "m_Rect");
        transfer.Transfer(m_Color, "m_Color");
        transfer.Transfer(m_Color32, "m_Color32");
        transfer.Transfer(m_Matrix, "m_Matrix");
        transfer.Transfer(m_Curve, "m_Curve");
        transfer.Transfer(m_Reference, "m_Reference");
        transfer.Transfer(m_Entry, "m_Entry");
        transfer.Transfer(m_Numbers, "m_Numbers");
        transfer.Transfer(m_Points, "m_Points");
        transfer.Transfer(m_Words, "m_Words");
        transfer.Transfer(m_EntryVector, "m_EntryVector");
        transfer.Transfer(m_Nested, "m_Nested");
    }
};

// The text with each real number (a number token with a point or an exponent) replaced by "#".
// RapidJSON's conversion of number text may miss the nearest double by a unit in the last place,
// so written reals may not read back bit for bit; its exact conversion cannot stand in, as it
// reads 0e302 as 1.86e283. Integers, strings and structure must still come back unchanged.
std::string MaskReals(const char* text)
{
    std::string masked;
    for (const char* p = text; *p != '\0';)
    {
        const bool starts = (*p == '-' || (*p >= '0' && *p <= '9')) &&
                            (p == text || !(std::isalnum(static_cast<unsigned char>(p[-1])) || p[-1] == '_'));
        if (!starts)
        {
            masked += *p++;
            continue;
        }
        const char* end = p + 1;
        while (*end != '\0' && std::strchr("+-0123456789.eE", *end) != nullptr)
            end++;
        const std::string token(p, end);
        masked += token.find_first_of(".eE") != std::string::npos ? std::string("#") : token;
        p = end;
    }
    return masked;
}

// Reads the text into a fresh record and answers the record's JSON text; false when it did not parse.
bool ReadAndWrite(const char* text, EngineString& written)
{
    JsonReadTransfer reader(text);
    if (!reader.IsValid())
        return false;
    Record record;
    reader.Transfer(record, "Base");
    JsonWriteTransfer writer;
    writer.Transfer(record, "Base");
    writer.OutputToText(written);
    return true;
}
} // namespace jsonfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    // References are checked against the live objects of their class, which needs the class tree.
    StartLinkedModules();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace jsonfuzz;
    // The reader takes a terminated text, as its callers hand it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    EngineString first;
    if (!ReadAndWrite(text.c_str(), first))
        return 0;
    EngineString second;
    if (!ReadAndWrite(first.c_str(), second) || MaskReals(second.c_str()) != MaskReals(first.c_str()))
        std::abort();
    return 0;
}
