#pragma once
#include <gtest/gtest.h>

// The registration units a ManagedEngineWorld needs, run once for a test binary that starts no player:
// register it with testing::AddGlobalTestEnvironment.
testing::Environment* NewManagedEngineEnvironment();
