/*
 * Measures texts with the fonts and style in use and enlarges widgets that are too small for them.
 * The functions for combo boxes, check boxes, labels and line edits work at once when called.
 * Those for a scroll page, a table and a note field only register a step through beiEreignis,
 * which runs at the first Show event. Until then the step holds plain pointers, so the widgets
 * passed in must live as long as the one being watched.
 */
#include "textpassung.h"

#include "globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include <functional>

namespace {

// Room between a box's caption and the box.
constexpr int kBoxAbstand = 8;

// Colour declarations are "background-color: #RRGGBB; "; the list needs the colour alone.
QString farbe(const QString& deklaration, const char* ersatz) {
    // "background-color: #CCCCCC; " has its colon at 16 and its semicolon at 25, so the eight
    // characters from 17 on are taken and trimmed to "#CCCCCC". A missing semicolon gives -1 and
    // falls under the same test as one before the colon.
    const int doppelpunkt = deklaration.indexOf(QLatin1Char(':'));
    const int ende = deklaration.indexOf(QLatin1Char(';'));
    if (doppelpunkt < 0 || ende <= doppelpunkt) return QString::fromLatin1(ersatz);
    return deklaration.mid(doppelpunkt + 1, ende - doppelpunkt - 1).trimmed();
}

// Event filter that holds one step for one widget. The widget is also its parent, so the filter
// goes when the widget does. Filters see an event before the widget itself handles it.
class BeiEreignis : public QObject {
public:
    BeiEreignis(QWidget* widget, QEvent::Type art, std::function<void()> schritt, bool nurEinmal)
        : QObject(widget), fArt(art), fSchritt(std::move(schritt)), fNurEinmal(nurEinmal) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == fArt && fSchritt) {
            // The copy keeps the function and its captures alive while it runs. Clearing the
            // member before the call means that another event of this type, set off by the step
            // itself, cannot start it again.
            const auto schritt = fSchritt;
            if (fNurEinmal) fSchritt = nullptr;
            schritt();
        }
        // False passes the event on, so the widget still handles it as usual.
        return false;
    }

private:
    QEvent::Type fArt;
    std::function<void()> fSchritt;
    bool fNurEinmal;
};

void wachseAufSeite(QDialog* dialog, QScrollArea* bereich) {
    // The page's spacers may shrink; its captions and fields may not.
    const QSize sicht = bereich->maximumViewportSize();
    // The viewport size above is the one without scroll bars, so a bar now showing does not count
    // as lost room. A page 640 wide in a viewport of 600 makes the dialog 40 wider; a page that
    // fits gives 0, so the dialog never shrinks.
    const int breiter = qMax(0, bereich->widget()->sizeHint().width() - sicht.width());
    const int hoeher = qMax(0, bereich->widget()->minimumSizeHint().height() - sicht.height());
    if (breiter > 0 || hoeher > 0) dialog->setFixedSize(dialog->size() + QSize(breiter, hoeher));
}

// Grows the field line by line until its text needs no scrolling, and the dialog with it.
void wachseAufText(QDialog* dialog, QPlainTextEdit* notiz) {
    bool gewachsen = false;
    // A maximum above 0 means that some text still lies outside the field. The limit of 20 added
    // lines ends the loop even if the maximum never reaches 0.
    for (int i = 0; i < 20 && notiz->verticalScrollBar()->maximum() > 0; ++i) {
        notiz->setFixedHeight(notiz->height() + notiz->fontMetrics().lineSpacing());
        gewachsen = true;
    }
    if (!gewachsen) return;
    // A fixed size is an equal minimum and maximum. Both must be opened before adjustSize can
    // follow the taller field; afterwards the new size is fixed again.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->adjustSize();
    dialog->setFixedSize(dialog->size());
}

void passeSpalten(QTableWidget* t) {
    QHeaderView* kopf = t->horizontalHeader();
    // Margins on both sides of a head's text, plus two pixels to spare. The cells below use the
    // style's focus margin plus one per side instead: a margin of 2 gives 2 * 3 + 2 = 8.
    const int kopfRand = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 2;
    const int zellRand =
        2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 2;
    QList<int> gestreckt;
    int fest = 0;
    QVector<int> noetig(t->columnCount());
    for (int s = 0; s < t->columnCount(); ++s) {
        int n = 0;
        if (const QTableWidgetItem* k = t->horizontalHeaderItem(s))
            n = kopf->fontMetrics().horizontalAdvance(k->text()) + kopfRand;
        for (int z = 0; z < t->rowCount(); ++z)
            if (const QTableWidgetItem* i = t->item(z, s)) {
                // An item without a font of its own would return the default font, not the
                // table's, and be measured wrongly.
                const QFont f = i->data(Qt::FontRole).isValid() ? i->font() : t->font();
                n = qMax(n, QFontMetrics(f).horizontalAdvance(i->text()) + zellRand);
            }
        noetig[s] = n;
        if (kopf->sectionResizeMode(s) == QHeaderView::Stretch) {
            gestreckt << s;
            continue;
        }
        // Columns are only widened; one that is already wider keeps its width and counts with it
        // in fest.
        if (t->columnWidth(s) < n) t->setColumnWidth(s, n);
        fest += t->columnWidth(s);
    }
    int breitGestreckt = 0;
    for (int s : gestreckt) breitGestreckt += noetig[s];
    // With a viewport of 500 and 300 taken by the other columns, 200 are left. Stretched columns
    // needing 120 and 90 exceed that, so they get exactly these widths.
    if (breitGestreckt <= t->viewport()->width() - fest) return;
    for (int s : gestreckt) {
        // The mode has to change first, because the header itself sets the width of a stretched
        // section.
        kopf->setSectionResizeMode(s, QHeaderView::Interactive);
        t->setColumnWidth(s, noetig[s]);
    }
}

} // namespace

void passeAuswahlAn(QComboBox* box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    // The width of 200 is only a trial value: the style tells how much of it is left for text, and
    // the difference is the frame and arrow. With 170 left and a widest entry of 150, the box
    // needs 150 + 30 + 2 = 182.
    opt.rect = QRect(0, 0, 200, qMax(box->height(), box->fontMetrics().height() + 6));
    const QRect feld =
        box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    int breitest = 0;
    for (int i = 0; i < box->count(); ++i)
        breitest = qMax(breitest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    const int noetig = breitest + (opt.rect.width() - feld.width()) + 2;
    if (box->minimumWidth() < noetig) box->setMinimumWidth(noetig);
}

QString auswahlListenStil() {
    return QStringLiteral(" QComboBox QAbstractItemView { ") + gStyleColorBack0 + gStyleColorFore1 +
           QStringLiteral("selection-background-color: ") + farbe(gStyleColorBack3, "#CCCCCC") +
           QStringLiteral("; selection-color: black; }");
}

void richteBoxenAus(const QList<QCheckBox*>& boxen, int mindestSpalte) {
    int spalte = mindestSpalte;
    for (const QCheckBox* b : boxen)
        spalte = qMax(spalte, b->fontMetrics().horizontalAdvance(b->text()) + kBoxAbstand);
    for (QCheckBox* b : boxen) {
        const int breite = b->fontMetrics().horizontalAdvance(b->text());
        // Caption and spacing together always make up spalte. Captions of 50 and 80 with a
        // mindestSpalte of 70 give a column of 88 and spacings of 38 and 8. The call replaces any
        // style sheet set on the box itself.
        b->setStyleSheet(QStringLiteral("QCheckBox{spacing:") + QString::number(spalte - breite) +
                         QStringLiteral("px}"));
    }
}

void richteSpalteAus(const QList<QLabel*>& beschriftungen, const QList<QCheckBox*>& boxen,
                     int mindestBreite, int boxVersatz) {
    // With mindestBreite 100, a box caption of 120 and boxVersatz 10, the column becomes 120 + 8 -
    // 10 = 118. The boxes then stand at 128, which is just the caption and its gap.
    int spalte = mindestBreite;
    for (const QLabel* l : beschriftungen) spalte = qMax(spalte, l->sizeHint().width());
    for (const QCheckBox* b : boxen)
        spalte = qMax(spalte, b->fontMetrics().horizontalAdvance(b->text()) + kBoxAbstand -
                                  boxVersatz);
    for (QLabel* l : beschriftungen) l->setMinimumWidth(spalte);
    richteBoxenAus(boxen, spalte + boxVersatz);
}

int feldBreiteFuer(const QLineEdit* feld, const QString& text) {
    QStyleOptionFrame opt;
    opt.initFrom(feld);
    opt.lineWidth =
        feld->hasFrame() ? feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, feld) : 0;
    const QMargins m = feld->textMargins();
    // Two pixels on each side of the text are the field's own, one more for the cursor.
    const int breite =
        feld->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + m.left() + m.right();
    // The style adds its frame and padding to the bare text size.
    return feld->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(breite, feld->fontMetrics().height()),
                           feld)
        .width();
}

void zeigeGanz(QLineEdit* feld) {
    feld->setCursorPosition(0);
    const int noetig = feldBreiteFuer(feld, feld->text());
    // A field whose maximum width is too small keeps its minimum; it then shows only the start of
    // the text, as the cursor stands at 0.
    if (feld->minimumWidth() < noetig && noetig <= feld->maximumWidth())
        feld->setMinimumWidth(noetig);
}

void wachseMitSeite(QDialog* dialog, QScrollArea* bereich) {
    beiEreignis(
        dialog, QEvent::Show, [dialog, bereich]() { wachseAufSeite(dialog, bereich); }, true);
}

void passeSpaltenAn(QTableWidget* tabelle) {
    beiEreignis(
        tabelle, QEvent::Show, [tabelle]() { passeSpalten(tabelle); }, true);
}

void wachseMitNotiz(QDialog* dialog, QPlainTextEdit* notiz) {
    beiEreignis(
        dialog, QEvent::Show, [dialog, notiz]() { wachseAufText(dialog, notiz); }, true);
}

// The new object belongs to the widget, so nobody has to delete it. Each call adds a further
// filter, and Qt runs the one installed last first.
void beiEreignis(QWidget* widget, QEvent::Type art, std::function<void()> schritt, bool nurEinmal) {
    new BeiEreignis(widget, art, std::move(schritt), nurEinmal);
}
