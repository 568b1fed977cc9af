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
    // The text as typed, its paragraphs joined by "\n". Unlike toPlainText(),
    // a no-break space and a line separator (U+2028) stay what they are.
    QString exactText() const;

private:
    void keepToMaxLength(int position, int added);

    int m_maxLength;
    bool m_settingText = false;
};

} // namespace Q3V
