#pragma once

#include "report/GridTemplate.h"

#include <QByteArray>
#include <QString>

// Reads our grid-template format: a JSON object
//   { "columns": [widths...], "rowHeight": 20, "font": {"family": "...", "size": 9},
//     "styles": { "name": {style keys} },
//     "rows": [ { "height": 20, "cells": [ { "col": 1, "text": "/d120", "style": "name",
//                 "span": 2, "rowSpan": 1, style keys... } ] } ] }
// Style keys: "bg" and "color" ("#rrggbb"), "font", "size", "bold", "italic",
// "align" (left, center, right), "valign" (top, middle, bottom), "wrap",
// "border" ("all", "none" or letters of l, t, r, b). Sizes are 1/96 inch.
// A cell without "col" takes the column after the previous cell's range.
// False with a message in error for anything else; grid is then empty.
bool ReadGridTemplate(const QByteArray& bytes, CGridTemplate& grid, QString* error = nullptr);

// Reads the file at path; a missing or unreadable file is a failure too.
bool LoadGridTemplate(const QString& path, CGridTemplate& grid, QString* error = nullptr);

// Limits that keep a hostile file from asking for huge grids.
constexpr int kMaxTemplateColumns = 64;
constexpr int kMaxTemplateRows = 4000;
constexpr double kMaxTemplateLength = 4000; // a column width or row height
