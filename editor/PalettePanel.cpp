/*
 * Links three swatch strips and two hex fields to the drawing state that holds each side's value.
 * A click or Enter changes that state and emits taken; the handlers do not redraw anything
 * themselves. Fields, type buttons and recent values catch up when sideValueChanged is called for
 * the side, which also records its value as used. Side 0 is the left and side 1 the right
 * throughout.
 */
#include "editor/PalettePanel.h"

#include "editor/ColourStrip.h"
#include "editor/DrawingState.h"
#include "editor/core/DocumentColours.h"
#include "paintfield/revadov.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace Q3V {

using namespace Revadov::core;

namespace {

// Each half of a type's button: the look by day on the left, at night on the right.
constexpr int HalfSide = 12;

QImage dayAndNight(qint32 value)
{
    // A new QImage is uninitialised, so both halves must be painted: with HalfSide 12 it is 24 by
    // 12 pixels, and night starts at x = 12.
    QImage both(2 * HalfSide, HalfSide, QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, Revadov::revadov::swatch(value, HalfSide, Day));
    painter.drawImage(HalfSide, 0, Revadov::revadov::swatch(value, HalfSide, Night));
    return both;
}

} // namespace

// The closing sideValueChanged calls write to the fields, refusal labels and strips, so all of
// these must have been made before them.
PalettePanel::PalettePanel(DrawingState &drawing, QWidget *parent)
    : QWidget(parent)
    , m_drawing(drawing)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    for (std::size_t k = 0; k < m_rowNames.size(); ++k) {
        m_rowNames[k] = new QLabel(this);
        // Plain text keeps QLabel from reading a name given to setTexts as markup.
        m_rowNames[k]->setTextFormat(Qt::PlainText);
    }
    m_types = new ColourStrip(PixelTypePositions, PixelTypePositions, QStringLiteral("paletteType"), this);
    m_types->setObjectName(QStringLiteral("paletteTypes"));
    m_recent =
        new ColourStrip(core::RecentValues::Most, core::RecentValues::Most, QStringLiteral("paletteRecent"), this);
    m_recent->setObjectName(QStringLiteral("paletteRecentValues"));
    m_document = new ColourStrip(core::MaxDocumentColours, 16, QStringLiteral("paletteColour"), this);
    m_document->setObjectName(QStringLiteral("paletteDocumentColours"));
    for (ColourStrip *strip : {m_types, m_recent, m_document})
        strip->layout()->setContentsMargins(0, 1, 0, 1);

    // The recent values and the two sides' fields share a row.
    auto *sides = new QWidget(this);
    auto *row = new QHBoxLayout(sides);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    row->addWidget(m_recent);
    row->addStretch(1);
    const std::array<const char *, 2> names{"paletteHexLeft", "paletteHexRight"};
    for (int side = 0; side < 2; ++side) {
        const auto k = std::size_t(side);
        m_sideNames[k] = new QLabel(sides);
        m_sideNames[k]->setTextFormat(Qt::PlainText);
        m_hex[k] = new QLineEdit(sides);
        m_hex[k]->setObjectName(QString::fromLatin1(names[k]));
        m_hex[k]->setMaxLength(16);
        // Measured with M, a wide letter, in place of the six digits, so a colour fits in a
        // proportional font too.
        m_hex[k]->setFixedWidth(m_hex[k]->fontMetrics().horizontalAdvance(QStringLiteral("#MMMMMM")) + 8);
        m_refusal[k] = new QLabel(sides);
        m_refusal[k]->setObjectName(QString::fromLatin1(names[k]) + QStringLiteral("Refusal"));
        m_refusal[k]->setTextFormat(Qt::PlainText);
        m_refusal[k]->setStyleSheet(QStringLiteral("QLabel { color: #B00000; }"));
        row->addWidget(m_sideNames[k]);
        row->addWidget(m_hex[k]);
        row->addWidget(m_refusal[k]);
        // side is captured by value, because the loop variable is gone by the time Enter is
        // pressed.
        connect(m_hex[k], &QLineEdit::returnPressed, this, [this, side] { hexEntered(side); });
        // What was refused is told until the field changes.
        connect(m_hex[k], &QLineEdit::textEdited, m_refusal[k], &QLabel::clear);
    }

    grid->addWidget(m_rowNames[0], 0, 0);
    grid->addWidget(m_types, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_rowNames[1], 1, 0);
    grid->addWidget(sides, 1, 1);
    grid->addWidget(m_rowNames[2], 2, 0, Qt::AlignTop);
    grid->addWidget(m_document, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    // Row 3 holds nothing and takes the spare height, which keeps the three rows together at the
    // top.
    grid->setRowStretch(3, 1);

    connect(m_types, &ColourStrip::taken, this, &PalettePanel::typeTaken);
    connect(m_recent, &ColourStrip::taken, this, &PalettePanel::take);
    connect(m_document, &ColourStrip::taken, this, &PalettePanel::take);
    for (int side = 0; side < 2; ++side)
        sideValueChanged(side);
}

// The texts are stored first because showTypes and showRecent read them from m_texts. An empty
// refusal label means nothing was refused, so only one already showing gets the new wording.
void PalettePanel::setTexts(const PaletteTexts &texts)
{
    m_texts = texts;
    m_rowNames[0]->setText(texts.types);
    m_rowNames[1]->setText(texts.recent);
    m_rowNames[2]->setText(texts.document);
    m_sideNames[0]->setText(texts.left);
    m_sideNames[1]->setText(texts.right);
    for (QLabel *refusal : m_refusal)
        if (!refusal->text().isEmpty())
            refusal->setText(texts.refused);
    showTypes();
    showRecent();
}

void PalettePanel::setDocumentColours(const std::vector<qint32> &values, const QStringList &tips)
{
    // No copy is kept and setTexts leaves this strip alone, so tips in new wording need another
    // call here.
    m_document->setColours(values, tips);
}

void PalettePanel::sideValueChanged(int side)
{
    // Recorded before showRecent, which lists m_used.
    m_used.use(m_drawing.value(side));
    m_hex[std::size_t(side)]->setText(core::hexColour(m_drawing.colour(side).rgb()));
    // setText does not emit textEdited, so an old refusal has to be cleared here.
    m_refusal[std::size_t(side)]->clear();
    showRecent();
    // The type buttons show the left side's colour in each type.
    if (side == 0)
        showTypes();
}

void PalettePanel::take(int side, qint32 value)
{
    m_drawing.take(side, value);
    emit taken(side);
}

// A type button's value carries the left side's colour, so only its position is passed on;
// otherwise a right click would bring that colour to the right side.
void PalettePanel::typeTaken(int side, qint32 value)
{
    // The side keeps its colour where the type keeps one.
    m_drawing.chooseType(side, positionOfValue(value));
    emit taken(side);
}

void PalettePanel::hexEntered(int side)
{
    const std::optional<QColor> colour = core::parseHexColour(m_hex[std::size_t(side)]->text());
    if (!colour) {
        m_refusal[std::size_t(side)]->setText(m_texts.refused);
        // A refused entry leaves the drawing state and the typed text as they were, and taken is
        // not emitted.
        return;
    }
    m_drawing.recolour(side, *colour);
    emit taken(side);
}

void PalettePanel::showTypes()
{
    const QColor colour = m_drawing.colour(0);
    std::vector<qint32> values;
    std::vector<QImage> pictures;
    for (int position = 0; position < PixelTypePositions; ++position) {
        values.push_back(pixelForPosition(position, colour.red(), colour.green(), colour.blue()));
        pictures.push_back(dayAndNight(values.back()));
    }
    // Values, pictures and names must run in the same order, since the position is the index into
    // each.
    m_types->setSwatches(values, pictures, m_texts.typeNames);
}

void PalettePanel::showRecent()
{
    QStringList tips;
    for (const qint32 value : m_used.values()) {
        const int position = positionOfValue(value);
        // QStringList::value gives an empty string for an index out of range, so this also works
        // from the constructor, before setTexts has supplied any names.
        const QString type = position >= 0 ? m_texts.typeNames.value(position) : QString();
        tips.append(isSpecial(value) ? type : type + u' ' + core::hexColour(value));
    }
    m_recent->setColours(m_used.values(), tips);
}

} // namespace Q3V
