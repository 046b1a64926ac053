#pragma once
#include "Platform/Pravix/ClassBuilder.h"

// The crash-report client's managed image: every class of it is named in this image and namespace.
#define TESSALY_CRASHLOG_IMAGE "TessalyEngine.CrashLog.dll"
#define TESSALY_CRASHLOG_NAMESPACE "TessalyEngine.CrashLog"

// At global scope in a class's source file, followed by its registration table. Name it here without the
// namespace:
//   CRASHLOG_CLASS(JsonWriter, pravix::Object) { c.Method("Write", ...); }
#define CRASHLOG_CLASS(Type, Base)                                                                                     \
    PRAVIX_DEFINE_CLASS(TessalyEngine::CrashLog::Type, Base, TESSALY_CRASHLOG_IMAGE, TESSALY_CRASHLOG_NAMESPACE, #Type)
