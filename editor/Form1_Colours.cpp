// The document's colours, offered beside the tabs to take for either colour
// button, and the two buttons' values kept across starts.
#include "editor/Form1.h"

#include "editor/ColourStrip.h"
#include "editor/Controls.h"
#include "editor/core/DocumentColours.h"
#include "paintfield/core/BlockCodec.h"

#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace Q3V {

using namespace Revadov::core;
using namespace Controls;

namespace {

// A longer line of the hint below the swatches wraps.
constexpr int MaxHintWidth = 320;

// The settings that keep what the left and the right button paint with.
// A value as its eight hexadecimal digits: "80000001" is transparent.
QString settingOf(qint32 value) { return QStringLiteral("%1").arg(quint32(value), 8, 16, QLatin1Char('0')).toUpper(); }

// One to eight hexadecimal digits and nothing else, of a value a document
// file can hold: any other the editor could never have given a button.
std::optional<qint32> valueOfSetting(const QString &stored)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9A-Fa-f]{1,8}\\z"));
    if (!digits.match(stored).hasMatch())
        return std::nullopt;
    const qint32 value = qint32(stored.toUInt(nullptr, 16));
    if (!storable(value))
        return std::nullopt;
    return value;
}

} // namespace

void Form1::buildDocumentColours()
{
    auto *menu = namedMenu(QStringLiteral("farbenToolStripDropDownButtonMenu"), QString(), this);
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);
    farbenStrip = new ColourStrip(core::MaxDocumentColours, 8, QStringLiteral("farbenSwatch"), panel);
    farbenStrip->setObjectName(QStringLiteral("farbenStrip"));
    farbenHinweis = new QLabel(panel);
    farbenHinweis->setObjectName(QStringLiteral("farbenHinweis"));
    farbenHinweis->setTextFormat(Qt::PlainText);
    farbenHinweis->setContentsMargins(4, 0, 4, 2);
    farbenHinweis->setWordWrap(true);
    column->addWidget(farbenStrip, 0, Qt::AlignLeft);
    column->addWidget(farbenHinweis);
    auto *holder = new QWidgetAction(menu);
    holder->setObjectName(QStringLiteral("farbenStripAction"));
    holder->setDefaultWidget(panel);
    menu->addAction(holder);
    // In the tab row's free room: the status strip has none left at the start size.
    farbenToolStripDropDownButton =
        stripButton(QStringLiteral("farbenToolStripDropDownButton"), text(core::Text::DocumentColours),
                    QToolButton::InstantPopup, menu, tabRowCorner);
    // Its arrow beside its text rather than over it, as on the status strip's buttons.
    farbenToolStripDropDownButton->setStyleSheet(
        QStringLiteral("QToolButton { padding: 0px 12px 0px 2px; }"
                       "QToolButton::menu-indicator { subcontrol-position: right center; }"));
    tabRowCorner->layout()->addWidget(farbenToolStripDropDownButton);

    // Counted as it opens: the document can change in many ways, and is looked at seldom.
    connect(menu, &QMenu::aboutToShow, this, &Form1::showDocumentColours);
    connect(farbenStrip, &ColourStrip::taken, this, [this, menu](int side, qint32 value) {
        m_drawing.take(side, value);
        showSideValue(side);
        menu->close();
    });
    connect(&m_drawing, &DrawingState::valueChanged, this,
            [this](int side) { settingChanged(side == 0 ? core::Setting::LeftValue : core::Setting::RightValue); });
}

QStringList Form1::documentColourTips(const std::vector<qint32> &values) const
{
    QStringList tips;
    for (const qint32 value : values)
        // All at once: a type's name from a language file may hold a "%2" itself.
        tips.append(text(core::Text::DocumentColourTip)
                        .arg(typeName(value), QString::number(redOf(value)), QString::number(greenOf(value)),
                             QString::number(blueOf(value))));
    return tips;
}

void Form1::showDocumentColours()
{
    const std::vector<qint32> values = core::documentColours(m_document.document());
    farbenStrip->setColours(values, documentColourTips(values));
    // Each row that holds none takes no room.
    farbenStrip->setVisible(!values.empty());
    const QString hint = text(values.empty() ? core::Text::DocumentColoursNone : core::Text::DocumentColoursHint);
    farbenHinweis->setText(hint);
    // Its lines as they are, unless one is wider than a menu should be: that one wraps. A
    // menu sizes its entries by their size hints, which know nothing of the lines a text wraps into.
    int widest = 0;
    for (const QString &line : hint.split(u'\n'))
        widest = std::max(widest, farbenHinweis->fontMetrics().horizontalAdvance(line));
    const QMargins margins = farbenHinweis->contentsMargins();
    farbenHinweis->setFixedWidth(
        std::clamp(widest + margins.left() + margins.right() + 1, farbenStrip->sizeHint().width(), MaxHintWidth));
    farbenHinweis->setFixedHeight(farbenHinweis->heightForWidth(farbenHinweis->width()));
}

void Form1::setDocumentColourTexts() { farbenToolStripDropDownButton->setText(text(core::Text::DocumentColours)); }

QString Form1::typeName(qint32 value) const
{
    const int position = positionOfValue(value);
    return position >= 0 ? LangFarbtyp[std::size_t(position)]
                         : QStringLiteral("0x%1").arg(quint8(typeOf(value)), 2, 16, QLatin1Char('0'));
}

void Form1::readSideValues()
{
    // A side without a usable value keeps the one it starts with.
    for (int side = 0; side < 2; ++side) {
        if (const std::optional<qint32> value = valueOfSetting(
                m_settings.value(side == 0 ? core::Setting::LeftValue : core::Setting::RightValue).toString())) {
            m_drawing.take(side, *value);
            showSideValue(side);
        }
    }
}

QString Form1::sideSetting(int side) const { return settingOf(m_drawing.value(side)); }

} // namespace Q3V
