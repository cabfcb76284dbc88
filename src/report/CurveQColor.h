#pragma once

#include <QColor>

struct DocumentContext;

// The colour of curve `index` as the document's context gives it: a kept
// fan's colour by its index, a curve of a fan shown alone, or a role of
// CurveColors (CurveColors::Of, the defaults when the context has none).
QColor CurveQColor(const DocumentContext& context, int index);
