/*
 * Keeps three texts to decide a field's value: the one last typed, the one ShowValue put in with
 * its exact value, and the current one. Every change of text, rules, range or locale runs
 * UpdateMark.
 */
#include "ui/EditHNum.h"

#include "fandata/Language.h"

#include <QEvent>
#include <cmath>

namespace {

// Equal up to the last few bits: a value converted to another unit and back.
bool SameValue(double a, double b) {
    // A relative tolerance with a floor of 1: 0.1 and 0.1000000001 differ by 1e-10, within 1e-9,
    // so they count as equal.
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

} // namespace

CEditHNum::CEditHNum(QWidget* parent) : CEditH(parent) {
    connect(this, &QLineEdit::textChanged, this, &CEditHNum::OnTextChanged);
}

QString CEditHNum::RefusedText() {
    return TextOrEnglish(&g_langUI, kTextRefused, "Please enter a number.");
}

void CEditHNum::SetDecimalsAllowed(bool allowed) {
    m_rules.decimals = allowed;
    UpdateMark();
}

void CEditHNum::SetNegativeAllowed(bool allowed) {
    m_rules.negative = allowed;
    UpdateMark();
}

void CEditHNum::SetRange(double lo, double hi) {
    m_lo = lo;
    m_hi = hi;
    UpdateMark();
}

std::optional<double> CEditHNum::Value() const {
    const std::optional<double> value = m_bShown && text() == m_shownText
                                            ? std::optional<double>(m_shownValue)
                                            : m_rules.Read(text(), locale());
    // Written negated so that NaN, which fails both comparisons, is refused too.
    if (value && !(*value >= m_lo && *value <= m_hi))
        return std::nullopt;
    return value;
}

bool CEditHNum::IsRefused() const {
    return !text().trimmed().isEmpty() && !Value();
}

void CEditHNum::ShowValue(double value, const QString& formatted) {
    const std::optional<double> typed = m_rules.Read(m_typedText, locale());
    // Typed "2.50", converted away and back to 2.5 within SameValue, shows "2.50" again rather
    // than the formatted text.
    const bool asTyped = typed && SameValue(*typed, value);
    m_shownText = asTyped ? m_typedText : formatted;
    m_shownValue = asTyped ? *typed : value;
    m_bShown = true;
    setText(m_shownText);
}

void CEditHNum::OnTextChanged(const QString& text) {
    // ShowValue's own setText matches m_shownText and keeps m_typedText; any other text becomes
    // the typed text and drops the exact value.
    if (!(m_bShown && text == m_shownText)) {
        m_typedText = text;
        m_bShown = false;
    }
    UpdateMark();
}

void CEditHNum::UpdateMark() {
    const bool refused = IsRefused();
    // The look and tool tip change only when the refused state flips.
    if (refused == m_bMarked)
        return;
    m_bMarked = refused;
    SetRefusedLook(refused);
    setToolTip(refused ? RefusedText() : QString());
}

void CEditHNum::changeEvent(QEvent* event) {
    CEditH::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        UpdateMark();
}
