#pragma once
#include <mutex>

#include "Platform/FMOD/System.h"
#include "Platform/FMOD/TestHook.h"

// Every call begins here: it takes the system's lock, then answers an injected code if there is one.
#define FMOD_ENTER(system, call)                                                                                       \
    std::lock_guard<std::recursive_mutex> fmodLock((system)->m_Lock);                                                  \
    if (const ::FMOD::Result fmodInjected = ::FMOD::InjectedResult(call))                                              \
    return fmodInjected

// Set-up calls that only count before init.
#define FMOD_BEFORE_INIT(call)                                                                                         \
    FMOD_ENTER(this, call);                                                                                            \
    if (m_Initialized)                                                                                                 \
    return kErrInitialized

// Calls that need a running system.
#define FMOD_RUNNING(call)                                                                                             \
    FMOD_ENTER(this, call);                                                                                            \
    if (!m_Initialized)                                                                                                \
    return kErrUninitialized
