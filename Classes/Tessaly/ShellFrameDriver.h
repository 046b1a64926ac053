#pragma once
#include <cstdint>
#include <string>

// The Linux shell's frames: the first frame that showGameUI runs is frame 1, then one per display-link
// callback, whether or not the engine runs in it (a paused or inactive player still counts). The
// scripted input of a frame is delivered as it begins; after the last frame of --frames the last
// presented frame is written (--screenshot), one line says how many frames ran and where the frame
// went, and the player quits the way a script's quit does, with status 1 when the frame could not
// be written.
void SetShellRunLimit(long long frames, const std::string& screenshotPath);
// The folder of the scripted input's screenshot lines: at the end of a frame that a line names, the frame
// just presented is written there as <name>.png and one line says where; a picture that cannot be written
// says why and makes the exit status 1, and the run goes on. Without a folder the lines are passed by.
void SetShellScreenshotFolder(const std::string& folder);
// With OpenGL ES, the frames drawn: every Nth (each one for 1), besides those whose pictures are read, the
// frames the scripted input's screenshot lines name and the last frame of --frames. Every other frame runs
// whole (its update, its cameras' culling and their scripts' callbacks, its canvases, its present) but its
// draws and clears reach no GL, so the screen keeps the last picture drawn. A frame whose pixels a script
// reads back was not drawn for it: one line says so and the exit status is 1, so a run that needs those
// pixels is played drawing every frame.
void SetShellDrawnFrames(long long every);
// Scripted lifecycle events go to the application object, the memory warning to the delegate.
void RouteScriptedLifecycleEvents();
void ShellFrameBegin();
void ShellFrameEnd();
uint64_t ShellFramesRun();
