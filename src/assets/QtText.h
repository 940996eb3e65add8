// The model's texts are UTF-8; Qt's are UTF-16. Every window and painter converts here.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

#include <string>
#include <string_view>

namespace zelvar {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An amount as the game prints it: "$75".
inline QString Dollars(int amount)
{
    return QStringLiteral("$%1").arg(amount);
}

// Names or things as a sentence lists them: "Ann", "Ann and Ben", "Ann, Ben and Cat".
inline QString Listed(const QStringList& names)
{
    if (names.size() < 2) {
        return names.join(QString());
    }
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

template <std::size_t N>
QStringList ToQStringList(const std::array<std::string_view, N>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(N));
    for (const std::string_view text : texts) {
        list << ToQString(text);
    }
    return list;
}

inline std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace zelvar
