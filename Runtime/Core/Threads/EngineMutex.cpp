#include "Runtime/Core/Threads/EngineMutex.h"

EngineMutex::EngineMutex()
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_Mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

EngineMutex::~EngineMutex()
{
    pthread_mutex_destroy(&m_Mutex);
}

void EngineMutex::Lock()
{
    pthread_mutex_lock(&m_Mutex);
}

void EngineMutex::Unlock()
{
    pthread_mutex_unlock(&m_Mutex);
}

bool EngineMutex::TryLock()
{
    return pthread_mutex_trylock(&m_Mutex) == 0;
}
