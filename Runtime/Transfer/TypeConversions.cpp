#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TransferObjectService.h"

namespace typeconversions
{
using ConversionMap = std::map<std::pair<std::string, std::string>, SafeReadTransfer::ConversionFunction>;
ConversionMap* s_Conversions = nullptr;
// The engine's own conversions, built once: every persistent manager registers them again.
ConversionMap* s_Allowed = nullptr;

void Initialize(void*)
{
    if (s_Conversions == nullptr)
        s_Conversions = new ConversionMap();
}

void Cleanup(void*)
{
    delete s_Conversions;
    s_Conversions = nullptr;
    delete s_Allowed;
    s_Allowed = nullptr;
}

InitCleanupRegistration s_Registration(Initialize, Cleanup, 0);

// A stored "bool" is a byte that is read as the unsigned byte it is.
struct StoredBool
{
    uint8_t value;
};

template <class Stored> auto ReadStored(SafeReadTransfer& transfer)
{
    if constexpr (std::is_same_v<Stored, StoredBool>)
    {
        uint8_t value;
        transfer.ReadStoredValue(value);
        return value;
    }
    else
    {
        Stored value;
        transfer.ReadStoredValue(value);
        return value;
    }
}

// Widening follows the stored type's signedness, narrowing keeps the low bytes; a requested bool is
// whether the stored value is non-zero.
template <class Stored, class Requested> void ConvertInteger(void* destination, SafeReadTransfer& transfer)
{
    const auto stored = ReadStored<Stored>(transfer);
    Requested result;
    if constexpr (std::is_same_v<Requested, bool>)
        result = stored != 0;
    else
        result = static_cast<Requested>(stored);
    std::memcpy(destination, &result, sizeof(result));
}

template <class Stored, class Requested> void ConvertFloating(void* destination, SafeReadTransfer& transfer)
{
    const Requested result = static_cast<Requested>(ReadStored<Stored>(transfer));
    std::memcpy(destination, &result, sizeof(result));
}

// A class id: all ones is no class, anything else the registry's record for it.
template <class Stored> void ConvertClassID(void* destination, SafeReadTransfer& transfer)
{
    using Unsigned = std::make_unsigned_t<Stored>;
    const Stored stored = ReadStored<Stored>(transfer);
    const void* type = nullptr;
    TransferObjectService* service = GetTransferObjectService();
    if (static_cast<Unsigned>(stored) != static_cast<Unsigned>(~Unsigned(0)) && service != nullptr)
        type = service->FindTypeByClassID(static_cast<int32_t>(stored));
    std::memcpy(destination, &type, sizeof(type));
}

template <class Stored> void AddIntegerSource(ConversionMap& map, const char* storedName)
{
    map[{storedName, "UInt64"}] = ConvertInteger<Stored, uint64_t>;
    map[{storedName, "SInt64"}] = ConvertInteger<Stored, int64_t>;
    map[{storedName, "int"}] = ConvertInteger<Stored, int32_t>;
    map[{storedName, "unsigned int"}] = ConvertInteger<Stored, uint32_t>;
    map[{storedName, "UInt16"}] = ConvertInteger<Stored, uint16_t>;
    map[{storedName, "SInt16"}] = ConvertInteger<Stored, int16_t>;
    map[{storedName, "UInt8"}] = ConvertInteger<Stored, uint8_t>;
    map[{storedName, "SInt8"}] = ConvertInteger<Stored, int8_t>;
    map[{storedName, "bool"}] = ConvertInteger<Stored, bool>;
}

ConversionMap* BuildAllowedConversions()
{
    ConversionMap* map = new ConversionMap();
    (*map)[{"float", "double"}] = ConvertFloating<float, double>;
    (*map)[{"double", "float"}] = ConvertFloating<double, float>;
    (*map)[{"int", "float"}] = ConvertFloating<int32_t, float>;
    AddIntegerSource<uint64_t>(*map, "UInt64");
    AddIntegerSource<int32_t>(*map, "int");
    AddIntegerSource<uint32_t>(*map, "unsigned int");
    AddIntegerSource<uint16_t>(*map, "UInt16");
    AddIntegerSource<int16_t>(*map, "SInt16");
    AddIntegerSource<uint8_t>(*map, "UInt8");
    AddIntegerSource<int8_t>(*map, "SInt8");
    AddIntegerSource<StoredBool>(*map, "bool");
    (*map)[{"SInt16", "Type*"}] = ConvertClassID<int16_t>;
    (*map)[{"UInt16", "Type*"}] = ConvertClassID<uint16_t>;
    (*map)[{"int", "Type*"}] = ConvertClassID<int32_t>;
    (*map)[{"unsigned int", "Type*"}] = ConvertClassID<uint32_t>;
    return map;
}
} // namespace typeconversions

void RegisterConversion(const char* storedType, const char* requestedType,
                        SafeReadTransfer::ConversionFunction function)
{
    if (typeconversions::s_Conversions != nullptr)
        (*typeconversions::s_Conversions)[{storedType, requestedType}] = function;
}

SafeReadTransfer::ConversionFunction FindConversion(const char* storedType, const char* requestedType)
{
    if (typeconversions::s_Conversions == nullptr)
        return nullptr;
    const auto found = typeconversions::s_Conversions->find({storedType, requestedType});
    return found != typeconversions::s_Conversions->end() ? found->second : nullptr;
}

void RegisterAllowedTypeConversions()
{
    using namespace typeconversions;
    if (s_Conversions == nullptr)
        return;
    if (s_Allowed == nullptr)
        s_Allowed = BuildAllowedConversions();
    // Copying the built tree compares no keys; a registration made before is replaced as
    // RegisterConversion would.
    if (s_Conversions->empty())
        *s_Conversions = *s_Allowed;
    else
    {
        for (const auto& [key, function] : *s_Allowed)
            (*s_Conversions)[key] = function;
    }
}

void ClearTypeConversions()
{
    if (typeconversions::s_Conversions != nullptr)
        typeconversions::s_Conversions->clear();
}
