#pragma once
#include <mutex>

#include "Platform/FMOD/System.h"
#include "Platform/FMOD/TestHook.h"

// Every call begins here: it takes the system's lock, then answers an injected code if there is one.
#define FMOD_ENTER(system, call)                                                                                       \
    std::lock_guard<std::recursive_mutex> fmodLock((system)->m_Lock);                                                  \
    if (const ::FMOD::Result fmodInjected = ::FMOD::InjectedResult(call))                                              \
    return fmodInjected
