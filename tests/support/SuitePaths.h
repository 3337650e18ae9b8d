#pragma once
// Folders of the build that a test program belongs to, found at run time from
// the program's own place (<build>/bin/<program>). No folder of one checkout
// is compiled into a test, so a second checkout of the same sources reuses
// its compiles.
#include <string>

namespace suite
{

// The build folder: the folder above the program's own.
std::string BuildDir();
// Where the build puts its programs and libraries.
std::string ProgramDir();
// The checkout the build was configured from, as the build's cache names it.
std::string SourceDir();

} // namespace suite
