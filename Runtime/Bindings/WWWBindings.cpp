#include "Runtime/Bindings/WWWBindings.h"

#include <cstring>
#include <string>

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/WebRequest/WWW.h"

namespace wwwbindingdetail
{
WWW* DownloadOrThrow(pravix::Object* self)
{
    auto* www = self != nullptr ? static_cast<WWW*>(ManagedObjectGetNativePointer(self)) : nullptr;
    if (www == nullptr)
        RaiseManagedNullReferenceException("WWW class has already been disposed.");
    return www;
}

class DataLock
{
public:
    explicit DataLock(WWW& www) : m_WWW(www) { m_WWW.LockData(); }
    ~DataLock() { m_WWW.UnlockData(); }
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

private:
    WWW& m_WWW;
};

bool SplitsTheRequest(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

WWWHeaderMap HeaderMapFrom(pravix::Array<pravix::Ref<pravix::String>>* headers)
{
    WWWHeaderMap map;
    if (headers == nullptr)
        return map;
    const int64_t length = headers->Length();
    for (int64_t i = 0; i + 1 < length; i += 2)
    {
        std::string name = StringArgumentToUTF8(headers->Data()[i].Get()).c_str();
        std::string value = StringArgumentToUTF8(headers->Data()[i + 1].Get()).c_str();
        if (SplitsTheRequest(name) || SplitsTheRequest(value))
            RaiseManagedArgumentException("The request header '%s' holds a line break.", name.c_str());
        map[std::move(name)] = std::move(value);
    }
    return map;
}
} // namespace wwwbindingdetail

void WWWInitWWW(pravix::Object* self, pravix::String* url, pravix::Array<uint8_t>* postData,
                pravix::Array<pravix::Ref<pravix::String>>* headers)
{
    ManagedCheckNotNull(self);
    const EngineString address = StringArgumentToUTF8(url);
    const WWWHeaderMap map = wwwbindingdetail::HeaderMapFrom(headers);
    const void* body = postData != nullptr ? postData->Data() : nullptr;
    const int64_t bodyLength = postData != nullptr ? postData->Length() : -1;
    WWW* www = CreateWWW(address.c_str(), body, bodyLength, map, false, 0, 0, 0);
    ManagedObjectSetNativePointer(self, www);
}

void WWWDestroyWWW(pravix::Object* self, bool cancel)
{
    if (self == nullptr)
        return;
    auto* www = static_cast<WWW*>(ManagedObjectGetNativePointer(self));
    if (www == nullptr)
        return;
    ManagedObjectSetNativePointer(self, nullptr);
    DestroyWWWFromScript(www, cancel);
}

pravix::String* WWWGetResponseHeadersString(pravix::Object* self)
{
    const std::string headers = wwwbindingdetail::DownloadOrThrow(self)->GetResponseHeaders();
    return pravix::String::FromUTF8(headers.data(), headers.size());
}

pravix::Array<uint8_t>* WWWGetBytes(pravix::Object* self)
{
    WWW* www = wwwbindingdetail::DownloadOrThrow(self);
    if (www->IsCached())
    {
        ErrorString("WWWCached data can only be accessed using the assetBundle property!");
        return nullptr;
    }
    if (www->GetError().empty() && !www->IsDownloadingDone())
        return pravix::Array<uint8_t>::New(0);
    // Appends on the transport's thread reallocate the buffer: copy under the data lock.
    wwwbindingdetail::DataLock lock(*www);
    const uint8_t* data = www->GetData();
    const size_t size = data != nullptr ? www->GetSize() : 0;
    pravix::Array<uint8_t>* bytes = pravix::Array<uint8_t>::New(static_cast<int64_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return bytes;
}

pravix::String* WWWGetError(pravix::Object* self)
{
    const std::string error = wwwbindingdetail::DownloadOrThrow(self)->GetError();
    return error.empty() ? nullptr : pravix::String::FromUTF8(error.data(), error.size());
}

bool WWWGetIsDone(pravix::Object* self)
{
    return wwwbindingdetail::DownloadOrThrow(self)->IsDone();
}

float WWWGetUploadProgress(pravix::Object* self)
{
    return wwwbindingdetail::DownloadOrThrow(self)->GetUploadProgress();
}
