/*
 * Each version string comes from a macro the build may define, otherwise from the fallback given
 * here.
 */
#include "app/AppVersion.h"

#include "platform/HomePage.h"

#ifndef BRISANTO_RELEASE_TEXT
#define BRISANTO_RELEASE_TEXT "Rel. 2.0.4 22-07-2024"
#endif
#ifndef BRISANTO_EXE_VERSION
#define BRISANTO_EXE_VERSION "1.0.0.0"
#endif
#ifndef BRISANTO_DB_VERSION
#define BRISANTO_DB_VERSION "1.0.0.0"
#endif

// A string literal's sizeof counts its ending null, so a size above 1 means at least one
// character; a macro defined as "" stops the build.
static_assert(sizeof(BRISANTO_RELEASE_TEXT) > 1, "the release text must not be empty");
static_assert(sizeof(BRISANTO_EXE_VERSION) > 1, "the program version must not be empty");
static_assert(sizeof(BRISANTO_DB_VERSION) > 1, "the database version must not be empty");

namespace AppVersion {
const char* ReleaseText() {
    return BRISANTO_RELEASE_TEXT;
}
const char* ExeVersion() {
    return BRISANTO_EXE_VERSION;
}
const char* DbVersion() {
    return BRISANTO_DB_VERSION;
}
const char* HomePage() {
    return BRISANTO_HOME_PAGE;
}
} // namespace AppVersion
