#pragma once
#include <string>

// Writes the bundle's "Data" folder from the content sources: "globalgamemanagers" with the managers
// the sources list (each at local identifier manager index + 1, with type trees),
// "globalgamemanagers.assets" holding the preload data, one "level%d" and "sharedassets%d.assets" per
// scene of the build settings, and an empty "Managed" folder; beside the folder, the bundle's info file
// with the player settings' bundle identifier and version. The sources are the JSON file whose
// "managers" object maps manager class names to their fields in the JSON form, and one source per
// scene at the scene's path below that file's folder (see ContentObjects), whose shaders and textures may
// come from files of that folder. The managers that start-up loads first must all be listed, and every
// OpenGL ES program written must compile on Mesa (see GlslProgramCheck). False with a message naming the
// file, the line and the problem; nothing is written then.
bool WriteSampleBundle(const char* contentPath, const char* dataFolder, std::string& error);
