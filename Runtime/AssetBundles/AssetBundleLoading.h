#pragma once
#include <cstddef>
#include <cstdint>

class AssetBundle;
class AssetBundleLoadFromAsyncOperation;

// The feeders of bundle loads from a file and from memory. Each queues its operation on the preload
// manager and hands the caller one reference to release. An archive whose blocks must be decoded as a
// stream (or a buffer in memory) goes through the streamed load into a "mem:/" folder.

// offset: where the archive starts in the file. A missing file fails as unreadable, one that holds no
// archive as no valid bundle.
AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromFileAsync(const char* path, uint32_t crc, uint64_t offset);
AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromMemoryAsync(const void* bytes, size_t length, uint32_t crc);

// Runs the preload manager's main-thread step until the operation is integrated; the bundle or null.
AssetBundle* WaitForAssetBundle(AssetBundleLoadFromAsyncOperation& operation);

// The synchronous forms: null, with the error logged, when the bundle cannot be loaded.
AssetBundle* LoadAssetBundleFromFile(const char* path, uint32_t crc, uint64_t offset);
AssetBundle* LoadAssetBundleFromMemory(const void* bytes, size_t length, uint32_t crc);
