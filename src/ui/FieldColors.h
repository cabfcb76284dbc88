#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Background and text of the program's own field controls (flat combo boxes,
// database lists, coloured edits), taken from the current palette.
struct FieldColors {
    QColor background;
    QColor text;

    // Lowest ratio between the luminances of text and background that still
    // reads well (the usual guideline for normal-size text).
    static constexpr double kMinContrast = 4.5;

    // Luminance ratio of two colours, lighter over darker, from 1 to 21.
    static double Contrast(const QColor& a, const QColor& b);

    // Black or white, whichever reads better on the background; one of the
    // two always reaches kMinContrast (at least 4.58:1 on any colour).
    static QColor ReadableText(const QColor& background);

    // The colour itself when it reads on the background; otherwise the same
    // hue made lighter (on a dark background) or darker (on a light one)
    // until it does.
    static QColor Readable(const QColor& colour, const QColor& background);

    // A field whose text is refused: its background tinted red, with text
    // that reads on it.
    static FieldColors Refused(const FieldColors& field);

    // The preferred roles of the palette when they read well. In a dark
    // scheme the light face colour is no field colour, so the palette's own
    // field roles (Base and Text) are taken instead; when neither pair reads
    // well, the one with the higher contrast.
    static FieldColors Pick(const QPalette& palette, QPalette::ColorRole background,
                            QPalette::ColorRole text);

    // The widget's palette with Base and Text as the widget would inherit them
    // (from its parent, or from the application for a window), so colours it
    // has set on itself do not feed back into the next choice.
    static QPalette SourcePalette(const QWidget* widget);

    // Sets the colours as the widget's Base and Text, so the parts the style
    // draws (line edit, drop-down list) use them too.
    void ApplyTo(QWidget* widget) const;
};
