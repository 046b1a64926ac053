#pragma once

// The processor count belongs to the platform layer, which registers its provider at start-up.
// Register the provider before the first call: the answer is read once and cached (registering again
// reads the new provider's answer on the next call).
void SetSystemProcessorCountProvider(int (*provider)());
int SystemProcessorCount();
