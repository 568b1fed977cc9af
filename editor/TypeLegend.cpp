/*
 * Shows a colour chip and a line of text for each type count, filling a grid column by column. The
 * types last shown choose the path: the same ones in the same order get only their changed texts
 * replaced, anything else empties the grid and builds it anew. The lists of types, texts and
 * labels match index by index, so they are cleared and filled together.
 */
#include "editor/TypeLegend.h"

#include "paintfield/core/TypeColours.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace Q3V {

namespace {

// Rows a column: the tab's page holds four.
constexpr int RowsPerColumn = 4;
constexpr int ChipSide = 12;

} // namespace

TypeLegend::TypeLegend(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(6, 4, 6, 0);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(2);
}

void TypeLegend::setCounts(const std::vector<core::TypeCount> &counts,
                           const std::function<QString(qint32, qint64)> &line)
{
    // The same types as shown: only their counts change, as during a stroke.
    if (std::equal(counts.begin(), counts.end(), m_types.begin(), m_types.end(),
                   [](const core::TypeCount &count, qint32 type) { return count.type == type; })) {
        for (std::size_t k = 0; k < counts.size(); ++k) {
            const QString shown = line(counts[k].type, counts[k].count);
            if (shown != m_lines[qsizetype(k)]) {
                m_lineLabels[k]->setText(shown);
                m_lines[qsizetype(k)] = shown;
            }
        }
        return;
    }
    m_types.clear();
    m_lineLabels.clear();
    // takeAt() hands over the layout item but leaves its widget a child of this one, so both are
    // deleted.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_lines.clear();
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int row = int(k) % RowsPerColumn;
        // A chip and its text take two grid columns: k = 5 goes to row 1, columns 2 and 3.
        const int column = 2 * (int(k) / RowsPerColumn);
        QPixmap chip(ChipSide, ChipSide);
        chip.fill(QColor::fromRgb(Revadov::core::typeColour(counts[k].type)));
        auto *swatch = new QLabel(this);
        swatch->setPixmap(chip);
        auto *text = new QLabel(line(counts[k].type, counts[k].count), this);
        text->setObjectName(QStringLiteral("typeLegendLine%1").arg(k + 1));
        text->setTextFormat(Qt::PlainText);
        m_grid->addWidget(swatch, row, column);
        m_grid->addWidget(text, row, column + 1);
        m_lines.append(text->text());
        m_types.push_back(counts[k].type);
        m_lineLabels.push_back(text);
    }
    m_grid->setRowStretch(RowsPerColumn, 1);
    // The column after the last text takes the spare width: 5 types fill columns 0 to 3, so column
    // 4 stretches.
    m_grid->setColumnStretch(2 * ((int(counts.size()) + RowsPerColumn - 1) / RowsPerColumn), 1);
}

QStringList TypeLegend::lines() const { return m_lines; }

} // namespace Q3V
