#pragma once
#include <type_traits>

#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Transfer/TransferFunctions.h"

// Stored as "Gradient": the eight keys (each a "ColorRGBA" of one 32-bit "rgba"), the eight colour
// times, the eight alpha times, the mode and the two key counts, every field compact. Every read kind
// repairs the counts afterwards, so a gradient from any data evaluates within its eight slots.
template <> struct SerializeTraits<Gradient>
{
    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction> static void Transfer(Gradient& value, TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            return;
        else
        {
            static const char* const kKeys[Gradient::kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                                  "key4", "key5", "key6", "key7"};
            static const char* const kColorTimes[Gradient::kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                                        "ctime4", "ctime5", "ctime6", "ctime7"};
            static const char* const kAlphaTimes[Gradient::kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                                        "atime4", "atime5", "atime6", "atime7"};
            for (int i = 0; i < Gradient::kMaxKeys; ++i)
                transfer.Transfer(value.m_Keys[i], kKeys[i], kMetaCompactForm);
            for (int i = 0; i < Gradient::kMaxKeys; ++i)
                transfer.Transfer(value.m_ColorTimes[i], kColorTimes[i], kMetaCompactForm);
            for (int i = 0; i < Gradient::kMaxKeys; ++i)
                transfer.Transfer(value.m_AlphaTimes[i], kAlphaTimes[i], kMetaCompactForm);
            transfer.Transfer(value.m_Mode, "m_Mode", kMetaCompactForm);
            transfer.Transfer(value.m_NumColorKeys, "m_NumColorKeys", kMetaCompactForm);
            transfer.Transfer(value.m_NumAlphaKeys, "m_NumAlphaKeys", kMetaCompactForm);
            transfer.Align();
            if constexpr (std::is_same_v<TransferFunction, ReadTransfer> ||
                          std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
                          std::is_same_v<TransferFunction, SafeReadTransfer>)
                value.FixUpLoadedKeyCounts();
        }
    }
};
