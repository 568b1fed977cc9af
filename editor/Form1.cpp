#include "editor/Form1.h"

#include "editor/Accessibility.h"

#include "editor/core/FileRead.h"
#include "editor/core/Recovery.h"
#include "editor/core/SettingsStore.h"
#include "editor/core/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QSettings>

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;
using namespace core::LanguageTextPositions;

Form1::Form1(Interaction &dialogs, const Places &places, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_places(places)
    , m_clipboard(places.clipboard ? places.clipboard : systemClipboardReader())
{
    // The welcome notice, and Qt's buttons on it, speak the stored language.
    m_texts = storedLanguage();
    const Messages::Message welcome = Messages::welcome(m_texts);
    if (!m_dialogs.askOkCancel(nullptr, welcome.caption, welcome.text))
        throw WelcomeDeclined{};

    Version = core::ProgramVersion;

    // Until a language file is applied, the handlers read the German texts.
    const core::LanguageTexts &german = core::builtInTexts();
    LangFarbtyp = german.farbtyp;
    LangStatusbar = german.statusbar;
    LangMenübar = german.menubar;
    LangSonstige = german.sonstige;

    installAccessibility();
    InitializeComponent();

    // The window starts with the document's vehicle.
    for (auto [field, number] : fieldsInUse()) {
        const core::PixelGrid &grid = m_document.field(number);
        field->Init(quint32(grid.width()), quint32(grid.height()));
    }
    showSideValue(0);
    showSideValue(1);
    // The lengths with the built-in texts, whether or not a language file applies later.
    setSizeLabels(QStringLiteral(" "));

    if (!m_places.recoveryFolder.isEmpty()) {
        m_document.keepCopiesIn(m_places.recoveryFolder, m_places.clock, m_places.recoveryDelayMs);
        connect(m_document.recovery(), &Recovery::copyFailureChanged, this, &Form1::tellCopyFailure);
        connect(m_document.recovery(), &Recovery::leftBehindListed, this, &Form1::offerRecovery);
    }
}

Form1::~Form1() = default;

std::array<revadov *, 6> Form1::fields() const { return {revadov1, revadov2, revadov3, revadov4, revadov5, revadov6}; }

revadov *Form1::field(int number) const { return fields()[std::size_t(number - 1)]; }

void Form1::tell(const Messages::Message &message) { m_dialogs.tell(this, message.caption, message.text); }

// ---- Start, close, About --------------------------------------------------

void Form1::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form1_Load();
    }
    QMainWindow::showEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    Form1_FormClosing();
    event->accept();
}

bool Form1::mayClose()
{
    Recovery *recovery = m_document.recovery();
    if (!recovery)
        return true;
    // The last copy decides: written, the work waits in it for the next start.
    recovery->flush();
    if (!recovery->copyFailure() || !m_document.isModified())
        return true;
    const Messages::Message question = Messages::closingWithoutCopy(m_texts);
    const int choice = m_dialogs.askChoice(this, question.caption, question.text,
                                           {text(core::Text::ClosingSave), text(core::Text::ClosingDiscard)});
    if (choice == 0)
        Speichern();
    return choice == 1 || (choice == 0 && !m_document.isModified());
}

void Form1::Form1_Load()
{
    readSettings();
    if (!m_places.fileToOpenNotUtf8.isEmpty())
        openWithoutName(m_places.fileToOpen, m_places.fileToOpenNotUtf8);
    else if (!m_places.fileToOpen.isEmpty())
        Laden(QFileInfo(m_places.fileToOpen).absoluteFilePath());
    updateTitle();
    // Asked once the window stands, so that the user sees what is being
    // restored into, and once the copies are listed off the window's thread.
    if (Recovery *recovery = m_document.recovery())
        recovery->listLeftBehind(m_places.beforeRecoveryListing);
}

void Form1::Form1_FormClosing()
{
    writeSettings();
    // The unsaved work stays in its copy for the next start.
    if (Recovery *recovery = m_document.recovery())
        recovery->flush();
}

core::LanguageTexts Form1::storedLanguage()
{
    // Whatever stands in the way is told when the window applies the language.
    if (m_settings.problem() != core::FileReadError::None)
        return core::builtInTexts();
    const QString entry = m_settings.value(core::Setting::Language, core::GermanEntry).toString();
    const std::optional<QString> name = core::languageFileFor(entry);
    if (!name)
        return core::builtInTexts();
    followLanguage(*name);
    const core::FileRead file = core::readFile(findLanguageFile(*name), core::MaxLanguageFileBytes);
    const core::LanguageRead read = core::readLanguageFile(file.bytes);
    if (file.error != core::FileReadError::None || read.error != core::LanguageError::None)
        return core::builtInTexts();
    return core::withFallback(read.texts, core::builtInTexts());
}

void Form1::followLanguage(const QString &languageFile)
{
    m_locale = core::localeFor(languageFile);
    // Qt's own buttons and dialogs follow the language chosen, not the
    // system's: English as Qt is, German for the German and the user's own file.
    QCoreApplication::removeTranslator(&m_qtTexts);
    if (languageFile == QStringLiteral("English.Q3V_Lang"))
        return;
    if (m_qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
}

void Form1::infoToolStripMenuItem_Click() { tell(Messages::about(m_texts, Version)); }

// ---- Keys -----------------------------------------------------------------

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // A release of the held key that goes to a dialog or another program lets go of its tool too.
    if (watched == this && event->type() == QEvent::WindowDeactivate && m_toolHeld)
        endHeldTool();
    // A row's keys over a field's pixels do what the row says there (Ctrl+V
    // pastes at the pixel under the pointer); its entry, and the keys elsewhere, as the entry does.
    if (event->type() == QEvent::ShortcutOverride && watched != this && m_hoveredField != 0) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const ActionRow &row : actionTable())
            if (row.overPixels && row.keys.contains(pressed) && holds(row.enabled)) {
                event->accept();
                (this->*row.overPixels)();
                return true;
            }
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    // The window's own keys only, not those a child passes on unhandled: keys
    // typed into the text box, a size field or a list reach neither handler.
    const bool fromWindow = watched == this && (!QApplication::focusWidget() || QApplication::focusWidget() == this);
    const bool fromField = watched != this;
    if (fromWindow || fromField) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!press)
            Form1_KeyUp(key);
        else if (Form1_KeyDown(key, fromField))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Form1::Form1_KeyDown(const QKeyEvent *e, bool onField)
{
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    for (const ActionRow &row : actionTable()) {
        // For as long as the key is held; the menu keeps the tool it comes back to. The key goes on.
        if (row.held == e->key()) {
            m_toolHeld = true;
            useTool(Revadov::core::Tool(row.value));
            return false;
        }
        if (plain && row.ownKeys.contains(Qt::Key(e->key())) && pointerOver(row.over, onField) && holds(row.enabled)) {
            run(row, e->modifiers() & Qt::ShiftModifier ? 10 : 1);
            return true;
        }
    }
    return false;
}

void Form1::Form1_KeyUp(const QKeyEvent *e)
{
    // A held key repeats its press only; Qt's paired repeat releases are not releases.
    if (e->isAutoRepeat())
        return;
    for (const ActionRow &row : actionTable())
        if (row.held == e->key())
            endHeldTool();
}

bool Form1::pointerOver(Over over, bool onField) const
{
    switch (over) {
    case Over::Anywhere: return true;
    case Over::Field: return onField;
    case Over::Drawing: return pointerOverDrawing();
    }
    return false;
}

} // namespace Q3V
