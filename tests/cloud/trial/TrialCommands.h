#pragma once

#include <QString>

// The commands of the two-user trial's helper; each answers the program's
// exit status. `state` is the trial's folder: the emulator's address file
// (azurite.env) lies there, and the helper writes its own beside it.
namespace TrialCommands {

// Runs the table gate and the number service until stopped; the gate follows
// the word (up, down, silent) in <state>/table-state.
int Serve(const QString& state, int firstNumber);
// Creates the tables and the container, writes the branch, the two users and
// the application record, and the encrypted account file into dataFolder.
int Seed(const QString& state, const QString& dataFolder, const QString& passPhrase);
// Prints the projects' entities, the blobs and the status messages.
int Dump(const QString& state);

} // namespace TrialCommands
