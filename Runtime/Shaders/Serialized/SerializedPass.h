#pragma once
#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "Runtime/Shaders/Serialized/SerializedProgram.h"
#include "Runtime/Shaders/Serialized/SerializedShaderState.h"

// What a pass is: a normal pass with its state and programs, a pass used from another shader, or a grab
// pass.
enum SerializedPassType : int32_t
{
    kSerializedPassNormal = 0,
    kSerializedPassUse = 1,
    kSerializedPassGrab = 2,
};

// One pass of a serialized sub-shader. Its programs' parameter records and keyword lists name properties
// and keywords by index into the pass's name map; the read resolves the indices to names afterwards and
// the write rebuilds the map from the names first.
struct SerializedPass
{
    static constexpr int kProgramSlotCount = 6;

    // A stored name map entry.
    struct NameIndexPair
    {
        static constexpr size_t kMinimumStoredSize = 8;
        EngineString first;
        int32_t second = 0;

        static const char* GetTypeString() { return "pair"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
    };

    int32_t m_Type = kSerializedPassNormal;
    SerializedShaderState m_State;
    uint32_t m_ProgramMask = 0;
    // Slot 0 is never stored; 1 to 5 are vertex, fragment, geometry, hull and domain.
    SerializedProgram m_Programs[kProgramSlotCount];
    bool m_HasInstancingVariant = false;
    EngineString m_UseName;
    EngineString m_Name;
    EngineString m_TextureName;
    SerializedTagMap m_Tags;
    std::map<EngineString, int32_t> m_NameIndices;

    static const char* GetTypeString() { return "SerializedPass"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
            RebuildNameIndices();
        std::vector<NameIndexPair> names;
        if constexpr (!kIsReadingTransfer<TransferFunction>)
            for (const auto& [name, index] : m_NameIndices)
                names.push_back(NameIndexPair{name, index});
        TransferMap(transfer, names, "m_NameIndices");
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            m_NameIndices.clear();
            for (const NameIndexPair& pair : names)
                m_NameIndices.emplace(pair.first, pair.second);
        }
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_State, "m_State");
        transfer.Transfer(m_ProgramMask, "m_ProgramMask");
        transfer.Transfer(m_Programs[1], "progVertex");
        transfer.Transfer(m_Programs[2], "progFragment");
        transfer.Transfer(m_Programs[3], "progGeometry");
        transfer.Transfer(m_Programs[4], "progHull");
        transfer.Transfer(m_Programs[5], "progDomain");
        transfer.Transfer(m_HasInstancingVariant, "m_HasInstancingVariant");
        transfer.Align();
        transfer.Transfer(m_UseName, "m_UseName");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_TextureName, "m_TextureName");
        transfer.Transfer(m_Tags, "m_Tags");
        if constexpr (kIsReadingTransfer<TransferFunction>)
            ResolveParameterNames();
    }

    // The records whose index the name map holds take its name (the first name of an index wins); each
    // sub-program's keyword set becomes the keywords its indices name, registered when new.
    void ResolveParameterNames();
    // The map is rebuilt from the records' names in visiting order, new names taking the next index; each
    // sub-program's keyword indices are refilled from its set in ascending bit order.
    void RebuildNameIndices();

private:
    template <class RecordFunction, class SubProgramFunction>
    void VisitNamedRecords(RecordFunction onRecord, SubProgramFunction onSubProgram);
};
