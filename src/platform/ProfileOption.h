#pragma once

#include "platform/Settings.h"

#include <QLatin1String>
#include <QString>
#include <type_traits>

// One value of the profile settings, declared once (ProfileKeys.h) with its
// section, key, type and the default a read gives when the value is missing
// or unreadable, or when there are no settings at all. Every read and write
// of the value goes through its declaration, so the key and its default are
// written in one place. T is int or QString.
template <typename T> class ProfileOption {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, QString>, "an int or a text setting");
    // A text default is kept as a literal so that the options are constants.
    using Literal = std::conditional_t<std::is_same_v<T, int>, int, const char*>;

public:
    constexpr ProfileOption(const char* section, const char* key, Literal defaultValue = Literal{})
        : m_section(section), m_key(key), m_default(defaultValue) {}

    // The default as declared, for constants that name it elsewhere.
    constexpr Literal DefaultLiteral() const { return m_default; }

    QString Section() const { return QLatin1String(m_section); }
    QString Key() const { return QLatin1String(m_key); }

    T Default() const {
        if constexpr (std::is_same_v<T, int>)
            return m_default;
        else
            return m_default ? QString::fromUtf8(m_default) : QString();
    }

    T Get(const Settings& settings) const {
        if constexpr (std::is_same_v<T, int>)
            return settings.GetProfileInt(Section(), Key(), m_default);
        else
            return settings.GetProfileString(Section(), Key(), Default());
    }
    T Get(const Settings* settings) const { return settings ? Get(*settings) : Default(); }

    bool Set(Settings& settings, const T& value) const {
        if constexpr (std::is_same_v<T, int>)
            return settings.WriteProfileInt(Section(), Key(), value);
        else
            return settings.WriteProfileString(Section(), Key(), value);
    }
    bool Set(Settings* settings, const T& value) const { return settings && Set(*settings, value); }

    // The text as stored, empty when the value is missing (no default): for
    // values that are filled in when missing or empty.
    QString Stored(const Settings* settings) const requires std::is_same_v<T, QString> {
        return settings ? settings->GetProfileString(Section(), Key()) : QString();
    }

    // A folder or file setting: the value, or the default, resolved against
    // the program's data folder (Settings::GetProfilePath).
    QString GetPath(const Settings& settings) const requires std::is_same_v<T, QString> {
        return settings.GetProfilePath(Section(), Key(), Default());
    }
    // The same for a setting whose default is another setting's value.
    QString GetPath(const Settings& settings,
                    const QString& fallback) const requires std::is_same_v<T, QString> {
        return settings.GetProfilePath(Section(), Key(), fallback);
    }

private:
    const char* m_section;
    const char* m_key;
    Literal m_default;
};

using IntOption = ProfileOption<int>;
using TextOption = ProfileOption<QString>;
