#pragma once

#include <QString>

class CurveColors;

class Settings;
class CAdoConnection;
class CLanguage;
class MessageSink;
class ProjectCounter;
class DocumentPrompts;
class OpenProjects;

// The application's state a document works with, handed to it at
// construction. Any member may be null: a document without settings uses
// the defaults, without a language table shows empty texts, without a
// counter behaves as with an unconfigured cloud and without prompts answers
// every question with Cancel.
struct DocumentContext {
    Settings* settings = nullptr;               // "Path" "DocPath" and the "Options" unit ids
    CAdoConnection* machines = nullptr;         // the unit rows of the machines database
    const CLanguage* language = nullptr;        // the interface language
    MessageSink* messages = nullptr;            // OK boxes
    ProjectCounter* counter = nullptr;          // cloud state and project-number counter
    DocumentPrompts* prompts = nullptr;         // the save dialog and the questions
    const OpenProjects* openProjects = nullptr; // the other open projects, asked before a save
    CurveColors* curveColors = nullptr;         // chart and report colours; null: the defaults

    // Printing: the print language, the report-template and picture folders.
    const CLanguage* printLanguage = nullptr;
    QString reportPath;
    QString bmpPath;
};
