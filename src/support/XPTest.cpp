/*
 * Chooses the drawing look. A forced answer wins, a process without a QApplication draws classic,
 * and otherwise only Qt's "windows" style, matched in any case, draws classic.
 */
#include "support/XPTest.h"

#include <QApplication>
#include <QStyle>

namespace zelvar {

namespace {

std::optional<bool>& ThemesOverride()
{
    static std::optional<bool> value;
    return value;
}

}  // namespace

bool ThemesInUse()
{
    if (const auto forced = ThemesOverride()) {
        return *forced;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    const QStyle* style = QApplication::style();
    return style != nullptr && style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

void SetThemesInUseOverride(std::optional<bool> value)
{
    ThemesOverride() = value;
}

}  // namespace zelvar
