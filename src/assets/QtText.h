// The model's texts are UTF-8; Qt's are UTF-16. Every window and painter converts here.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace zelvar {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace zelvar
