// What main and the tests give the window: where it finds and keeps its
// files, its clock and clipboard, and how it ends before it stands.
#pragma once

#include "editor/ClipboardReader.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

namespace Q3V {

// Thrown by the constructor when the user cancels the welcome notice: the
// program then ends at once with status 0, before any window exists.
struct WelcomeDeclined
{};

// Where the window finds and keeps its files, and its clock: main gives the
// user's own, tests give theirs.
struct Places
{
    QStringList languageFolders; // looked for in this order
    QString recoveryFolder; // empty: no recovery copies
    std::function<QDateTime()> clock;
    int recoveryDelayMs = 3000;
    QString fileToOpen; // given when the program was started: opened as "Öffnen" would
    // Its name as shown where it is no UTF-8: then fileToOpen stands for it,
    // and its pixels come as unsaved work of no file.
    QString fileToOpenNotUtf8;
    std::shared_ptr<ClipboardReader> clipboard; // null: the system's
    // Run on the thread that lists the recovery copies, before it lists them:
    // a test holds the listing there.
    std::function<void()> beforeRecoveryListing = {};
};

} // namespace Q3V
