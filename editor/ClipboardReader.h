// What a paste takes from the clipboard, asked only when the user pastes:
// this program's exact form of pixels or an image's PNG bytes, no more than
// MaxClipboardBytes of them, the answer awaited no longer than ClipboardWaitMs.
// Where Qt runs on X11 the clipboard is asked on a connection of its own, off
// the window's thread: Qt's own question is asked on the window's thread,
// waits up to 5 s for an owner that never answers (a fixed time of its xcb
// plugin) and takes as many bytes as the owner says it has.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

namespace Q3V {

// Where pixels were copied from: a few digits.
inline constexpr qint64 MaxOriginBytes = 16;
// The largest block's exact form takes 16 MiB; its PNG, even stored
// uncompressed at 16 bits a channel, 32 MiB.
inline constexpr qint64 MaxClipboardBytes = qint64(40) << 20;
// A clipboard owner on the same desktop answers in milliseconds, the largest
// block in well under a second.
inline constexpr int ClipboardWaitMs = 2000;

struct ClipboardContent
{
    enum class Kind {
        Nothing, // nothing that could be pixels: no owner, no such form, or an answer that is no such form
        Pixels, // bytes of the exact form
        Png, // an image's PNG bytes
        Image, // an image Qt already holds in this process, decoded by no one from outside bytes
        TooLarge, // more than MaxClipboardBytes offered
        Unanswered, // no answer within ClipboardWaitMs
    };
    Kind kind = Kind::Nothing;
    QByteArray bytes; // Pixels, Png
    QImage image; // Image
    qint64 size = 0; // TooLarge: the bytes offered, as far as they were told
    std::optional<QPoint> origin; // Pixels: where they were copied from, if told
};

class ClipboardReader
{
public:
    virtual ~ClipboardReader() = default;
    // Calls answer once, on the window's thread (perhaps before ask returns),
    // unless the reader is destroyed first.
    virtual void ask(std::function<void(ClipboardContent)> answer) = 0;
};

// The system's clipboard: its own X11 connection where Qt runs on xcb, else Qt's clipboard.
std::unique_ptr<ClipboardReader> systemClipboardReader();

} // namespace Q3V
