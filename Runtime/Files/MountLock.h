#pragma once
#include "Runtime/Core/Threads/ReadWriteLock.h"

// The lock over the root's mounted list.
using MountLock = ReadWriteLock;
using ScopedMountReadLock = ScopedReadLock;
using ScopedMountWriteLock = ScopedWriteLock;
