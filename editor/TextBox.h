// The document text box: multi-line, taking at most a given number of
// characters however they arrive, typed or pasted.
#pragma once

#include <QPlainTextEdit>

namespace Q3V {

class TextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextBox(int maxLength, QWidget *parent = nullptr);

    // Text set by the program is not cut, and does not count as modified.
    void setText(const QString &text);

private:
    void keepToMaxLength(int position, int added);

    int m_maxLength;
    bool m_settingText = false;
};

} // namespace Q3V
