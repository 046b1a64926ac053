#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"

// Registers the asset bundle class and fills the seams the lower layers call through: the bundle
// registry that unloading withdraws from, the scene lookup in loaded bundles, the asset cache, and the
// streamed load that web downloads feed bundles to.
void RegisterAssetBundlesModule();
