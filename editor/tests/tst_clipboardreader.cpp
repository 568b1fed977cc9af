// The X11 clipboard asked on a connection of the editor's own, against owners
// played by the test on a connection of theirs under Xvfb: one that never
// answers, one that claims 1.5 GB, ones that send their bytes whole or in parts.
#include "editor/XcbClipboardReader.h"

#include "editor/core/PixelClipboard.h"

#include <QTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace Q3V;

namespace {

// Checks what the editor's clipboard reader reports when the clipboard's owner is slow, oversized
// or silent. An Owner takes the CLIPBOARD selection on its own connection and answers from its own
// thread, in the way its Manner says, while the test's thread asks the reader and waits for the
// answer. Each table row pairs an owner's behaviour with the expected kind, bytes and size. The
// owner has to hold the selection before the reader asks, and has to outlive the question.
xcb_atom_t atomOf(xcb_connection_t *c, const QByteArray &name)
{
    // The 0 has the server create the atom if it does not exist yet, so XCB_ATOM_NONE comes back
    // only when the request itself fails. Waiting for the reply makes this a round trip.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// How an owner treats a request for its bytes; Whole and InParts answer a request for TARGETS
// alike.
enum class Manner {
    Silent, // takes the clipboard and never answers
    Whole, // the bytes in one property
    InParts, // the bytes in parts of 1000, after announcing partAnnounced
};

// An owner of the clipboard on a connection and a thread of its own, offering
// its bytes in one form.
class Owner
{
public:
    // With announced left at 0 the true size is announced. It is read from m_bytes, not from the
    // parameter, which has been moved from by then; this relies on m_bytes being declared before
    // m_announced.
    Owner(Manner manner, const QByteArray &form, QByteArray bytes, quint32 announced = 0)
        : m_c(xcb_connect(nullptr, nullptr))
        , m_manner(manner)
        , m_bytes(std::move(bytes))
        , m_announced(announced ? announced : quint32(m_bytes.size()))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        // Never shown: the window exists only to own the selection and receive requests. An
        // input-only window must have depth 0, which is what XCB_COPY_FROM_PARENT amounts to here.
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = atomOf(m_c, "CLIPBOARD");
        m_targets = atomOf(m_c, "TARGETS");
        m_incremental = atomOf(m_c, "INCR");
        m_form = atomOf(m_c, form);
        xcb_set_selection_owner(m_c, m_window, m_clipboard, XCB_CURRENT_TIME);
        // Taking a selection brings no reply, so the owner is read back. The round trip also
        // ensures that the server has handled the change before a reader can ask.
        xcb_get_selection_owner_reply_t *owner =
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_clipboard), nullptr);
        m_owns = owner && owner->owner == m_window;
        std::free(owner);
        // Started last, since serve() uses the window and the atoms set above.
        m_thread = std::thread([this] { serve(); });
    }
    ~Owner()
    {
        // The thread must have ended before its connection is closed; it sees the flag after at
        // most about 20 ms, when its poll runs out. Closing the connection also gives up the
        // clipboard, so the next row starts without this owner.
        m_stop = true;
        m_thread.join();
        xcb_disconnect(m_c);
    }
    // The thread holds this object's address, so it must not be copied.
    Owner(const Owner &) = delete;
    Owner &operator=(const Owner &) = delete;

    bool owns() const { return m_owns; }

private:
    void serve()
    {
        while (!m_stop) {
            // Answers queued by handle() in the last round go out here; without it they could wait
            // in the buffer while the reader waits for them.
            xcb_flush(m_c);
            pollfd ready{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&ready, 1, 20);
            // Takes all events, because xcb may have read several from the socket at once and poll
            // does not report those already in its queue.
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
                handle(event);
                std::free(event);
            }
        }
    }

    void handle(const xcb_generic_event_t *event)
    {
        // The top bit only marks events sent by another client.
        const int type = event->response_type & 0x7F;
        if (type == XCB_PROPERTY_NOTIFY && m_manner == Manner::InParts) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            // The reader deletes the property to ask for the next part. This owner's own writes
            // are reported too, as new values, and must not count as such a request.
            if (change->window == m_requestor && change->atom == m_property && change->state == XCB_PROPERTY_DELETE
                && m_sent <= m_bytes.size()) {
                const QByteArray part = m_bytes.mid(m_sent, 1000);
                // An empty part tells the reader that the transfer is over. For 3500 bytes the
                // parts are 1000, 1000, 1000, 500 and 0, and the added 1 brings m_sent to 3501, so
                // that later deletions send nothing.
                m_sent += part.isEmpty() ? 1 : part.size();
                xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_requestor, m_property, m_form, 8,
                                    quint32(part.size()), part.constData());
            }
            return;
        }
        if (type != XCB_SELECTION_REQUEST || m_manner == Manner::Silent)
            return;
        const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = request->property;
        notify.time = request->time;
        // In each branch the property is written before the notification goes out, so the reader
        // finds the data when it looks.
        if (request->target == m_targets) {
            const xcb_atom_t offered[] = {m_targets, m_form};
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_ATOM, 32, 2,
                                offered);
        } else if (request->target == m_form && m_manner == Manner::Whole) {
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, m_form, 8,
                                quint32(m_bytes.size()), m_bytes.constData());
        } else if (request->target == m_form) {
            m_requestor = request->requestor;
            m_property = request->property;
            m_sent = 0;
            const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // Asked for before the announcement is written, so that the reader's first deletion
            // cannot be missed. Event masks are kept per client, so the reader's own stays as it
            // is.
            xcb_change_window_attributes(m_c, m_requestor, XCB_CW_EVENT_MASK, &events);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, m_incremental, 32, 1,
                                &m_announced);
        } else {
            // A notification without a property is how an owner refuses a form it does not have.
            notify.property = XCB_ATOM_NONE;
        }
        xcb_send_event(m_c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
    }

    xcb_connection_t *m_c;
    Manner m_manner;
    QByteArray m_bytes;
    quint32 m_announced;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE, m_targets = XCB_ATOM_NONE, m_incremental = XCB_ATOM_NONE,
               m_form = XCB_ATOM_NONE;
    bool m_owns = false;
    // A transfer in parts under way.
    xcb_window_t m_requestor = XCB_WINDOW_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    // Once the thread runs, only it touches the transfer's state, so these fields need no lock;
    // m_stop is shared with the destructor and is atomic for that.
    qsizetype m_sent = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

QByteArray counted(int size)
{
    QByteArray bytes(size, '\0');
    // The pattern repeats every 256 bytes, which does not divide the 1000 of a part: parts start
    // with 0, 88, 176 and 8, so a lost or swapped one shows in the comparison.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

} // namespace

// Lets a Manner be stored in a column of the test table; it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Manner)

class tst_ClipboardReader : public QObject
{
    Q_OBJECT

    // Held for the whole test: an X server whose last client leaves starts
    // anew, and refuses connections meanwhile.
    xcb_connection_t *m_held = nullptr;

private slots:
    void initTestCase()
    {
        m_held = xcb_connect(nullptr, nullptr);
        // xcb_connect returns an object even when it fails, so the error has to be asked for.
        // Skipping here skips every test in the class.
        if (xcb_connection_has_error(m_held))
            QSKIP("no X server: this test runs under xvfb-run");
    }
    void cleanupTestCase() { xcb_disconnect(m_held); }

    void whatAnOwnerGivesIsTakenWithinItsBounds_data()
    {
        QTest::addColumn<Manner>("manner");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("announced"); // in parts: the least the owner claims to send
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("size"); // TooLarge: the bytes told
        const QByteArray pixels = Q3V::core::PixelsMimeType.toLatin1();
        using Kind = ClipboardContent::Kind;
        QTest::newRow("exact form, whole")
            << Manner::Whole << pixels << counted(3000) << 0u << int(Kind::Pixels) << qint64(0);
        // The bytes are no real PNG; they are compared as they arrive, so they need not decode.
        QTest::newRow("PNG in parts") << Manner::InParts << QByteArray("image/png") << counted(3500) << 0u
                                      << int(Kind::Png) << qint64(0);
        QTest::newRow("whole, beyond the bound")
            << Manner::Whole << pixels << counted(5000) << 0u << int(Kind::TooLarge) << qint64(5000);
        // Only ten bytes exist, so the size expected here can come only from the announcement.
        QTest::newRow("claims 1.5 GB in parts")
            << Manner::InParts << pixels << counted(10) << 1500000000u << int(Kind::TooLarge) << qint64(1500000000);
        // The claim of 100 is within the bound of 4096. Four parts make 4000, still within it, and
        // the fifth makes 5000, the size expected.
        QTest::newRow("parts going beyond what was claimed")
            << Manner::InParts << pixels << counted(5000) << 100u << int(Kind::TooLarge) << qint64(5000);
        QTest::newRow("another form only")
            << Manner::Whole << QByteArray("text/plain") << counted(10) << 0u << int(Kind::Nothing) << qint64(0);
        QTest::newRow("never answers") << Manner::Silent << pixels << QByteArray() << 0u << int(Kind::Unanswered)
                                       << qint64(0);
    }
    void whatAnOwnerGivesIsTakenWithinItsBounds()
    {
        QFETCH(Manner, manner);
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, announced);
        QFETCH(int, kind);
        QFETCH(qint64, size);
        const Owner owner(manner, form, bytes, announced);
        // Without this a failed takeover would let the reader question some other owner.
        QVERIFY(owner.owns());
        const std::unique_ptr<ClipboardReader> reader = xcbClipboardReader({}, 1000, 4096);
        std::optional<ClipboardContent> content;
        reader->ask([&](const ClipboardContent &answer) { content = answer; });
        QVERIFY(!content); // never before ask returns: the question is asked on a thread of its own
        // Keeps events running while it waits and goes on as soon as the answer is there; the 30
        // seconds are only the limit.
        QTRY_VERIFY_WITH_TIMEOUT(content.has_value(), 30000);
        QCOMPARE(int(content->kind), kind);
        if (content->kind == ClipboardContent::Kind::Pixels || content->kind == ClipboardContent::Kind::Png)
            QCOMPARE(content->bytes, bytes);
        QCOMPARE(content->size, size);
    }

    // A reader that goes while its question is asked ends it at once: no answer comes.
    void aReaderThatGoesEndsItsQuestion()
    {
        const Owner owner(Manner::Silent, Q3V::core::PixelsMimeType.toLatin1(), {});
        QVERIFY(owner.owns());
        bool answered = false;
        {
            // The silent owner and the long wait leave the question open when the block ends and
            // destroys the reader.
            const std::unique_ptr<ClipboardReader> reader = xcbClipboardReader({}, 60000, 4096);
            reader->ask([&](const ClipboardContent &) { answered = true; });
        }
        // Gives an answer that was already queued its chance to arrive, which is why answered
        // lives outside the block.
        QCoreApplication::processEvents();
        QVERIFY(!answered);
    }
};

// Without a GUI application Qt opens no display itself, so a missing X server leads to the skip
// above and not to a failed start.
QTEST_GUILESS_MAIN(tst_ClipboardReader)
#include "tst_clipboardreader.moc"
