#include "editor/TextBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Q3V {

TextBox::TextBox(int maxLength, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_maxLength(maxLength)
{
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepToMaxLength(position, added); });
}

void TextBox::setText(const QString &text)
{
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
    // What the program sets is no change of the user's.
    document()->setModified(false);
}

QString TextBox::exactText() const
{
    QStringList paragraphs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return paragraphs.join(u'\n');
}

void TextBox::keepToMaxLength(int position, int added)
{
    // The document counts a closing paragraph separator of its own.
    const int length = document()->characterCount() - 1;
    if (m_settingText || added <= 0 || length <= m_maxLength)
        return;
    // Only what was just inserted is cut, from its end, so a paste into the
    // middle keeps the text after it.
    const int excess = qMin(length - m_maxLength, added);
    QTextCursor cursor(document());
    cursor.setPosition(position + added - excess);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace Q3V
