#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// The native side of TessalyEngine.WWW, whose first field holds the address of its native download
// (zero once disposed). The object owns one reference to the download; the transport's threads hold
// their own while the transfer runs.

// The header array is read as name, value pairs (a trailing name is ignored, a later pair replaces an
// earlier one of the same name); a null post body makes a GET. A header name or value holding a carriage
// return or line feed would split the request: it raises ArgumentException and no request is made.
void WWWInitWWW(pravix::Object* self, pravix::String* url, pravix::Array<uint8_t>* postData,
                pravix::Array<pravix::Ref<pravix::String>>* headers);
// Detaches the download first, so a second call finds nothing; with cancel a worker job cancels the
// transfer before releasing it.
void WWWDestroyWWW(pravix::Object* self, bool cancel);

// These raise NullReferenceException "WWW class has already been disposed." once the download is detached.
pravix::String* WWWGetResponseHeadersString(pravix::Object* self);
// Empty while the transfer runs without error; null, with a logged error, for a cached bundle download.
pravix::Array<uint8_t>* WWWGetBytes(pravix::Object* self);
pravix::String* WWWGetError(pravix::Object* self);
bool WWWGetIsDone(pravix::Object* self);
float WWWGetUploadProgress(pravix::Object* self);
