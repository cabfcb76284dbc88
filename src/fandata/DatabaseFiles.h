#pragma once

// File names of the three catalogue databases in the database folders.
namespace DatabaseFiles {
inline constexpr const char* kMachines = "FanSelvadon.sqlite";
inline constexpr const char* kPrices = "przinfo1.sqlite";
inline constexpr const char* kLanguage = "language.sqlite";
} // namespace DatabaseFiles
