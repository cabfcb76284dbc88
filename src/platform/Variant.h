#pragma once

#include <QString>
#include <cstdint>

// A database value as the readers see it: empty (nothing read), NULL, an
// error marker, a 32-bit integer, a double or a text. The number of a NULL,
// an empty value or an error reads 0, so a reader that does not test the type
// goes on with 0.
class Variant {
public:
    enum class Type { Empty, Null, Error, Int32, Double, Text };

    Variant() = default;
    Variant(int32_t value) : m_type(Type::Int32), m_int(value) {}
    Variant(double value) : m_type(Type::Double), m_double(value) {}
    Variant(const QString& text) : m_type(Type::Text), m_text(text) {}
    Variant(const char* text) : m_type(Type::Text), m_text(QString::fromUtf8(text)) {}

    static Variant Null() { return Variant(Type::Null); }
    static Variant Error(int32_t code = 0) {
        Variant v(Type::Error);
        v.m_int = code;
        return v;
    }

    Type GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == Type::Empty; }
    bool IsNull() const { return m_type == Type::Null; }
    bool IsError() const { return m_type == Type::Error; }
    bool IsNumber() const { return m_type == Type::Int32 || m_type == Type::Double; }
    bool IsText() const { return m_type == Type::Text; }

    // The number without type test: integers and doubles as they are, a text
    // read as a C-locale number (0 when it is none), everything else 0.
    double ToDouble() const;
    // The same truncated to a 32-bit integer; values outside its range are
    // clamped to it (never undefined behaviour).
    int32_t ToInt32() const;
    // A strict conversion: true and the value only when this is an integer, a
    // double with a whole value inside the 32-bit range or a text holding one.
    bool TryToInt32(int32_t& out) const;
    // The standard conversion to text: integers in decimal, doubles in their
    // shortest round-trip form, NULL and empty as an empty text.
    QString ToString() const;

    // The error code of an error value (0 otherwise).
    int32_t ErrorCode() const { return m_type == Type::Error ? m_int : 0; }

    bool operator==(const Variant& other) const;

private:
    explicit Variant(Type type) : m_type(type) {}

    Type m_type = Type::Empty;
    int32_t m_int = 0;
    double m_double = 0;
    QString m_text;
};
