/*
 * Sizes a text view to its contents: each textChanged signal runs passeGroesseAn(), and the scroll
 * bars stay off.
 */
#include "custom_textbrowser.h"

#include <QScrollBar>
#include <QTextDocument>

Custom_TextBrowser::Custom_TextBrowser(QWidget* parent) : QTextBrowser(parent) {
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    connect(this, &QTextEdit::textChanged, this, &Custom_TextBrowser::passeGroesseAn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

Custom_TextBrowser::~Custom_TextBrowser() = default;

void Custom_TextBrowser::passeGroesseAn() {
    // The width has to be set before size() is read, because line wrapping at that width decides
    // the height.
    document()->setTextWidth(qreal(viewport()->width()));
    const QSizeF groesse = document()->size();
    setFixedWidth(qRound(groesse.width()));
    setFixedHeight(qRound(groesse.height()) + 10);
}
