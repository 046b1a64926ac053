#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/TransferMap.h"

// Tags of a sub-shader or pass: stored as name and value strings, held as tag registry ids.
struct SerializedTagMap
{
    // A stored pair of strings.
    struct StringPair
    {
        static constexpr size_t kMinimumStoredSize = 8;
        EngineString first;
        EngineString second;

        static const char* GetTypeString() { return "pair"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
    };

    std::map<int32_t, int32_t> tags;

    static const char* GetTypeString() { return "SerializedTagMap"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::vector<StringPair> pairs;
        if constexpr (!kIsReadingTransfer<TransferFunction>)
            pairs = ToStoredPairs();
        TransferMap(transfer, pairs, "tags");
        if constexpr (kIsReadingTransfer<TransferFunction>)
            AddStoredPairs(pairs);
    }

    // Names repeating in the stored order keep their first value; in ascending name order each value and
    // then its name are registered, and the name's entry takes the value.
    void AddStoredPairs(const std::vector<StringPair>& pairs);
    // The registry's spelling of each id, in ascending byte order of the names.
    std::vector<StringPair> ToStoredPairs() const;
};
