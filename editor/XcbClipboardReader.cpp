#include "editor/XcbClipboardReader.h"

#include "editor/core/PixelClipboard.h"

#include <QDeadlineTimer>
#include <QObject>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace Q3V {

namespace {

// The list of forms an owner offers: a few atoms, never megabytes.
constexpr qint64 MaxTargetBytes = 64 << 10;

template<typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template<typename T> Reply<T> owned(T *reply) { return Reply<T>(reply, &std::free); }

// Why a question ended without the owner's bytes.
enum class Ended { No, Late, Cancelled, Refused, TooLarge };

// One question to the clipboard's owner, from start to end on one thread.
class Question
{
public:
    Question(const QByteArray &display, int waitMs, qint64 maxBytes, int wake)
        : m_c(xcb_connect(display.isEmpty() ? nullptr : display.constData(), &m_screen))
        , m_deadline(waitMs)
        , m_maxBytes(maxBytes)
        , m_wake(wake)
    {}
    ~Question() { xcb_disconnect(m_c); }
    Question(const Question &) = delete;
    Question &operator=(const Question &) = delete;

    // What the owner of the clipboard gives, or why it gave nothing; nothing
    // when the question was cancelled.
    std::optional<ClipboardContent> ask()
    {
        if (xcb_connection_has_error(m_c) || !makeWindow())
            return ClipboardContent{};
        const xcb_atom_t pixels = atom(core::PixelsMimeType.toLatin1());
        const xcb_atom_t png = atom("image/png");
        QByteArray targets;
        if (!fetch(atom("TARGETS"), MaxTargetBytes, targets))
            return ended();
        std::vector<xcb_atom_t> offered(std::size_t(targets.size()) / sizeof(xcb_atom_t));
        std::memcpy(offered.data(), targets.constData(), offered.size() * sizeof(xcb_atom_t));
        const auto offers = [&](xcb_atom_t form) {
            return std::find(offered.begin(), offered.end(), form) != offered.end();
        };
        const bool exact = offers(pixels);
        if (!exact && !offers(png))
            return ClipboardContent{};
        ClipboardContent content;
        content.kind = exact ? ClipboardContent::Kind::Pixels : ClipboardContent::Kind::Png;
        if (!fetch(exact ? pixels : png, m_maxBytes, content.bytes))
            return ended();
        // Where the pixels were copied from, if the owner tells it; a paste goes on without it.
        const xcb_atom_t origin = atom(core::PixelsOriginMimeType.toLatin1());
        QByteArray originBytes;
        if (exact && offers(origin) && fetch(origin, MaxOriginBytes, originBytes))
            content.origin = core::decodeOrigin(originBytes);
        return content;
    }

private:
    std::optional<ClipboardContent> ended() const
    {
        switch (m_ended) {
        case Ended::Late: return ClipboardContent{ClipboardContent::Kind::Unanswered, {}, {}, 0, {}};
        case Ended::Cancelled: return std::nullopt;
        case Ended::TooLarge: return ClipboardContent{ClipboardContent::Kind::TooLarge, {}, {}, m_offered, {}};
        default: return ClipboardContent{};
        }
    }

    xcb_atom_t atom(const QByteArray &name)
    {
        const auto reply =
            owned(xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, quint16(name.size()), name.constData()), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool makeWindow()
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < m_screen && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return false;
        m_window = xcb_generate_id(m_c);
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        m_clipboard = atom("CLIPBOARD");
        m_property = atom("Q3V_PASTE");
        m_incremental = atom("INCR");
        return m_clipboard != XCB_ATOM_NONE && m_property != XCB_ATOM_NONE;
    }

    // The next event of this type that wanted accepts; none once the deadline
    // passes, the question is cancelled or the connection breaks.
    Reply<xcb_generic_event_t> waitFor(quint8 type, const std::function<bool(const xcb_generic_event_t *)> &wanted)
    {
        xcb_flush(m_c);
        for (;;) {
            while (xcb_generic_event_t *next = xcb_poll_for_event(m_c)) {
                Reply<xcb_generic_event_t> event = owned(next);
                if ((event->response_type & 0x7F) == type && wanted(event.get()))
                    return event;
            }
            if (xcb_connection_has_error(m_c)) {
                m_ended = Ended::Refused;
                return owned<xcb_generic_event_t>(nullptr);
            }
            if (m_deadline.hasExpired()) {
                m_ended = Ended::Late;
                return owned<xcb_generic_event_t>(nullptr);
            }
            pollfd ready[2] = {{xcb_get_file_descriptor(m_c), POLLIN, 0}, {m_wake, POLLIN, 0}};
            ::poll(ready, 2, int(qMax<qint64>(1, m_deadline.remainingTime())));
            if (ready[1].revents & POLLIN) {
                m_ended = Ended::Cancelled;
                return owned<xcb_generic_event_t>(nullptr);
            }
        }
    }

    // The property's type and its length in bytes, read from the server, not the owner.
    std::pair<xcb_atom_t, qint64> propertyOutline()
    {
        const auto reply = owned(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        return reply ? std::pair(reply->type, qint64(reply->bytes_after))
                     : std::pair(xcb_atom_t(XCB_ATOM_NONE), qint64(0));
    }

    // Appends the property's bytes, then deletes it (which, in a transfer in
    // parts, asks for the next).
    bool takeProperty(qint64 length, QByteArray &bytes)
    {
        const auto reply = owned(xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, quint32((length + 3) / 4)),
            nullptr));
        if (!reply)
            return false;
        bytes.append(static_cast<const char *>(xcb_get_property_value(reply.get())),
                     xcb_get_property_value_length(reply.get()));
        return true;
    }

    // The owner's bytes in the form asked for, at most maxBytes of them.
    bool fetch(xcb_atom_t form, qint64 maxBytes, QByteArray &bytes)
    {
        xcb_delete_property(m_c, m_window, m_property);
        xcb_convert_selection(m_c, m_window, m_clipboard, form, m_property, XCB_CURRENT_TIME);
        const auto notified = waitFor(XCB_SELECTION_NOTIFY, [this](const xcb_generic_event_t *event) {
            return reinterpret_cast<const xcb_selection_notify_event_t *>(event)->requestor == m_window;
        });
        if (!notified)
            return false;
        if (reinterpret_cast<const xcb_selection_notify_event_t *>(notified.get())->property == XCB_ATOM_NONE) {
            m_ended = Ended::Refused;
            return false;
        }
        const auto [type, length] = propertyOutline();
        if (type != m_incremental)
            return within(length, maxBytes) && takeProperty(length, bytes);
        // In parts: the owner names the least it will send, then puts each part
        // in the property once the last one is deleted, and an empty one last.
        QByteArray announced;
        if (!takeProperty(4, announced) || announced.size() < 4
            || !within(qint64(*reinterpret_cast<const quint32 *>(announced.constData())), maxBytes))
            return false;
        xcb_flush(m_c);
        for (;;) {
            const auto changed = waitFor(XCB_PROPERTY_NOTIFY, [this](const xcb_generic_event_t *event) {
                const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                return property->window == m_window && property->atom == m_property
                    && property->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!changed)
                return false;
            const qint64 part = propertyOutline().second;
            if (part == 0) {
                xcb_delete_property(m_c, m_window, m_property);
                xcb_flush(m_c);
                return true;
            }
            if (!within(bytes.size() + part, maxBytes) || !takeProperty(part, bytes))
                return false;
        }
    }

    bool within(qint64 length, qint64 maxBytes)
    {
        if (length <= maxBytes)
            return true;
        m_offered = length;
        m_ended = Ended::TooLarge;
        return false;
    }

    int m_screen = 0;
    xcb_connection_t *m_c;
    QDeadlineTimer m_deadline;
    qint64 m_maxBytes;
    int m_wake;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    xcb_atom_t m_incremental = XCB_ATOM_NONE;
    Ended m_ended = Ended::No;
    qint64 m_offered = 0;
};

class XcbClipboardReader final : public ClipboardReader
{
public:
    XcbClipboardReader(const QByteArray &display, int waitMs, qint64 maxBytes)
        : m_display(display)
        , m_waitMs(waitMs)
        , m_maxBytes(maxBytes)
    {
        if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            m_wake[0] = m_wake[1] = -1;
    }
    ~XcbClipboardReader() override
    {
        cancel();
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }
    XcbClipboardReader(const XcbClipboardReader &) = delete;
    XcbClipboardReader &operator=(const XcbClipboardReader &) = delete;

    void ask(std::function<void(ClipboardContent)> answer) override
    {
        cancel(); // one question at a time: the newest
        m_thread = std::thread([this, answer = std::move(answer)] {
            Question question(m_display, m_waitMs, m_maxBytes, m_wake[0]);
            if (std::optional<ClipboardContent> content = question.ask())
                QMetaObject::invokeMethod(
                    &m_context, [answer, content = *std::move(content)] { answer(content); }, Qt::QueuedConnection);
        });
    }

private:
    // Ends a question that is still asked at once, and forgets what it woke.
    void cancel()
    {
        if (!m_thread.joinable())
            return;
        if (::write(m_wake[1], "x", 1) < 0) {
            // The pipe is full of earlier wakes: the question wakes all the same.
        }
        m_thread.join();
        char drained[64];
        while (::read(m_wake[0], drained, sizeof drained) > 0) {}
    }

    QByteArray m_display;
    int m_waitMs;
    qint64 m_maxBytes;
    int m_wake[2] = {-1, -1}; // a byte written ends the question being asked
    std::thread m_thread;
    // Answers reach the window's thread through it; destroyed after the
    // thread has ended, it takes any answer not yet delivered with it.
    QObject m_context;
};

} // namespace

std::unique_ptr<ClipboardReader> xcbClipboardReader(const QByteArray &display, int waitMs, qint64 maxBytes)
{
    return std::make_unique<XcbClipboardReader>(display, waitMs, maxBytes);
}

} // namespace Q3V
