#include "editor/Form1.h"

#include "editor/core/SettingsStore.h"
#include "editor/core/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;
using namespace core::LanguageTextPositions;

namespace {

QString fileSlotName(int slot) { return QStringLiteral("File") + QString::number(slot); }

} // namespace

Form1::Form1(Interaction &dialogs, const QStringList &languageFolders, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_languageFolders(languageFolders)
{
    const Messages::Message welcome = Messages::welcome();
    if (!m_dialogs.askOkCancel(nullptr, welcome.caption, welcome.text))
        throw WelcomeDeclined{};

    void (Form1::*const slotHandlers[core::RecentSlots])() = {
        &Form1::DateiClick1, &Form1::DateiClick2, &Form1::DateiClick3, &Form1::DateiClick4, &Form1::DateiClick5};
    for (int k = 0; k < core::RecentSlots; ++k) {
        auto *slot = new QAction(this);
        slot->setObjectName(QStringLiteral("Dateien%1").arg(k + 1));
        connect(slot, &QAction::triggered, this, slotHandlers[k]);
        Dateien[std::size_t(k)] = slot;
    }

    Version = core::ProgramVersion;

    // Until a language file is applied, the handlers read the German texts.
    QFile builtIn(QStringLiteral(":/lang/Deutsch.Q3V_Lang"));
    builtIn.open(QIODevice::ReadOnly);
    const core::LanguageTexts german = core::readLanguageFile(builtIn.readAll()).texts;
    LangFarbtyp = german.farbtyp;
    LangStatusbar = german.statusbar;
    LangMenübar = german.menubar;
    LangSonstige = german.sonstige;

    InitializeComponent();

    const core::SizeValues s = sizeValues();
    const std::pair<revadov *, int> order[] = {{revadov6, 6}, {revadov1, 1}, {revadov2, 2},
                                               {revadov4, 4}, {revadov3, 3}, {revadov5, 5}};
    for (auto [field, number] : order) {
        const QSize size = core::fieldSize(number, core::DocumentKind::Vehicle, s);
        field->Init(quint32(size.width()), quint32(size.height()));
    }
}

Form1::~Form1() = default;

std::array<revadov *, 6> Form1::fields() const { return {revadov1, revadov2, revadov3, revadov4, revadov5, revadov6}; }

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
    Form1_FormClosing();
    event->accept();
}

void Form1::Form1_Load()
{
    setWindowTitle(windowTitle() + Version);
    readSettings();
}

void Form1::Form1_FormClosing() { writeSettings(); }

void Form1::readSettings()
{
    // A store that cannot be used is told of once, here; the editor then
    // starts with the defaults and leaves the file alone at close.
    const core::SettingsPlace place = core::settingsPlace();
    std::unique_ptr<QSettings> store;
    if (const core::FileReadError problem = core::settingsProblem(place); problem == core::FileReadError::None)
        store = core::settingsStore(place);
    else
        tell(Messages::settingsUnusable(place.name, core::describe(problem)));
    auto stored = [&store](const QString &key, const QString &fallback) {
        return store ? store->value(key, fallback).toString() : fallback;
    };

    toolStripComboBox1->setEditText(stored(QStringLiteral("Language"), core::GermanEntry));
    if (const std::optional<QString> file = core::languageFileFor(toolStripComboBox1->currentText()))
        SetTexts(*file);

    for (int k = 0; k < core::RecentSlots; ++k)
        m_recentFiles[std::size_t(k)] = stored(fileSlotName(k + 1), QString());
    showRecentFiles();
}

void Form1::writeSettings()
{
    const core::SettingsPlace place = core::settingsPlace();
    if (core::settingsProblem(place) != core::FileReadError::None)
        return;
    const std::unique_ptr<QSettings> store = core::settingsStore(place);
    store->setValue(QStringLiteral("Version"), Version);
    store->setValue(QStringLiteral("Language"), toolStripComboBox1->currentText());
    for (int k = 0; k < core::RecentSlots; ++k)
        store->setValue(fileSlotName(k + 1), m_recentFiles[std::size_t(k)]);
    store->sync();
}

void Form1::infoToolStripMenuItem_Click() { tell(Messages::about(Version)); }

// ---- Keys -----------------------------------------------------------------

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    // The window's own keys only, not those a child passes on unhandled: keys
    // typed into the text box, a size field or a list reach neither handler.
    const bool fromWindow = watched == this && (!QApplication::focusWidget() || QApplication::focusWidget() == this);
    const bool fromField = watched != this;
    if (fromWindow || fromField) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (press)
            Form1_KeyDown(key);
        else
            Form1_KeyUp(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::Form1_KeyDown(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Control)
        return;
    revadov::Werkzeug = Picker;
    showToolName(LangMenübar[MenubarText::Farbpipette]);
}

void Form1::Form1_KeyUp(QKeyEvent *e)
{
    // A held key repeats its press only; Qt's paired repeat releases are not releases.
    if (e->key() != Qt::Key_Control || e->isAutoRepeat())
        return;
    revadov::Werkzeug = Freehand;
    showToolName(LangMenübar[MenubarText::FreiZeichnen]);
}

} // namespace Q3V
