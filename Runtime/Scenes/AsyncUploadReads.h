#pragma once

// Fills the texture upload queue's file-reader slot with read slots of the asynchronous file reader,
// and clears it again before the reader goes.
void RegisterAsyncUploadReads();
void UnregisterAsyncUploadReads();
