// The types view's legend: each pixel type the document uses in its type-map
// colour, with its name and how many pixels have it.
#pragma once

#include "editor/core/Palette.h"

#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

namespace Q3V {

class TypeLegend : public QWidget
{
    Q_OBJECT

public:
    explicit TypeLegend(QWidget *parent = nullptr);

    // line: a type and its count as a line of the legend.
    void setCounts(const std::vector<core::TypeCount> &counts, const std::function<QString(qint32, qint64)> &line);
    // What each line says, in its order, for tests and tools as for the eye.
    QStringList lines() const;

private:
    QGridLayout *m_grid = nullptr;
    QStringList m_lines;
    std::vector<qint32> m_types; // the types the lines name, in their order
    std::vector<QLabel *> m_lineLabels;
};

} // namespace Q3V
