#pragma once
#include <string>

// Writes the bundle's "Data" folder from the content sources: "globalgamemanagers" with the managers
// the sources list (each at local identifier manager index + 1, with type trees),
// "globalgamemanagers.assets" holding the preload data, one "level%d" and "sharedassets%d.assets" per
// scene of the build settings, and an empty "Managed" folder. The sources are one JSON file whose
// "managers" object maps manager class names to the values of their fields. The managers that
// start-up loads first must all be listed. False with a message naming the problem (a text that does not
// parse: the file and the line); nothing is written then.
bool WriteSampleBundle(const char* contentPath, const char* dataFolder, std::string& error);
