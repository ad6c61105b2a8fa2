#pragma once

#include <QtGui/QSyntaxHighlighter>
#include <QtGui/QTextCharFormat>

// Shows the mathematics of math text, everything between a '[' and its matching ']', in
// bold blue. "\[" is a literal bracket and opens nothing. A span may run over several
// blocks: each block's state is the bracket depth still open at its end.
class MMathTextSyntaxHighlighter : public QSyntaxHighlighter
{
public:
    explicit MMathTextSyntaxHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    // Chosen for the scheme in force when the highlighter is made; it does not follow later
    // changes.
    QTextCharFormat m_mathFormat;
};
