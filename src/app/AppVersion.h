#pragma once

// The program's version values, fixed at build time (see app/CMakeLists.txt).
namespace AppVersion {
// "Settings" "Version": the release text of the About box.
const char* ReleaseText();
// "Settings" "ExeVer": the program file's version, four numbers.
const char* ExeVersion();
// "Settings" "DBVer": the database version the program expects.
const char* DbVersion();
// The maker's web site, linked from the About box.
const char* HomePage();
} // namespace AppVersion
