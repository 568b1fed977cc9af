// How long an outside text may be where the window shows it, and how a longer
// one is shortened. Laying out a text of a megabyte takes Qt seconds, in
// every label, menu or message box it appears in.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace Q3V::core {

// A language line of the first 49, a label or a menu entry: the shipped
// files' longest is 45 characters.
inline constexpr qsizetype MaxShownTextLength = 120;
// A language line after line 49, a sentence that a message box wraps: the
// shipped files' longest is 121 characters.
inline constexpr qsizetype MaxShownSentenceLength = 480;
// A path in a message or a menu, before it is fitted to its pixel width:
// enough for the start of its folder and the whole of most file names.
inline constexpr qsizetype MaxShownPathLength = 120;

// Texts of neighbouring menus with an Alt key each: the first letter of a
// text that no text before it took is marked with "&"; an "&" of the text
// itself is doubled, so that it shows as it is.
QStringList withMnemonics(const QStringList &texts);

// A name from outside as the window shows it: its control and format
// characters (a line break, a right-to-left override U+202E, a zero-width
// joiner) as "\n", "\r", "\t" or "\uXXXX", so that a name can neither turn
// the text around it nor take lines or hide characters of its own.
QString withControlsShown(const QString &name);

// At most maxLength UTF-16 units (maxLength ≥ 3): the text itself, or its
// start and an ellipsis.
QString shortenedAtEnd(const QString &text, qsizetype maxLength);
// The same with the ellipsis in the middle, so that start and end stay.
QString shortenedInMiddle(const QString &text, qsizetype maxLength);
// A path as a message or an entry names it: the system's separators, its
// controls shown, at most maxLength with the middle left out.
QString shownPath(const QString &path, qsizetype maxLength = MaxShownPathLength);
// A moment as a message shows it, in the forms of locale: the date with its
// year in full, then the time ("30.12.2026, 20:15").
QString shownDateTime(const QDateTime &moment, const QLocale &locale);

} // namespace Q3V::core
