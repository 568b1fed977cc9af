// The palette: every pixel type as a button showing its look by day and at
// night, the last values used and the document's colours as swatches, each
// taken for a side in one click (left or right), and a "#RRGGBB" field for
// each side that takes a colour on Enter and says so beside it when it
// refuses what was typed. Its state lives in the drawing state and in
// core::RecentValues; the panel only shows and forwards.
#pragma once

#include "editor/core/Palette.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace Q3V {

class ColourStrip;
class DrawingState;

struct PaletteTexts
{
    QStringList typeNames; // the pixel-type list's, by position
    QString types, recent, document, left, right, refused;
};

class PalettePanel : public QWidget
{
    Q_OBJECT

public:
    PalettePanel(DrawingState &drawing, QWidget *parent = nullptr);

    void setTexts(const PaletteTexts &texts);
    // The document's colours, most used first, each with its tooltip.
    void setDocumentColours(const std::vector<qint32> &values, const QStringList &tips);
    // What the buttons show follows the sides' values, and the sides' values are the newest used.
    void sideValueChanged(int side);

    ColourStrip *typeStrip() const { return m_types; }
    ColourStrip *recentStrip() const { return m_recent; }
    ColourStrip *documentStrip() const { return m_document; }
    QLineEdit *hexField(int side) const { return m_hex[std::size_t(side)]; }
    QLabel *hexRefusal(int side) const { return m_refusal[std::size_t(side)]; }

signals:
    // A click or a field gave the side a value; the window shows it.
    void taken(int side);

private:
    void take(int side, qint32 value);
    void typeTaken(int side, qint32 value);
    void hexEntered(int side);
    void showTypes();
    void showRecent();

    DrawingState &m_drawing;
    core::RecentValues m_used;
    PaletteTexts m_texts;
    ColourStrip *m_types = nullptr;
    ColourStrip *m_recent = nullptr;
    ColourStrip *m_document = nullptr;
    std::array<QLabel *, 2> m_sideNames{};
    std::array<QLineEdit *, 2> m_hex{};
    std::array<QLabel *, 2> m_refusal{};
    std::array<QLabel *, 3> m_rowNames{};
};

} // namespace Q3V
