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

// A message box's text: at most this many lines (the shipped files' message
// of the most, the program information, has 5) of at most this many UTF-16
// units each (a sentence with a path and a reason in it), so that a language
// line of hundreds of line breaks cannot make a box taller than the screen.
inline constexpr int MaxShownLines = 12;
inline constexpr qsizetype MaxShownLineLength = 1000;
// A tab's caption or a label of the palette, where the width is scarce: at
// most this many (the shipped files' longest is 13), so that it cannot push
// the tabs and fields beside it out of the window.
inline constexpr qsizetype MaxShownCaptionLength = 60;

// At most maxLines lines of at most maxLineLength units each (both ≥ 1,
// maxLineLength ≥ 3): each longer line shortened at its end, and where lines
// were left out, the last one kept ending in an ellipsis.
QString withLinesBounded(const QString &text, int maxLines, qsizetype maxLineLength);
// A message box's text, bounded as MaxShownLines and MaxShownLineLength say.
QString shownMessage(const QString &text);
// A label's text, a menu entry's, a button's or a tab's caption: its first
// line, of at most maxLength units.
QString shownLabel(const QString &text, qsizetype maxLength = MaxShownTextLength);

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
