// Values as a grid of swatches (the colours a document uses, the last values
// used, the pixel types), each drawn as a field draws its value or as given,
// and named in its tooltip: a left click takes one for the left colour
// button, a right click for the right.
#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;

namespace Q3V {

class ColourStrip : public QWidget
{
    Q_OBJECT

public:
    // At most count swatches, columns in a row, named prefix1, prefix2, …
    ColourStrip(int count, int columns, const QString &prefix, QWidget *parent = nullptr);

    // The values shown, in their order, each with its tooltip.
    void setColours(const std::vector<qint32> &values, const QStringList &tips);
    // The same with pictures of their own.
    void setSwatches(const std::vector<qint32> &values, const std::vector<QImage> &pictures, const QStringList &tips);
    const std::vector<qint32> &values() const { return m_values; }
    // The swatch of the value at index, for tests and tools as for the pointer.
    QLabel *swatch(int index) const { return m_swatches[std::size_t(index)]; }

signals:
    // side 0 the left button, 1 the right.
    void taken(int side, qint32 value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<qint32> m_values;
    std::vector<QLabel *> m_swatches;
};

} // namespace Q3V
