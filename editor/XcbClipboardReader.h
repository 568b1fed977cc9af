// The X11 clipboard asked on a connection of the editor's own and on a thread
// of its own, so that the window never waits for its owner: a question ends
// at its deadline, and the bytes an owner offers are counted before a single
// one of them is read.
#pragma once

#include "editor/ClipboardReader.h"

namespace Q3V {

// Asks the X server of display (empty: $DISPLAY's); nothing when none answers.
std::unique_ptr<ClipboardReader> xcbClipboardReader(const QByteArray &display = {}, int waitMs = ClipboardWaitMs,
                                                    qint64 maxBytes = MaxClipboardBytes);

} // namespace Q3V
