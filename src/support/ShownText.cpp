/*
 * Shortens outside text for messages by counting UTF-16 units, moving each cut one unit inward
 * where it would fall between the two halves of a surrogate pair.
 */
#include "support/ShownText.h"

namespace zelvar {

namespace {

constexpr QChar kEllipsis = u'\u2026';

// The first `count` characters, one fewer where the cut would split a surrogate pair.
QString Head(const QString& text, qsizetype count)
{
    if (count > 0 && count < text.size() && text.at(count - 1).isHighSurrogate()) {
        --count;
    }
    return text.left(count);
}

QString Tail(const QString& text, qsizetype count)
{
    if (count > 0 && count < text.size() && text.at(text.size() - count).isLowSurrogate()) {
        --count;
    }
    return text.right(count);
}

}  // namespace

QString QuotedForMessage(const QString& text)
{
    constexpr qsizetype kShown = 40;
    return text.size() <= kShown ? text : Head(text, kShown) + kEllipsis;
}

QString ShownPath(const QString& path)
{
    constexpr qsizetype kShown = 240;
    if (path.size() <= kShown) {
        return path;
    }
    // 120 units from the start, the ellipsis and 119 from the end make exactly 240, the longest
    // path shown whole.
    return Head(path, kShown / 2) + kEllipsis + Tail(path, kShown / 2 - 1);
}

}  // namespace zelvar
