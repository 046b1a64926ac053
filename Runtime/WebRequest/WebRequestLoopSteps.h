#pragma once

// The web downloads' step of the player loop's frame. Main thread only.

// Integrates every complete bundle download without an error.
void UpdateCachedBundleDownloads();
// Pumps every listed script download handler once; a handler that is done with its list leaves it.
void WebRequestUpdateStep();
