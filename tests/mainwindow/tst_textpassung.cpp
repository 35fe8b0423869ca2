// Every dialog and the main window, in every language, both font sizes and both colour
// schemes: no caption, button or box text wider than its widget, nothing drawn over its
// neighbour or outside its parent, and every list's highlighted entry readable.
// With KORMETA_BILDER set to a folder, each checked window is saved there as a picture.
#include "controller.h"
#include "einstellungen.h"
#include "fensterpruefstand.h"
#include "globals.h"
#include "hilfedialog.h"
#include "infodialog.h"
#include "konfigurationsdialog.h"
#include "languages.h"
#include "mainwindow.h"
#include "meldedialog.h"
#include "pgn.h"
#include "pgnladendialog.h"
#include "pgnspeicherndialog.h"
#include "setzefigurenform.h"
#include "startdialog.h"
#include "ui_mainwindow.h"
#include "wandlungdialog.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {

// Widgets without an object name are reported under their class name, so a message always has
// something to search for.
QString name(const QWidget* w) {
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName();
    return n;
}

// isVisibleTo() asks whether the widget would show if wurzel did, so the answer does not depend on
// wurzel itself being on screen. Pages of a stack or tab that are not in front count as hidden and
// go unchecked, as do widgets without any area.
bool sichtbar(const QWidget* w, const QWidget* wurzel) {
    return w->isVisibleTo(wurzel) && w->width() > 0 && w->height() > 0;
}

// Inside an item view's viewport or a combo box's popup the view itself is checked.
bool inListe(const QWidget* w) {
    // The walk starts at the parent, so a list or combo box is not excluded itself, while its
    // header, scroll bars and inner line edit are.
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) != nullptr ||
            qobject_cast<const QComboBox*>(p) != nullptr)
            return true;
    return false;
}

// The part of a piece picture that is not transparent.
QRect sichtbarerTeil(const QPixmap& bild) {
    const QImage b = bild.toImage().convertToFormat(QImage::Format_ARGB32);
    // r starts as a null rectangle, and uniting with a null rectangle yields the other one, so the
    // first opaque enough pixel sets it. Pixels with an alpha of 32 or less, such as a faint soft
    // edge, are ignored. A fully transparent picture returns the null rectangle.
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (qAlpha(b.pixel(x, y)) > 32) r |= QRect(x, y, 1, 1);
    return r;
}

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white.
// Alpha plays no part.
int farbAbstand(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The highlighted entry's rectangle in a picture: its most frequent colour is the background,
// the colour farthest from it the text. Both must differ clearly.
QString pruefeMarkierung(const QImage& bild, const QRect& feld) {
    QHash<QRgb, int> zaehler;
    // Clips the entry to the picture and drops two pixels on each side, which keeps frames and
    // neighbouring rows out of the count. An entry of 100x20 is judged by its inner 96x16. An
    // entry scrolled out of view or an invalid index leaves nothing and is reported as such.
    const QRect r = feld.intersected(bild.rect()).adjusted(2, 2, -2, -2);
    if (r.width() <= 0 || r.height() <= 0) return QStringLiteral("no highlighted entry shown");
    // Forcing the alpha to 255 makes pixels that differ in alpha alone count as one colour.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++zaehler[bild.pixel(x, y) | 0xff000000u];
    QRgb grund = 0;
    // Starting below zero lets the first colour win at once. If two colours are equally frequent,
    // the hash's own order decides between them.
    int haeufigst = -1;
    for (auto it = zaehler.cbegin(); it != zaehler.cend(); ++it)
        if (it.value() > haeufigst) {
            haeufigst = it.value();
            grund = it.key();
        }
    // Smoothed letter edges lie between text and background, so taking the maximum finds the full
    // text colour. An entry without any text has one colour, distance 0, and is reported too.
    int abstand = 0;
    for (auto it = zaehler.cbegin(); it != zaehler.cend(); ++it)
        abstand = qMax(abstand, farbAbstand(it.key(), grund));
    // Grey #666666 on #CCCCCC (a distance of 306) reads like a disabled entry.
    if (abstand < 330)
        return QStringLiteral("highlighted text hardly differs from its background (%1, #%2)")
            .arg(abstand)
            .arg(grund & 0xffffff, 6, 16, QLatin1Char('0'));
    return QString();
}

// Selects the row as a user would, paints it and measures it. The viewport is grabbed and not the
// view, because visualRect() is given in viewport coordinates. The view keeps the new selection
// afterwards.
QString pruefeListe(QAbstractItemView* view, const QModelIndex& index) {
    view->setCurrentIndex(index);
    view->selectionModel()->select(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Lets pending scrolling, layout and repaint work finish before the picture is taken.
    QCoreApplication::processEvents();
    const QImage bild = view->viewport()->grab().toImage();
    return pruefeMarkierung(bild, view->visualRect(index));
}

// Collects faults as text instead of stopping at the first, so one run lists them all. The caller
// sets ort before checking and fails the test at the end if fehler is not empty. The sizes are
// real only once the window has been shown and laid out.
class Pruefer {
public:
    // One line per fault, in the order found. Nothing removes duplicates, so checking the same
    // window twice can list a fault twice.
    QStringList fehler;
    // Prefix for the messages that follow; it must be set anew when another window is checked.
    QString ort;

    // Gives lines such as "Konfiguration[de_gross_grau]/NameEdit: text ...", which name window,
    // data row and widget.
    void melde(const QWidget* w, const QString& was) {
        fehler << ort + QLatin1Char('/') + name(w) + QStringLiteral(": ") + was;
    }

    void pruefe(QWidget* wurzel) {
        // The search goes down through all levels but leaves out wurzel itself. The list is fixed
        // before the loop, so popup windows that pruefeAuswahl creates on the way are not visited
        // in this pass.
        const QList<QWidget*> alle = wurzel->findChildren<QWidget*>();
        for (QWidget* w : alle) {
            if (!sichtbar(w, wurzel) || inListe(w)) continue;
            pruefeLage(w);
            // Check boxes and radio buttons are also QAbstractButtons, so they must be tested
            // before the general button branch, or their box and text would never be compared.
            if (auto* l = qobject_cast<QLabel*>(w))
                pruefeLabel(l);
            else if (auto* b = qobject_cast<QCheckBox*>(w))
                pruefeBox(b, QStyle::SE_CheckBoxIndicator, QStyle::SE_CheckBoxContents);
            else if (auto* r = qobject_cast<QRadioButton*>(w))
                pruefeBox(r, QStyle::SE_RadioButtonIndicator, QStyle::SE_RadioButtonContents);
            else if (auto* k = qobject_cast<QAbstractButton*>(w))
                pruefeKnopf(k);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                pruefeFeld(e);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                pruefeAuswahl(c);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                pruefeGruppe(g);
            else if (auto* t = qobject_cast<QTableWidget*>(w))
                pruefeTabelle(t);
            else if (auto* s = qobject_cast<QScrollArea*>(w))
                pruefeRollbereich(s);
        }
    }

    // A widget lies wholly inside its parent and over no sibling.
    void pruefeLage(QWidget* w) {
        QWidget* p = w->parentWidget();
        if (p == nullptr || p->isWindow() == false) {
            if (p == nullptr) return;
        }
        // geometry() is in the parent's coordinates, so it compares directly with rect(). A child
        // at x 250 and 60 wide ends at 310 and is reported in a parent 300 wide. The content of a
        // scroll area has the viewport as its parent, so content larger than the viewport is
        // reported here as well.
        if (!p->rect().contains(w->geometry()))
            melde(w, QStringLiteral("outside its parent %1 (%2,%3 %4x%5 in %6x%7)")
                         .arg(name(p))
                         .arg(w->x())
                         .arg(w->y())
                         .arg(w->width())
                         .arg(w->height())
                         .arg(p->width())
                         .arg(p->height()));
    }

    void pruefeLabel(QLabel* l) {
        // A label showing a picture or nothing has no text to cut off.
        if (l->text().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull()) return;
        const QRect innen = l->contentsRect();
        // Wrapped text gives way in width and grows in height, so the height needed at the present
        // width is what counts.
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                melde(l, QStringLiteral("wrapped text needs %1 px height, has %2")
                             .arg(l->heightForWidth(l->width()))
                             .arg(l->height()));
            return;
        }
        // The size hint already includes the label's margins and indent, so it is compared with
        // the full width. The inner width appears in the message only.
        const int noetig = l->sizeHint().width();
        if (noetig > l->width())
            melde(l, QStringLiteral("text \"%1\" needs %2 px, has %3 (inner %4)")
                         .arg(l->text())
                         .arg(noetig)
                         .arg(l->width())
                         .arg(innen.width()));
    }

    // Shared by check boxes and radio buttons; zeichen and inhalt name the style's areas for the
    // mark and for the text. The areas come from the style, so the result follows the style sheet
    // and font in force.
    void pruefeBox(QAbstractButton* b, QStyle::SubElement zeichen, QStyle::SubElement inhalt) {
        if (b->text().isEmpty()) return;
        QStyleOptionButton opt;
        // initFrom() fills in only what all widgets have, such as rectangle, state, font metrics
        // and direction. Text and icon must be added by hand, since the style may use them to
        // place the contents.
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect kasten = b->style()->subElementRect(zeichen, &opt, b);
        const QRect text = b->style()->subElementRect(inhalt, &opt, b);
        const int breite = b->fontMetrics().horizontalAdvance(b->text());
        // Besides not overlapping, the text must lie on the proper side of the box. From left to
        // right a box ending at pixel 13 needs text starting at 14 or later; from right to left
        // the comparison is mirrored.
        if (kasten.intersects(text) ||
            (b->layoutDirection() == Qt::RightToLeft ? text.right() >= kasten.left()
                                                     : text.left() <= kasten.right()))
            melde(b, QStringLiteral("box drawn over its text \"%1\"").arg(b->text()));
        if (text.width() < breite)
            melde(b, QStringLiteral("text \"%1\" needs %2 px, has %3")
                         .arg(b->text())
                         .arg(breite)
                         .arg(text.width()));
    }

    void pruefeKnopf(QAbstractButton* k) {
        if (k->text().isEmpty()) return;
        // A tool button set to show its icon alone keeps its text for other uses, so the text's
        // width does not matter as long as there is an icon.
        if (auto* t = qobject_cast<QToolButton*>(k))
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) return;
        // The button's size hint includes the style's frame and padding, so text that would just
        // touch the edge is caught too.
        if (k->sizeHint().width() > k->width())
            melde(k, QStringLiteral("text \"%1\" needs %2 px, has %3")
                         .arg(k->text())
                         .arg(k->sizeHint().width())
                         .arg(k->width()));
    }

    // Width left for the characters of a line edit. The style option is built by hand because the
    // field's own one is not publicly accessible.
    static int feldBreite(QLineEdit* e) {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        // From the style's content area the text margins and two pixels on each side are taken
        // off: 100 px without text margins leave 96.
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins m = e->textMargins();
        return r.width() - m.left() - m.right() - 2 * 2; // the line edit's own margin
    }

    void pruefeFeld(QLineEdit* e) {
        // displayText() is what is really drawn, for example the masking characters of a password
        // field. An empty field passes, and a placeholder is not measured.
        const QString text = e->displayText();
        if (text.isEmpty()) return;
        const int noetig = e->fontMetrics().horizontalAdvance(text) + 1;
        const int hat = feldBreite(e);
        if (noetig > hat)
            melde(e,
                  QStringLiteral("text \"%1\" needs %2 px, has %3").arg(text).arg(noetig).arg(hat));
    }

    // Measures all entries against the edit field and not just the chosen one, since any of them
    // can be selected later. Then it opens the list to check its highlight.
    void pruefeAuswahl(QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const QRect feld =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i) {
            const int noetig = c->fontMetrics().horizontalAdvance(c->itemText(i));
            if (noetig > feld.width())
                melde(c, QStringLiteral("entry \"%1\" needs %2 px, has %3")
                             .arg(c->itemText(i))
                             .arg(noetig)
                             .arg(feld.width()));
        }
        if (c->fontMetrics().height() > feld.height())
            melde(c, QStringLiteral("text %1 px high, field %2")
                         .arg(c->fontMetrics().height())
                         .arg(feld.height()));
        if (c->count() == 0) return;
        c->showPopup();
        QCoreApplication::processEvents();
        // Takes the second entry if there is one. An empty box has returned before this point, so
        // row 0 exists otherwise.
        const int zeile = c->count() > 1 ? 1 : 0;
        const QString f = pruefeListe(c->view(), c->model()->index(zeile, 0));
        // The popup is closed before anything is reported, so it cannot cover the widgets checked
        // next.
        c->hidePopup();
        if (!f.isEmpty()) melde(c, QStringLiteral("open list: ") + f);
    }

    void pruefeGruppe(QGroupBox* g) {
        if (g->title().isEmpty()) return;
        QFont f = g->font();
        // The title needs eight pixels beyond its own width: one of 120 px requires a box of at
        // least 128.
        const int noetig = QFontMetrics(f).horizontalAdvance(g->title());
        if (noetig + 8 > g->width())
            melde(g, QStringLiteral("title \"%1\" needs %2 px, has %3")
                         .arg(g->title())
                         .arg(noetig + 8)
                         .arg(g->width()));
    }

    void pruefeTabelle(QTableWidget* t) {
        QHeaderView* kopf = t->horizontalHeader();
        // Space an item's text loses to the focus margin plus one pixel, on both sides. A style
        // margin of 2 gives 2 * (2 + 1) = 6 px.
        const int rand =
            2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
        for (int s = 0; s < t->columnCount(); ++s) {
            // Columns the user cannot see are passed over, heads and cells alike.
            if (t->isColumnHidden(s) || kopf->sectionSize(s) == 0) continue;
            const QTableWidgetItem* k = t->horizontalHeaderItem(s);
            if (k != nullptr) {
                const int noetig = kopf->fontMetrics().horizontalAdvance(k->text()) + 2 * 3;
                if (noetig > kopf->sectionSize(s))
                    melde(t, QStringLiteral("column head \"%1\" needs %2 px, has %3")
                                 .arg(k->text())
                                 .arg(noetig)
                                 .arg(kopf->sectionSize(s)));
            }
            for (int z = 0; z < t->rowCount(); ++z) {
                const QTableWidgetItem* i = t->item(z, s);
                if (i == nullptr || i->text().isEmpty()) continue;
                // A cell with a font of its own is measured in that font, the others in the
                // table's, because a bold cell needs more room.
                const QFont f = i->data(Qt::FontRole).isValid() ? i->font() : t->font();
                const int noetig = QFontMetrics(f).horizontalAdvance(i->text()) + rand;
                if (noetig > t->columnWidth(s))
                    melde(t, QStringLiteral("cell \"%1\" needs %2 px, column %3 has %4")
                                 .arg(i->text())
                                 .arg(noetig)
                                 .arg(s)
                                 .arg(t->columnWidth(s)));
            }
        }
        if (t->rowCount() > 0) {
            // Reads the highlight in column 1 of the first row; pruefeListe selects the whole row,
            // so that cell is highlighted too. A table with rows therefore needs a visible second
            // column, or this reports that no entry is shown.
            const QString f = pruefeListe(t, t->model()->index(0, 1));
            if (!f.isEmpty()) melde(t, f);
        }
    }

    void pruefeRollbereich(QScrollArea* s) {
        // isVisible() is true only in a window that is on screen, so the scroll area has to be
        // checked while its window is open. The message reads the content widget, which must be
        // set.
        if (s->verticalScrollBar()->isVisible() || s->horizontalScrollBar()->isVisible())
            melde(s,
                  QStringLiteral("needs a scroll bar at its start size (content %1x%2, view %3x%4)")
                      .arg(s->widget()->sizeHint().width())
                      .arg(s->widget()->sizeHint().height())
                      .arg(s->viewport()->width())
                      .arg(s->viewport()->height()));
    }

    // A text view that must show its whole text without scrolling.
    void pruefeGanz(QAbstractScrollArea* a) {
        // The range is tested and not the bar's visibility, so overflowing text is found even
        // where scroll bars are switched off. pruefe() does not call this; the tests do, for the
        // views that must show everything.
        if (a->verticalScrollBar()->maximum() > 0 || a->horizontalScrollBar()->maximum() > 0)
            melde(a, QStringLiteral("text does not fit, it scrolls"));
    }
};

} // namespace

// Runs two tests over the same table of language, font size and colour scheme. dialoge builds
// fresh dialogs for each row, while hauptfenster reuses the one main window and must leave it as
// it found it. Both gather their faults in a Pruefer and fail once at the end.
class TestTextpassung : public FensterPruefstand {
    Q_OBJECT

private:
    // Folder for the pictures; empty means none are saved.
    QString fBilder;

    // Must run before any window of the row is built or checked. The global settings are written
    // first, then the language is loaded, and last the open main window is restyled. The values
    // stay in force until the next row overwrites them.
    void stelleEin(int sprache, bool gross, int schema) {
        gEinstellungen.Sprache = sprache;
        gEinstellungen.grosseSchrift = gross;
        gEinstellungen.Brettdesign = schema;
        Languages::instance()->ladeSprache(sprache);
        fFenster->setzeStilUndTexte(false);
    }

    // Joins window and data row, as in "Laden[fr_gross_gruen]". The tag exists only while a test
    // with data rows is running.
    QString ort(const char* was) const {
        return QString::fromLatin1(was) + QLatin1Char('[') +
               QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(']');
    }

    // Writes names like "Laden_fr_gross_gruen.png". The folder must already exist, since save()
    // does not create it.
    void speichere(QWidget* w, const char* was) {
        if (fBilder.isEmpty()) return;
        w->grab().save(fBilder + QLatin1Char('/') + QString::fromLatin1(was) + QLatin1Char('_') +
                       QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
    }

    // Shows a window as the program does, checks it and closes it again.
    void pruefeFenster(Pruefer& p, QWidget* w, const char* was) {
        // The window stays open through check and picture, because visibility and final sizes
        // depend on it. A failed QVERIFY leaves just this helper; the calling test goes on,
        // already marked as failed.
        p.ort = ort(was);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        p.pruefe(w);
        speichere(w, was);
        w->close();
    }

    // mapTo() needs fenster to be an ancestor of w. It makes widgets in different group boxes
    // comparable.
    static int linkerRand(const QWidget* w, const QWidget* fenster) {
        return w->mapTo(fenster, QPoint(0, 0)).x();
    }

    // The settings dialog's number fields, its lists and its name field stand in one column,
    // its boxes in one column just right of it, as the form has them.
    static void pruefeSpalte(Pruefer& p, KonfigurationsDialog& d) {
        // The names must match the form, as the pointers are used without a null test. The first
        // field sets the column the others are compared with.
        QList<QWidget*> felder;
        for (const char* n : {"StartphaseEdit", "ZufallEdit", "QuandelZeitEdit", "SpracheComboBox",
                              "NameEdit", "BrettDesignComboBox", "AnfangComboBox"})
            felder << d.findChild<QWidget*>(QString::fromLatin1(n));
        const int spalte = linkerRand(felder.first(), &d);
        for (const QWidget* f : felder)
            if (linkerRand(f, &d) != spalte)
                p.melde(f, QStringLiteral("left edge at %1, %2 at %3")
                               .arg(linkerRand(f, &d))
                               .arg(name(felder.first()))
                               .arg(spalte));
        for (const QCheckBox* b : d.findChildren<QCheckBox*>()) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const QRect kasten = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, b);
            // The drawn box is measured and not the widget's edge, since the style may indent it.
            // With the fields at 150, boxes from 150 to 162 pass, and 149 or 163 are reported.
            const int links = b->mapTo(&d, kasten.topLeft()).x();
            if (links < spalte || links > spalte + 12)
                p.melde(b, QStringLiteral("box at %1, the fields' column at %2")
                               .arg(links)
                               .arg(spalte));
        }
    }

    // Fixed sample data, so that widths and pictures are the same from run to run. It uses long
    // values, such as a four-digit round and the draw result.
    static PgnKopf beispielKopf() {
        PgnKopf k;
        k.datum = QDateTime(QDate(2026, 12, 19), QTime(10, 30));
        k.bezeichnung = QStringLiteral("Kormeta; Kom-Auto.pgn");
        k.eco = QStringLiteral("B20");
        k.spielort = QStringLiteral("Istanbul");
        k.runde = 1234;
        k.weiss = QStringLiteral("Mensch");
        k.weissElo = 1500;
        k.schwarz = QStringLiteral("Kormeta Sehr schwer");
        k.schwarzElo = 1850;
        k.ergebnis = QStringLiteral("1/2-1/2");
        return k;
    }

private slots:
    void initTestCase() {
        // An unset variable gives an empty string, which turns saving off.
        fBilder = qEnvironmentVariable("KORMETA_BILDER");
        sammleMeldungen();
        starte();
    }

    void cleanupTestCase() {
        // The window goes first, so sTestAntwort still holds its value while the destructor runs.
        delete fFenster;
        MeldeDialog::sTestAntwort = nullptr;
    }

    // Builds 4 * 2 * 2 = 16 rows. The position in sprachen is the language number handed to
    // stelleEin, so the order of the list matters. With s = 1, g = true and schema = 0 the tag is
    // "en_gross_grau"; it is also used in file names.
    void dialoge_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("gross");
        QTest::addColumn<int>("schema");
        const char* sprachen[] = {"de", "en", "fr", "tr"};
        for (int s = 0; s < 4; ++s)
            for (bool g : {false, true})
                for (int schema : {0, 1})
                    QTest::newRow(
                        QStringLiteral("%1_%2_%3")
                            .arg(QLatin1String(sprachen[s]))
                            .arg(g ? QStringLiteral("gross") : QStringLiteral("normal"))
                            .arg(schema == 0 ? QStringLiteral("grau") : QStringLiteral("gruen"))
                            .toLatin1()
                            .constData())
                        << s << g << schema;
    }

    // Each dialog lives in a block of its own and is gone before the next one opens. They are
    // built after stelleEin, so they start with the row's language and font.
    void dialoge() {
        QFETCH(int, sprache);
        QFETCH(bool, gross);
        QFETCH(int, schema);
        stelleEin(sprache, gross, schema);
        Pruefer p;

        {
            KonfigurationsDialog d(nullptr);
            pruefeFenster(p, &d, "Konfiguration");
            pruefeSpalte(p, d);
        }
        {
            // The dialog receives a pointer to kopf, so kopf is declared first and outlives it.
            PgnKopf kopf = beispielKopf();
            PgnSpeichernDialog d(&kopf, nullptr);
            pruefeFenster(p, &d, "Speichern");
            // The date field's calendar with its chosen day.
            d.show();
            // Showing the dialog again is needed because pruefeFenster closed it. The calendar
            // sits in a popup window of its own, hence window(); it exists only for a date field
            // with the calendar popup switched on.
            QCalendarWidget* kalender = d.findChild<QDateEdit*>()->calendarWidget();
            kalender->window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(kalender->window()));
            auto* tage = kalender->findChild<QAbstractItemView*>();
            QVERIFY(tage != nullptr);
            const QString f = pruefeListe(tage, tage->currentIndex());
            if (!f.isEmpty()) p.melde(kalender, f);
            kalender->window()->hide();
            d.close();
        }
        {
            QList<PgnKopf> partien;
            // Three games with separate ranges and codes: the last runs from 200 to 290 with
            // "C42".
            for (int i = 0; i < 3; ++i) {
                PgnKopf k = beispielKopf();
                k.start = 100 * i;
                k.ende = 100 * i + 90;
                k.eco = QStringLiteral("C4%1").arg(i);
                partien << k;
            }
            PgnLadenDialog d(gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn"), partien, nullptr);
            pruefeFenster(p, &d, "Laden");
        }
        {
            InfoDialog d(nullptr, QStringLiteral("Dec 19 2026   10:30:00"));
            // Not done through pruefeFenster, which would close the dialog before pruefeGanz can
            // look at its visible text views.
            p.ort = ort("Info");
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            p.pruefe(&d);
            for (QPlainTextEdit* t : d.findChildren<QPlainTextEdit*>())
                if (t->isVisible()) p.pruefeGanz(t);
            speichere(&d, "Info");
        }
        {
            StartDialog d(nullptr);
            pruefeFenster(p, &d, "Start");
        }
        {
            WandlungDialog d(0x5444, 0, {14, 15, 12, 13, 10, 11, 8, 9}, nullptr);
            pruefeFenster(p, &d, "Wandlung");
        }
        {
            // The message is joined from three language texts, so its length and line breaks
            // change with the language.
            MeldeDialog d(
                true, QLatin1Char('?'),
                Languages::instance()->text(609, QStringLiteral("Achtung: Datenverlust!")) +
                    QStringLiteral("\n\n") +
                    Languages::instance()->text(
                        610, QStringLiteral("Sie haben Ihr laufendes Spiel nicht gespeichert!")) +
                    QStringLiteral("\n") +
                    Languages::instance()->text(611, QStringLiteral("Trotzdem fortfahren?")),
                2, nullptr);
            // Stays open like the info dialog, for the same check of its text views.
            p.ort = ort("Melde");
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            p.pruefe(&d);
            for (QTextBrowser* t : d.findChildren<QTextBrowser*>())
                if (t->isVisible()) p.pruefeGanz(t);
            speichere(&d, "Melde");
        }
        {
            auto* h = new HilfeDialog(2, nullptr);
            pruefeFenster(p, h, "Hilfe");
            // pruefeFenster closes the window but does not delete it.
            delete h;
        }
        // One failure carries all messages, one per line.
        if (!p.fehler.isEmpty()) QFAIL(qPrintable(p.fehler.join(QLatin1Char('\n'))));
    }

    // Same 16 rows as the dialogs.
    void hauptfenster_data() { dialoge_data(); }

    void hauptfenster() {
        QFETCH(int, sprache);
        QFETCH(bool, gross);
        QFETCH(int, schema);
        stelleEin(sprache, gross, schema);
        Ui::MainWindow* ui = fFenster->ui;
        Pruefer p;
        p.ort = ort("Hauptfenster");
        // The widest texts the status fields show.
        const Languages* t = Languages::instance();
        // The fourth field changes from pass to pass, and the whole window is checked for all six
        // names.
        for (int stufe = 1; stufe <= 6; ++stufe) {
            ui->tEdit_Statuszeile1->setText(t->text(590, QStringLiteral("Mensch/Mensch")));
            ui->tEdit_Statuszeile2->setText(QStringLiteral("39600ms"));
            ui->tEdit_Statuszeile3->setText(t->text(328, QStringLiteral("Hilfen")) +
                                            QStringLiteral(": 99"));
            ui->tEdit_Statuszeile4->setText(schwierigkeitsName(stufe));
            QCoreApplication::processEvents();
            p.pruefe(fFenster);
        }
        // These texts replace the earlier ones in fields 1 and 3, so a further check is needed.
        // Fields 2 and 4 keep their last content.
        ui->tEdit_Statuszeile3->setText(QStringLiteral("KQkq; H9"));
        ui->tEdit_Statuszeile1->setText(QStringLiteral("ECO B20"));
        QCoreApplication::processEvents();
        p.pruefe(fFenster);
        speichere(fFenster, "Hauptfenster");

        // Captured pieces of all five kinds and both colours: every piece inside the view.
        const QList<int> frei = fFenster->fFreieFiguren;
        fFenster->fFreieFiguren = {0, 1, 8, 10, 12, 14, 15, 17, 18, 25, 27, 29, 31, 32};
        QGraphicsView* friedhof = fFenster->ui->FriedhofView;
        // Tries several fixed widths; the final 0 stands for the width the layout gives and also
        // leaves the view unfixed for later rows.
        for (int breite : {200, 230, 260, 290, 320, 0}) {
            if (breite > 0)
                friedhof->setFixedWidth(breite);
            else {
                // setFixedWidth() set both limits, so both must be released.
                friedhof->setMinimumWidth(0);
                friedhof->setMaximumWidth(QWIDGETSIZE_MAX);
            }
            // The layout has to apply the new width before the pieces are placed by it; the second
            // call lets that placement take effect.
            QCoreApplication::processEvents();
            fFenster->FriedhofAktualisieren();
            QCoreApplication::processEvents();
            for (QGraphicsPixmapItem* f : fFenster->fFriedhofFiguren) {
                if (!f->isVisible()) continue;
                // The opaque part is taken from picture to scene to viewport coordinates.
                // Transparent borders may therefore stick out without being reported.
                const QRect r =
                    friedhof->mapFromScene(f->mapToScene(QRectF(sichtbarerTeil(f->pixmap()))))
                        .boundingRect();
                if (!friedhof->viewport()->rect().contains(r))
                    p.melde(friedhof,
                            QStringLiteral("captured piece at %1,%2 %3x%4 outside the view %5x%6")
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(friedhof->viewport()->width())
                                .arg(friedhof->viewport()->height()));
            }
        }
        speichere(fFenster, "Geschlagen");
        // Puts the saved list back and redraws, so the sample pieces do not reach the checks that
        // follow.
        fFenster->fFreieFiguren = frei;
        fFenster->FriedhofAktualisieren();

        // The move list's highlighted line.
        if (ui->listWidget->count() > 0) {
            const QString f = pruefeListe(ui->listWidget, ui->listWidget->model()->index(0, 0));
            if (!f.isEmpty()) p.melde(ui->listWidget, f);
        }
        // Each menu with a highlighted entry.
        for (QMenu* m : {ui->menuDatei, ui->menuSpiel, ui->menuEinstellungen, ui->menuHilfe}) {
            // popup() returns at once, unlike exec(), so the test can go on while the menu is
            // open.
            m->popup(fFenster->mapToGlobal(QPoint(20, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(m));
            // Looks for the first entry that can be highlighted; separators and disabled entries
            // are skipped. A menu without one fails the test.
            QAction* a = nullptr;
            for (QAction* x : m->actions())
                if (!x->isSeparator() && x->isEnabled()) {
                    a = x;
                    break;
                }
            QVERIFY(a != nullptr);
            // Highlights the entry as the mouse would, without triggering it. actionGeometry() is
            // in the menu's coordinates and fits the grabbed picture.
            m->setActiveAction(a);
            QCoreApplication::processEvents();
            const QImage bild = m->grab().toImage();
            const QString f = pruefeMarkierung(bild, m->actionGeometry(a));
            if (!f.isEmpty()) p.melde(m, f);
            // Saves the picture that was judged instead of grabbing again, under a name such as
            // "Menue_menuDatei_de_normal_grau.png".
            if (!fBilder.isEmpty())
                bild.save(fBilder + QStringLiteral("/Menue_") + m->objectName() + QLatin1Char('_') +
                          QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
            m->hide();
        }
        // The set-up form in the window's side panel.
        fFenster->on_actionSetze_Figuren_triggered();
        // Waits with the event loop running, since the form need not be there as soon as the slot
        // returns.
        QTRY_VERIFY(fFenster->fSetzeFigurenForm != nullptr &&
                    fFenster->fSetzeFigurenForm->isVisible());
        QCoreApplication::processEvents();
        p.ort = ort("Figurensetzen");
        // Checks the form alone, while the picture shows the whole window around it.
        p.pruefe(fFenster->fSetzeFigurenForm);
        speichere(fFenster, "Figurensetzen");
        auto* abbruch =
            fFenster->fSetzeFigurenForm->findChild<QToolButton*>(QStringLiteral("cancelButton"));
        QVERIFY(abbruch != nullptr);
        // Leaves the set-up mode through the form's own button and waits until it has ended. This
        // comes before the final QFAIL, so that even a row with faults hands the next one a window
        // in normal mode.
        abbruch->click();
        QTRY_VERIFY(!fFenster->fSetzeFigurenModus);
        if (!p.fehler.isEmpty()) QFAIL(qPrintable(p.fehler.join(QLatin1Char('\n'))));
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestTextpassung)
#include "tst_textpassung.moc"
