#pragma once

#include "ui/EditH.h"
#include "ui/TypedNumber.h"

#include <limits>
#include <optional>

// A CEditH for a number. It reads its text by the rules of TypedNumber in
// its locale (the interface language's): digits, a leading minus where
// negatives are allowed, and one decimal separator, the point or the
// language's own, where decimals are allowed. Nothing typed is dropped or
// changed: a text that is no number stays as typed and the field is marked
// (a red tint and a tool tip) until it is mended, so a refused key can never
// leave another valid number behind unseen.
class CEditHNum : public CEditH {
    Q_OBJECT
public:
    explicit CEditHNum(QWidget* parent = nullptr);

    void SetDecimalsAllowed(bool allowed);
    bool DecimalsAllowed() const { return m_rules.decimals; }
    void SetNegativeAllowed(bool allowed);
    bool NegativeAllowed() const { return m_rules.negative; }
    // A number outside [lo, hi] is refused like text that is no number:
    // marked, and no value.
    void SetRange(double lo, double hi);

    // The number the field shows: the exact value given to ShowValue while
    // its text is still shown, else the text read; nothing for an empty text,
    // for a refused one and for one outside the range.
    std::optional<double> Value() const;
    // True while the text is neither empty nor a number.
    bool IsRefused() const;

    // Shows a value the program worked out (a unit change) as the text given,
    // keeping the exact value behind it, so converting it on does not carry
    // the rounding of the text. When the value is the one of the text last
    // typed, that text comes back as typed.
    void ShowValue(double value, const QString& text);

    // The tool tip of a refused field, also the message when a refused
    // field is read (MFC's own text for a number field without a number), in
    // the interface language.
    static QString RefusedText();
    static constexpr int kTextRefused = 190320;

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    void UpdateMark();

    TypedNumber m_rules{false, true};
    QString m_typedText; // the text last typed or set, not one from ShowValue
    QString m_shownText; // the text ShowValue put in
    double m_shownValue = 0;
    double m_lo = -std::numeric_limits<double>::infinity();
    double m_hi = std::numeric_limits<double>::infinity();
    bool m_bShown = false;
    bool m_bMarked = false;
};
