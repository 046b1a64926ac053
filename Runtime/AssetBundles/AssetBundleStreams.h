#pragma once

// Registers the asset-bundle module's streamed load as the service web downloads stream bundles into.
void RegisterAssetBundleStreams();
