#pragma once
#include <pthread.h>

// The process's main-thread identity, recorded once by the player at start-up.
using ThreadID = pthread_t;

ThreadID CurrentThreadID();
void SetCurrentThreadAsMain();
bool CurrentThreadIsMainThread();
