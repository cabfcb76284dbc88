#pragma once

#include <QString>
#include <vector>

class CAdoConnection;
class CLanguage;
struct ProjectFields;

// A value read from a project file that no project can hold: one that its
// typed twin would not pass (a negative duty, air no density comes from, a
// limit outside the limits dialog's range, a number that is not finite), or a
// walls value no list entry stands for. Such a value comes from a damaged or
// hand-made file; it is set back to a new project's value before anything
// uses it.
struct ResetValue {
    int textId;          // the field's name for the user
    const char* english; // that name when the language table lacks it
};

// Sets each value of `fields` that no project can hold to a new project's
// value and names them in the file's order; empty for a sound project. Only
// the values the program reads are looked at: the kept fans' records travel
// as they are. `units` (the machines catalogue) gives the unit the inlet
// depression is held in; without it the depression is taken in Pa.
std::vector<ResetValue> ResetImpossibleValues(ProjectFields& fields, CAdoConnection* units = nullptr);

// What the user is told after opening `path` with such values: which fields
// were set back.
QString ResetValuesMessage(const CLanguage* language, const QString& path,
                           const std::vector<ResetValue>& reset);
