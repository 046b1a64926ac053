#pragma once

class TessalyWebRequest;
class WorkerJobQueue;

// The web request module's state: the started flag, the job queue the requests run on and the list
// of live requests. Start-up and clean-up belong to the main thread.

// Once: the queue is made when the engine has finished initialising with graphics.
void StartupWebRequestModule();
// Aborts every running request's connection, then stops and joins the queue's workers.
void CleanupWebRequestModule();
bool IsWebRequestModuleStarted();
// Made on the engine-initialised event; nothing when a queue exists.
void CreateWebRequestJobQueue();
// Null before the engine-initialised event and after clean-up.
WorkerJobQueue* GetWebRequestJobQueue();

void AddLiveWebRequest(TessalyWebRequest* request);
void RemoveLiveWebRequest(TessalyWebRequest* request);
