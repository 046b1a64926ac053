#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Serialize/Transfer/SafeReadTransfer.h"
#include "Runtime/Serialize/Transfer/TransferObjectService.h"

namespace typeconversions
{
using ConversionMap = std::map<std::pair<std::string, std::string>, SafeReadTransfer::ConversionFunction>;
ConversionMap* s_Conversions = nullptr;

void Initialize(void*)
{
    if (s_Conversions == nullptr)
        s_Conversions = new ConversionMap();
}

void Cleanup(void*)
{
    delete s_Conversions;
    s_Conversions = nullptr;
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

template <class Stored> void RegisterIntegerSource(const char* storedName)
{
    RegisterConversion(storedName, "UInt64", ConvertInteger<Stored, uint64_t>);
    RegisterConversion(storedName, "SInt64", ConvertInteger<Stored, int64_t>);
    RegisterConversion(storedName, "int", ConvertInteger<Stored, int32_t>);
    RegisterConversion(storedName, "unsigned int", ConvertInteger<Stored, uint32_t>);
    RegisterConversion(storedName, "UInt16", ConvertInteger<Stored, uint16_t>);
    RegisterConversion(storedName, "SInt16", ConvertInteger<Stored, int16_t>);
    RegisterConversion(storedName, "UInt8", ConvertInteger<Stored, uint8_t>);
    RegisterConversion(storedName, "SInt8", ConvertInteger<Stored, int8_t>);
    RegisterConversion(storedName, "bool", ConvertInteger<Stored, bool>);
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
    RegisterConversion("float", "double", ConvertFloating<float, double>);
    RegisterConversion("double", "float", ConvertFloating<double, float>);
    RegisterConversion("int", "float", ConvertFloating<int32_t, float>);
    RegisterIntegerSource<uint64_t>("UInt64");
    RegisterIntegerSource<int32_t>("int");
    RegisterIntegerSource<uint32_t>("unsigned int");
    RegisterIntegerSource<uint16_t>("UInt16");
    RegisterIntegerSource<int16_t>("SInt16");
    RegisterIntegerSource<uint8_t>("UInt8");
    RegisterIntegerSource<int8_t>("SInt8");
    RegisterIntegerSource<StoredBool>("bool");
    RegisterConversion("SInt16", "Type*", ConvertClassID<int16_t>);
    RegisterConversion("UInt16", "Type*", ConvertClassID<uint16_t>);
    RegisterConversion("int", "Type*", ConvertClassID<int32_t>);
    RegisterConversion("unsigned int", "Type*", ConvertClassID<uint32_t>);
}

void ClearTypeConversions()
{
    if (typeconversions::s_Conversions != nullptr)
        typeconversions::s_Conversions->clear();
}
