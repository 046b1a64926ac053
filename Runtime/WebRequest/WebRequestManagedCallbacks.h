#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

// The managed methods web requests call, looked up once: the download handler's callbacks and the redirect
// rule. Built on first use and again after the managed images are reopened; cleared with them. Any thread.
struct WebRequestManagedCallbacks
{
    ManagedMethodHandle receiveData;
    ManagedMethodHandle getProgress;
    ManagedMethodHandle completeContent;
    ManagedMethodHandle receiveContentLength;
    ManagedMethodHandle redirectTo;
};

// A copy of the table, built when there is none.
WebRequestManagedCallbacks GetWebRequestManagedCallbacks();
