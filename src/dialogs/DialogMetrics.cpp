#include "dialogs/DialogMetrics.h"

#include <QFontDatabase>
#include <QStringList>

namespace zelvar::dialogs {

QFont SansFont(const QString& preferredFamily, double pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies(QStringList{preferredFamily, font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace zelvar::dialogs
