#pragma once
#include <string>

// Writes a game test's fixture bundle from its manifest, a JSON object beside the tests:
//     {"support": [set names], "guiSkin": true, "scenes": [paths], "scripts": ["Namespace.Class", ...],
//      "globals": path, "clips": {"source": path, "names": path}, "shaders": [files], "languages": [codes]}
// every member optional. The folder "fixtures" beside the manifest holds the test's own sources: scenes and their asset
// sources as content/ holds the sample's, the texts below its "Resources/" (every file there, which Resources.Load
// finds by its path without the extension), the globals file (a list of objects for the
// global assets) and the clips' files. The tool numbers what it makes itself, so no id is written twice: the scripts
// (from local id 2 in the manifest's order, then those only the sets name), a text asset per text (in path order after
// the scripts, those of the sets and the placeholder tables from 80000) and a clip per line of "clips"'s "names" (from
// 100000, each of the one sound "source", found as "Sounds/<name>"). A source names a script as {"script":
// "Namespace.Class"} wherever it would reference one; a global object that Resources.Load finds gives its paths in
// "resources": [paths], and a shader that Shader.Find finds its name in "shaderName". The support folder holds the
// managers every fixture shares (FixtureBundle.json), the empty start scene the build settings list first
// (FixtureStart.tessaly) and the support sets (sets/<name>: set.json with the "languages" in which every text table of
// the fixture is there, the fixture's own text, else the set's, else a table of one placeholder text; objects.tessaly
// of further global objects; Resources/ of texts; other folders copied into the sources). What the fixture gives itself
// wins over a set's: the same text path or resource path. "languages" makes every table of the fixture's text
// table settings there in those languages too. "guiSkin" gives the built-in resources the player's default GUI
// skin, and "shaders" copies shader sources of the content folder's Shaders/, which the objects name as
// "Shaders/<file>". The sources are staged into the stage folder (emptied first) and built as WriteSampleBundle
// builds content; false with a message naming the file of the manifest, the fixture or the set and its line
// (a script the sources name that the manifest does not, a reference to no object, ...); nothing is written
// into the data folder then.
struct FixtureFolders
{
    std::string manifest;
    std::string support;
    std::string content;
    std::string stage;
    std::string data;
};
bool WriteFixtureBundle(const FixtureFolders& folders, std::string& error);
