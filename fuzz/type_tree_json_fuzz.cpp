// Feeds the type-tree JSON form from outside in both directions over one layout of every kind of
// field. Input: 1 byte of mode, then either object data (mode bit 0 clear) or JSON source text (set).
// Whatever one direction accepts, the other must take back: data that decode give JSON that encodes,
// and JSON that encodes gives data that decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/PPtrTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"
#include "Runtime/Transfer/WriteTransfer.h"
#include "fuzz/FuzzLog.h"

namespace typetreejsonfuzz
{
struct Element
{
    uint8_t m_On = 0;
    EngineString m_Label;

    static const char* GetTypeString() { return "Element"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_On, "m_On", kMetaByteIsBoolean);
        transfer.Transfer(m_Label, "m_Label");
    }
};

struct Reference
{
    int32_t m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
};

struct Target
{
    EngineString m_Name = "target";
    int16_t m_Level = -2;
    bool m_Enabled = true;
    uint64_t m_Seed = 7;
    double m_Weight = 0.5;
    Vector3f m_Position{1.0f, 2.0f, 3.0f};
    dynamic_array<int32_t> m_Values{kMemTempAlloc};
    std::vector<Element> m_Elements;
    Reference m_Other;

    static const char* GetTypeString() { return "Target"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Level, "m_Level");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(m_Seed, "m_Seed", kMetaHexInText);
        transfer.Transfer(m_Weight, "m_Weight");
        transfer.Transfer(m_Position, "m_Position");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Elements, "m_Elements");
        transfer.Transfer(m_Other, "m_Other");
    }
};

struct Layout
{
    TypeTree tree{kMemTempAlloc};
    dynamic_array<uint8_t> defaults{kMemTempAlloc};
};

const Layout& TargetLayout()
{
    static const Layout* s_Layout = []
    {
        Layout* layout = new Layout;
        Target target;
        TypeTreeTransfer generate(layout->tree, 0);
        generate.Transfer(target, "Base");
        MemoryCacheWriter cache(layout->defaults);
        WriteTransfer write;
        write.InitWrite(cache);
        write.Transfer(target, "Base");
        write.CompleteWriting();
        return layout;
    }();
    return *s_Layout;
}

bool Encode(const std::string& text, dynamic_array<uint8_t>& data)
{
    JsonSourceDocument document;
    if (!document.Parse(text.c_str(), text.size()))
        return false;
    const Layout& layout = TargetLayout();
    std::string error;
    return TypeTreeJsonToData(layout.tree, layout.defaults.data(), layout.defaults.size(), document.Root(),
                              TypeTreeJsonSource{&document, "fuzz", "target"}, data, nullptr, error);
}

bool Decode(const uint8_t* data, size_t size, std::string& text)
{
    EngineString json;
    std::string error;
    if (!TypeTreeDataToJsonText(TargetLayout().tree, data, size, json, 0, error))
        return false;
    text.assign(json.c_str(), json.size());
    return true;
}
} // namespace typetreejsonfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace typetreejsonfuzz;
    if (size < 1)
        return 0;
    std::string text;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    if ((data[0] & 1) == 0)
    {
        if (Decode(data + 1, size - 1, text) && !Encode(text, bytes))
            std::abort();
    }
    else
    {
        const std::string source(reinterpret_cast<const char*>(data + 1), size - 1);
        if (Encode(source, bytes) && !Decode(bytes.data(), bytes.size(), text))
            std::abort();
    }
    return 0;
}
