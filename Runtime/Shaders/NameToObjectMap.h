#pragma once
#include <map>
#include <vector>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transfer/TransferMap.h"

// The shaders by name: one name per shader reference (what is stored), and the name index over it,
// rebuilt after every read and remap. Among equal names the index keeps the order of the references.
struct NameToObjectMap
{
    struct StoredPair
    {
        static constexpr size_t kMinimumStoredSize = 16;
        PPtr<Shader> first;
        EngineString second;

        static const char* GetTypeString() { return "pair"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
    };

    std::map<PPtr<Shader>, EngineString> m_ObjectToName;
    std::multimap<EngineString, PPtr<Shader>> m_NameToObject;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::vector<StoredPair> pairs;
        if constexpr (!kIsReadingTransfer<TransferFunction>)
            for (const auto& [shader, name] : m_ObjectToName)
                pairs.push_back(StoredPair{shader, name});
        TransferMap(transfer, pairs, "m_ObjectToName");
        if constexpr (kIsReadingTransfer<TransferFunction> || std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            Assign(pairs);
    }

    // The first pair of a reference wins; then the name index is rebuilt.
    void Assign(const std::vector<StoredPair>& pairs);
    void RebuildNameIndex();
};
