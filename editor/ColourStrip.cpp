#include "editor/ColourStrip.h"

#include "paintfield/revadov.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace Q3V {

namespace {

// A square as a field shows a pixel at zoom 20, framed so that a white one stands out.
constexpr int SwatchSide = 16;

} // namespace

ColourStrip::ColourStrip(int count, int columns, const QString &prefix, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    for (int k = 0; k < count; ++k) {
        auto *swatch = new QLabel(this);
        swatch->setObjectName(prefix + QString::number(k + 1));
        swatch->setFixedSize(SwatchSide + 2, SwatchSide + 2);
        swatch->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #808080; }"
                                             "QLabel:hover { border: 1px solid palette(highlight); }"));
        swatch->installEventFilter(this);
        swatch->hide();
        grid->addWidget(swatch, k / columns, k % columns);
        m_swatches.push_back(swatch);
    }
    // As wide with a few swatches as with all of them, so that what stands below fits it.
    for (int column = 0; column < columns; ++column)
        grid->setColumnMinimumWidth(column, SwatchSide + 2);
}

void ColourStrip::setColours(const std::vector<qint32> &values, const QStringList &tips)
{
    std::vector<QImage> pictures;
    for (const qint32 value : values)
        pictures.push_back(Revadov::revadov::swatch(value, SwatchSide));
    setSwatches(values, pictures, tips);
}

void ColourStrip::setSwatches(const std::vector<qint32> &values, const std::vector<QImage> &pictures,
                              const QStringList &tips)
{
    m_values.assign(values.begin(), values.begin() + std::min(values.size(), m_swatches.size()));
    for (std::size_t k = 0; k < m_swatches.size(); ++k) {
        QLabel *swatch = m_swatches[k];
        swatch->setVisible(k < m_values.size());
        if (k >= m_values.size())
            continue;
        swatch->setFixedSize(pictures[k].size() + QSize(2, 2));
        swatch->setPixmap(QPixmap::fromImage(pictures[k]));
        swatch->setToolTip(tips.value(qsizetype(k)));
    }
}

bool ColourStrip::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(m_swatches.begin(), m_swatches.end(), watched);
    if (event->type() != QEvent::MouseButtonRelease || found == m_swatches.end())
        return QWidget::eventFilter(watched, event);
    // Only a left or right click released over the swatch takes it; no other
    // click reaches the menu, which would close.
    const auto *release = static_cast<QMouseEvent *>(event);
    const int side = release->button() == Qt::LeftButton ? 0 : release->button() == Qt::RightButton ? 1 : -1;
    if (side >= 0 && (*found)->rect().contains(release->position().toPoint()))
        emit taken(side, m_values[std::size_t(found - m_swatches.begin())]);
    return true;
}

} // namespace Q3V
