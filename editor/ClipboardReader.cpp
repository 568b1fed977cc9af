#include "editor/ClipboardReader.h"

#include "editor/core/PixelClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#ifdef Q3V_XCB
#include "editor/XcbClipboardReader.h"
#endif

namespace Q3V {

namespace {

// What Qt's clipboard holds. Its bytes are read whole before they can be
// counted: this is for what is in this process already, and for systems
// whose clipboard Qt answers from memory.
ClipboardContent contentOf(const QMimeData *data)
{
    if (!data)
        return {};
    using Kind = ClipboardContent::Kind;
    for (const auto &[kind, form] :
         {std::pair(Kind::Pixels, core::PixelsMimeType), std::pair(Kind::Png, QStringLiteral("image/png"))}) {
        if (!data->hasFormat(form))
            continue;
        QByteArray bytes = data->data(form);
        if (bytes.size() > MaxClipboardBytes)
            return {Kind::TooLarge, {}, {}, bytes.size(), {}};
        ClipboardContent content{kind, std::move(bytes), {}, 0, {}};
        if (kind == Kind::Pixels && data->hasFormat(core::PixelsOriginMimeType)) {
            const QByteArray origin = data->data(core::PixelsOriginMimeType);
            if (origin.size() <= MaxOriginBytes)
                content.origin = core::decodeOrigin(origin);
        }
        return content;
    }
    if (data->hasImage())
        return {Kind::Image, {}, qvariant_cast<QImage>(data->imageData()), 0, {}};
    return {};
}

class SystemClipboardReader final : public ClipboardReader
{
public:
    SystemClipboardReader()
    {
#ifdef Q3V_XCB
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            m_x11 = xcbClipboardReader();
#endif
    }

    void ask(std::function<void(ClipboardContent)> answer) override
    {
        // What this editor put there Qt holds itself: no other program is asked.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (m_x11 && !clipboard->ownsClipboard())
            m_x11->ask(std::move(answer));
        else
            answer(contentOf(clipboard->mimeData()));
    }

private:
    std::unique_ptr<ClipboardReader> m_x11;
};

} // namespace

std::unique_ptr<ClipboardReader> systemClipboardReader() { return std::make_unique<SystemClipboardReader>(); }

} // namespace Q3V
