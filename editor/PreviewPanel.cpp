#include "editor/PreviewPanel.h"

#include "paintfield/revadov.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace Q3V {

using namespace Revadov::core;

namespace {

// What stands behind a transparent pixel, so that it shows as none.
constexpr QRgb Backdrop = 0xFF808080;
// A screen that gives no refresh rate, or a very low one, is taken to show this many frames a second.
constexpr qreal MinimumRefreshRate = 30;

class Canvas : public QWidget
{
public:
    Canvas(const core::Preview &preview, QWidget *parent)
        : QWidget(parent)
        , m_preview(preview)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor::fromRgb(Backdrop));
        painter.drawImage(event->rect().topLeft(), m_preview.image(), event->rect());
    }

private:
    const core::Preview &m_preview;
};

} // namespace

PreviewPanel::PreviewPanel(const std::array<Revadov::revadov *, 6> &fields,
                           std::function<std::pair<core::DocumentKind, core::SizeValues>()> shape, QWidget *parent)
    : QScrollArea(parent)
    , m_fields(fields)
    , m_shape(std::move(shape))
{
    setWindowFlag(Qt::Tool);
    setObjectName(QStringLiteral("vorschau"));
    m_canvas = new Canvas(m_preview, this);
    m_canvas->setObjectName(QStringLiteral("vorschauBild"));
    setWidget(m_canvas);
    setBackgroundRole(QPalette::Dark);
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, &PreviewPanel::bringUpToDate);
}

void PreviewPanel::changed(int f, const QRect &cells)
{
    const auto k = std::size_t(f);
    // Floating pixels that moved show otherwise where they were and where they are.
    m_changed[k] |= cells | m_floatingShown[k] | floatingCells(f);
    follow();
}

QRect PreviewPanel::floatingCells(int f) const
{
    const std::optional<Floating> &floating = m_fields[std::size_t(f)]->selection().floating;
    return floating ? floating->block() | floating->hole.value_or(QRect()) : QRect();
}

void PreviewPanel::follow()
{
    // Hidden, it costs nothing; shown again, it catches up. The screen shows no
    // more pictures than its frames: the changes of a frame are drawn together.
    if (!isVisible() || m_pending.isActive())
        return;
    const qreal rate = screen() ? screen()->refreshRate() : 0;
    const qint64 frame = qRound64(1000 / (rate >= MinimumRefreshRate ? rate : MinimumRefreshRate));
    m_pending.start(m_sinceDrawn.isValid() ? int(std::clamp<qint64>(frame - m_sinceDrawn.elapsed(), 0, frame)) : 0);
}

void PreviewPanel::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    bringUpToDate();
}

void PreviewPanel::closeEvent(QCloseEvent *event)
{
    QScrollArea::closeEvent(event);
    emit closed();
}

void PreviewPanel::bringUpToDate()
{
    const auto [kind, sizes] = m_shape();
    std::vector<const PixelGrid *> shown;
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        const Revadov::revadov *field = m_fields[f];
        const Selection &selection = field->selection();
        if (!selection.floating) {
            shown.push_back(&field->grid());
            continue;
        }
        // Floating pixels show as they would be set down; the copy is a grid
        // of its own, so it is drawn anew each time.
        m_settled[f] = field->grid();
        for (const Cell &cell : setDownWrites(selection, field->grid()))
            m_settled[f][cell.column][cell.row] = cell.value;
        shown.push_back(&m_settled[f]);
    }
    const QSize before = m_preview.image().size();
    const QRect redrawn = m_preview.follow(kind, sizes, shown, m_changed);
    m_sinceDrawn.start();
    m_changed = {};
    for (int f = 0; f < int(m_fields.size()); ++f)
        m_floatingShown[std::size_t(f)] = floatingCells(f);
    if (m_preview.image().size() != before) {
        m_canvas->setFixedSize(m_preview.image().size());
        m_canvas->update();
    } else if (!redrawn.isEmpty()) {
        m_canvas->update(redrawn);
    }
}

} // namespace Q3V
