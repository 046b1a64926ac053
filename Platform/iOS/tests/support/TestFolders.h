#pragma once
#include <string>
#include <vector>

// The player tests never touch the user's real folders: before main() the XDG data, cache, config and
// state folders point into one temporary folder, which child processes of the tests inherit.
const std::string& TestFolderRoot();

// A fresh empty folder below the root.
std::string MakeTestFolder(const std::string& name);

// Runs this test binary again with only the named (disabled) test and the extra environment
// entries; answers its exit status, or -1 when it did not exit normally. A quiet child's output is
// dropped (for runs that are expected to fail).
int RunTestInChildProcess(const std::string& testName, const std::vector<std::string>& extraEnvironment,
                          bool quiet = false);
// The same, started without waiting: answers the child's pid.
int StartTestInChildProcess(const std::string& testName, const std::vector<std::string>& extraEnvironment,
                            bool quiet = false);
