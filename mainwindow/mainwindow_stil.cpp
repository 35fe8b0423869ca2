// Colour schemes, style sheets and the interface texts of the main window.
#include "mainwindow.h"

#include "einstellungen.h"
#include "globals.h"
#include "konfigurationsdialog.h"
#include "languages.h"
#include "startdialog.h"
#include "textpassung.h"
#include "ui_mainwindow.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QListWidgetItem>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QtMath>

namespace {

// The height of a text wrapped at word boundaries into lines of the given width, laid out
// as the list's items draw it.
qreal umbrochen(const QString& text, const QFont& schrift, int breite) {
    // With WordWrap a single word longer than the width is not split; it stays on one line and
    // counts as one line of height.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    // Line breaks in the text start new lines, as the list draws them.
    QString zeilen = text;
    // QTextLayout does not treat '\n' as a line break, but it does break at the separator
    // character. The work is done on a copy, so the caller's text keeps its newlines.
    zeilen.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(zeilen, schrift);
    layout.setTextOption(option);
    qreal hoehe = 0;
    layout.beginLayout();
    // createLine returns an invalid line once the whole text has been handed out, which ends the
    // loop.
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
        // Setting the width decides how much text the line takes, and so where the next one
        // begins. It has to come before height() and before the next createLine.
        zeile.setLineWidth(breite);
        hoehe += zeile.height();
    }
    // The lines get no positions, since the layout is thrown away after measuring; the sum of
    // their heights is the result.
    layout.endLayout();
    return hoehe;
}

} // namespace

// Works in two steps: first the colour fragments are set, then sheets with placeholders are
// written and filled from them, so the colours must come first. A schema other than 0 or 1 keeps
// the colours of the previous call, and the sheets are rebuilt from those.
void setzeStyle(int schema) {
    gStyleColorAlarm = QStringLiteral("background-color: #FF8888; ");
    if (schema == 0) {
        // Each fragment is a complete declaration ending in "; ", so fragments can be strung
        // together or put in front of another property without adding a separator. A new colour
        // has to keep that ending.
        gStyleColorBack0 = QStringLiteral("background-color: #FFFFFF; ");
        gStyleColorBack1 = QStringLiteral("background-color: #EEEEEE; ");
        gStyleColorBack2 = QStringLiteral("background-color: #DDDDDD; ");
        gStyleColorBack3 = QStringLiteral("background-color: #CCCCCC; ");
        // The gradient runs from top to bottom, from the colour of Back1 to that of Back3; the
        // other scheme follows the same pattern, so a change to either colour belongs here too.
        gStyleColorVerlauf = QStringLiteral("background-color: qlineargradient(x1:0, y1:0, x2:0, "
                                            "y2:1, stop: 0 #EEEEEE, stop: 1 #CCCCCC); ");
        gStyleColorFore1 = QStringLiteral("color: #222222; ");
        gStyleColorFore3 = QStringLiteral("color: #444444; ");
        gStyleColorFore5 = QStringLiteral("color: #666666; ");
    } else if (schema == 1) {
        gStyleColorBack0 = QStringLiteral("background-color: #FFFFFF; ");
        gStyleColorBack1 = QStringLiteral("background-color: #EEFFEE; ");
        gStyleColorBack2 = QStringLiteral("background-color: #DDFFDD; ");
        gStyleColorBack3 = QStringLiteral("background-color: #AAFFAA; ");
        gStyleColorVerlauf = QStringLiteral("background-color: qlineargradient(x1:0, y1:0, x2:0, "
                                            "y2:1, stop: 0 #EEFFEE, stop: 1 #AAFFAA); ");
        gStyleColorFore1 = QStringLiteral("color: #003300; ");
        gStyleColorFore3 = QStringLiteral("color: #025502; ");
        gStyleColorFore5 = QStringLiteral("color: #04AA04; ");
    }
    // The template is assigned afresh on every call because filling it in uses up the
    // placeholders; a filled sheet could not take on another scheme. Both buttons sit at the top:
    // 20px plus a 1px border on each side makes 22px, so the second starts at 22px and the bar's
    // margin is 44px.
    gStyleScrollBarV = QStringLiteral(
        "QScrollBar:vertical {border: 1px solid grey; :gStyleColorBack3; width: 20px; margin: "
        "44px 0 0 0;}"
        "QScrollBar::handle:vertical {:gStyleColorBack3; min-height: 20px;}"
        "QScrollBar::add-line:vertical {border: 1px solid grey; :gStyleColorBack3; height: 20px; "
        "subcontrol-position: top; subcontrol-origin: margin; top: 22px}"
        "QScrollBar::sub-line:vertical {border: 1px solid grey; :gStyleColorBack3; height: 20px; "
        "subcontrol-position: top; subcontrol-origin: margin}"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical {border: 1px solid grey; "
        "width: 3px; height: 3px; background: white;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {:gStyleColorBack0}");
    // The same arrangement turned sideways: both buttons sit at the right end, the add-line button
    // outermost and the sub-line button 22px further in, within a right margin of 44px.
    gStyleScrollBarH = QStringLiteral(
        "QScrollBar:horizontal {border: 1px solid grey; :gStyleColorBack3; height: 20px; margin: "
        "0px 44px 0 0px;}"
        "QScrollBar::handle:horizontal {:gStyleColorBack3; min-width: 20px;}"
        "QScrollBar::add-line:horizontal {border: 1px solid grey; :gStyleColorBack3; width: "
        "20px; subcontrol-position: right; subcontrol-origin: margin;}"
        "QScrollBar::sub-line:horizontal {border: 1px solid grey; :gStyleColorBack3; width: "
        "20px; subcontrol-position: right; subcontrol-origin: margin; right: 22px;}"
        "QScrollBar::left-arrow:horizontal, QScrollBar::right-arrow:horizontal {border: 1px "
        "solid grey; width: 3px; height: 3px; background: white;}"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {:gStyleColorBack0}");
    // qt_calendar_navigationbar is the object name Qt itself gives the calendar's header bar. In
    // the spin box rule selection-color follows the gradient placeholder directly and relies on
    // the "; " that the inserted value brings along.
    gStyleKalender = QStringLiteral(
        "QCalendarWidget QAbstractItemView:enabled  { :gStyleColorBack0;}"
        " QCalendarWidget QAbstractItemView:disabled { :gStyleColorFore1;}"
        " QCalendarWidget QWidget#qt_calendar_navigationbar { :gStyleColorVerlauf;}"
        " QCalendarWidget QToolButton {height: 30px; width: 150px; color: black; font-size: "
        "12px; icon-size: 28px, 28px; :gStyleColorVerlauf;}"
        " QCalendarWidget QMenu {width: 100px; left: 10px; color: black; font-size: 12px; "
        ":gStyleColorBack3}"
        "QCalendarWidget QSpinBox { width: 40px; font-size:12px; color: black; "
        ":gStyleColorVerlauf  selection-color: black;}"
        " QCalendarWidget QSpinBox::up-button { subcontrol-origin: border;  "
        "subcontrol-position: top right;  width:22px; }"
        "QCalendarWidget QSpinBox::down-button {subcontrol-origin: border; subcontrol-position: "
        "bottom right;  width:22px;}"
        "QCalendarWidget QSpinBox::up-arrow { width:22px;  height:22px; }"
        "QCalendarWidget QSpinBox::down-arrow { width:22px;  height:22px; }"
        "QCalendarWidget QWidget { font-size: 12px; }");
    // The disabled rule stands after the selected one, so a disabled entry under the highlight
    // keeps its grey text and takes just the background of the highlight.
    gStyleMenu =
        QStringLiteral("QMenuBar { :gStyleColorVerlauf} QMenuBar::item:selected { "
                       ":gStyleColorBack3} QMenu { :gStyleColorBack0 :gStyleColorFore1} "
                       // The darkest text on the highlight: the lightest would look disabled.
                       "QMenu::item:selected { :gStyleColorBack3 :gStyleColorFore1} "
                       // The menu's text colour would cover disabled entries too.
                       "QMenu::item:disabled { color: #999999; }");
    // Fills one sheet in place, with the names given without their common prefix. A name without a
    // branch of its own ends in the last else and would receive the gradient, so a further colour
    // such as Fore3 needs a branch first.
    const auto ersetze = [](QString& blatt, const QStringList& namen) {
        for (const QString& name : namen) {
            const QString* wert = nullptr;
            if (name == QLatin1String("Back0"))
                wert = &gStyleColorBack0;
            else if (name == QLatin1String("Back1"))
                wert = &gStyleColorBack1;
            else if (name == QLatin1String("Back2"))
                wert = &gStyleColorBack2;
            else if (name == QLatin1String("Back3"))
                wert = &gStyleColorBack3;
            else if (name == QLatin1String("Fore1"))
                wert = &gStyleColorFore1;
            else if (name == QLatin1String("Fore5"))
                wert = &gStyleColorFore5;
            else
                wert = &gStyleColorVerlauf;
            // "Back3", for example, becomes ":gStyleColorBack3", which is then replaced by
            // "background-color: #CCCCCC; " in scheme 0.
            const QString platzhalter = name == QLatin1String("Verlauf")
                                            ? QStringLiteral(":gStyleColorVerlauf")
                                            : QStringLiteral(":gStyleColor") + name;
            // Replaces every occurrence. No name is the beginning of another and no value contains
            // a placeholder, so the order of the names does not matter.
            blatt.replace(platzhalter, *wert);
        }
    };
    // A name that does not occur in a sheet does no harm, as with Back1 and Back2 in the scroll
    // bars. The reverse matters: a placeholder whose name is missing from the list stays in the
    // sheet as raw text.
    const QStringList leisten = {QStringLiteral("Back0"), QStringLiteral("Back1"),
                                 QStringLiteral("Back2"), QStringLiteral("Back3")};
    ersetze(gStyleScrollBarV, leisten);
    ersetze(gStyleScrollBarH, leisten);
    ersetze(gStyleKalender, {QStringLiteral("Back0"), QStringLiteral("Back3"),
                             QStringLiteral("Fore1"), QStringLiteral("Verlauf")});
    ersetze(gStyleMenu,
            {QStringLiteral("Back0"), QStringLiteral("Back1"), QStringLiteral("Back3"),
             QStringLiteral("Fore1"), QStringLiteral("Verlauf"), QStringLiteral("Fore5")});
}

// Brings the whole window in line with the settings, the loaded language and the state of the
// game, and can be run again after any of them changes. The style sheets come first and the
// measuring last, because widths and row heights depend on the fonts and texts set in between.
void MainWindow::setzeStilUndTexte(bool schriftVergroessert) {
    FelderFarbenZuruecksetzen();
    // The globals filled by setzeStyle are read by the sheets further down, so this choice has to
    // precede them. Any other Brettdesign leaves the colours and the board's background as they
    // were.
    if (gEinstellungen.Brettdesign == 0) {
        setzeStyle(0);
        ui->graphicsView->setStyleSheet(QStringLiteral("background-color: transparent;"));
    } else if (gEinstellungen.Brettdesign == 1) {
        setzeStyle(1);
        ui->graphicsView->setStyleSheet(QStringLiteral("background-color: rgb(252, 227, 197);"));
    }
    setStyleSheet(QStringLiteral("QMainWindow { ") + gStyleColorBack1 +
                  QStringLiteral(" }QToolButton { ") + gStyleColorBack0 +
                  QStringLiteral("}QLabel      { ") + gStyleColorBack1 + QStringLiteral("} ") +
                  gStyleScrollBarV);
    // The menu bar's sheet reaches its drop-down menus, which are its children.
    ui->menuBar->setStyleSheet(gStyleMenu);
    // Makes room for the larger font just in a narrow window whose top layout runs side by side: a
    // width of 1000 becomes 1070, while 1020 stays. The position and height are kept.
    if (schriftVergroessert && width() <= 1019 &&
        ui->OberstesLayout->direction() == QBoxLayout::LeftToRight) {
        const QRect g = geometry();
        setGeometry(g.x(), g.y(), g.width() + 70, g.height());
    }
    // The sizes 15 and 12 appear again in protokollSchrift and have to be changed together with
    // it.
    const QString schrift = gEinstellungen.grosseSchrift
                                ? QStringLiteral("font-size: 15px; font-family: \"Courier New\"; ")
                                : QStringLiteral("font-size: 12px; font-family: \"Courier New\"; ");
    const Languages* t = fLanguages;
    ui->lblZeitWeissBeschriftung->setText(t->text(190, QStringLiteral("Zeit Weiß")));
    ui->lblZeitSchwarzBeschriftung->setText(t->text(191, QStringLiteral("Zeit Schwarz")));
    // The level's name in the status line follows a change of language at once.
    ui->tEdit_Statuszeile4->setText(schwierigkeitsName(gEinstellungen.Schwierigkeit));
    // In human-versus-human mode line 1 holds only the players' text, so it can follow too.
    if (gMenschGegenMensch)
        ui->tEdit_Statuszeile1->setText(t->text(590, QStringLiteral("Mensch/Mensch")));
    ui->listWidget->setStyleSheet(QStringLiteral("QListView::item:selected { ") + gStyleColorBack3 +
                                  QStringLiteral("color: black; }QListView {") + gStyleColorBack0 +
                                  schrift + QStringLiteral("}"));
    ui->tEdit_Meldezeile->setStyleSheet(QStringLiteral("* { ") + gStyleColorBack3 +
                                        QStringLiteral("}"));
    // Lines written before a change of the font size follow it.
    const QFont zeilenSchrift = protokollSchrift();
    // A row with a font of its own does not follow the list's style sheet and is given the new
    // font here. Rows without one are left alone, so that the sheet goes on governing them.
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem* item = ui->listWidget->item(i);
        if (item->data(Qt::FontRole).isValid()) item->setFont(zeilenSchrift);
    }

    // The strict game takes precedence over the position in the history. Otherwise, with 10 moves
    // in the history, index 10 offers a suggestion and index 8 a step forward; when the computer
    // plays itself it is a step forward even at the end.
    if (gStrengesSpiel)
        ui->tbt_Vor->setToolTip(t->text(92, QStringLiteral("Strenges Spiel")));
    else if (gHistorienIndex == gHistorienLaenge && !gComputerGegenComputer)
        ui->tbt_Vor->setToolTip(t->text(203, QStringLiteral("Vorschlag")));
    else
        ui->tbt_Vor->setToolTip(t->text(207, QStringLiteral("Zug vor")));
    ui->tbt_SichernLaden->setToolTip(fUngesichert ? t->text(202, QStringLiteral("Partie speichern"))
                                                  : t->text(201, QStringLiteral("Partie laden")));
    ui->tbt_NeuesSpiel->setToolTip(t->text(200, QStringLiteral("Neues Spiel")));
    ui->tbt_SeiteTauschen->setToolTip(t->text(74, QStringLiteral("Seitentausch")));
    ui->tbt_Zurueck->setToolTip(t->text(205, QStringLiteral("Zug zurück")));
    ui->tbt_Info->setToolTip(
        gComputerGegenComputer ? t->text(208, QStringLiteral("Automatisch spielen: Start / Stopp"))
                               : t->text(209, QStringLiteral("Info")));
    ui->menuDatei->setTitle(t->text(50, QStringLiteral("Datei")));
    ui->menuSpiel->setTitle(t->text(70, QStringLiteral("Spiel")));
    ui->menuEinstellungen->setTitle(t->text(90, QStringLiteral("Einstellungen")));
    ui->menuHilfe->setTitle(t->text(110, QStringLiteral("Hilfe")));
    ui->actionPartie_laden->setText(t->text(53, QStringLiteral("Partie laden")));
    ui->actionPartie_speichern->setText(t->text(54, QStringLiteral("Partie speichern")));
    ui->actionProtokoll_in_Zwischenablage->setText(
        t->text(56, QStringLiteral("Protokoll in Zwischenablage")));
    ui->action_Beenden->setText(t->text(58, QStringLiteral("Beenden")));
    ui->actionFen_Export_in_Zwischenablage->setText(
        t->text(76, QStringLiteral("Export FEN in Zwischenablage")));
    ui->actionFen_Import_aus_Zwischenablage->setText(
        t->text(130, QStringLiteral("Import FEN aus Zwischenablage")));
    // The key is appended outside the translated text, so it reads the same in every language.
    ui->actionSetze_Figuren->setText(t->text(75, QStringLiteral("Figuren setzen")) +
                                     QStringLiteral(" (F8)"));
    ui->actionMenschgegenMensch->setText(t->text(103, QStringLiteral("Mensch gegen Mensch")) +
                                         QStringLiteral(" (F9)"));
    ui->actionComputergegenComputer->setText(
        t->text(106, QStringLiteral("Computer gegen Computer")) + QStringLiteral(" (F10)"));
    ui->actionAufgeben->setText(t->text(80, QStringLiteral("Aufgeben")));
    ui->actionRemis->setText(t->text(78, QStringLiteral("Remis")));
    ui->actionStreng->setText(t->text(92, QStringLiteral("Streng")));
    ui->actionSehrEinfach->setText(t->text(94, QStringLiteral("Sehr einfach")));
    ui->actionEinfach->setText(t->text(95, QStringLiteral("Einfach")));
    ui->actionMittel->setText(t->text(96, QStringLiteral("Mittel")));
    ui->actionSchwer->setText(t->text(97, QStringLiteral("Schwer")));
    ui->actionSehrSchwer->setText(t->text(98, QStringLiteral("Sehr schwer")));
    ui->actionProfi_quandel->setText(t->text(99, QStringLiteral("Profi quandel")));
    ui->actionKonfiguration->setText(t->text(100, QStringLiteral("Konfiguration")));
    ui->actionHilfe->setText(t->text(115, QStringLiteral("Hilfe")));
    ui->actionUpdate->setText(t->text(122, QStringLiteral("Update")));

    // Both calls measure with the fonts, texts and language set above; run earlier, they would
    // size the fields for the previous state.
    passeTextfelderAn();
    passeZeilenhoehenAn();

    // The order matches the numbers of Sprache: 0 German, 1 English, 2 French, 3 Turkish. A number
    // outside this range falls back to German instead of reading past the array.
    static const QLocale::Language sprachen[4] = {QLocale::German, QLocale::English,
                                                  QLocale::French, QLocale::Turkish};
    const int s = gEinstellungen.Sprache;
    QLocale::setDefault(QLocale(s >= 0 && s <= 3 ? sprachen[s] : QLocale::German));
}

// The language goes back to 0 before the dialog opens, so German is what gets stored if the dialog
// leaves it unchanged. The result of exec is not looked at: the settings are written however the
// dialog was closed.
void MainWindow::zeigeStartDialog() {
    gEinstellungen.Sprache = 0;
    StartDialog start(this);
    start.exec();
    schreibeEinstellungen();
    // The language has to be loaded before the texts are set, because setzeStilUndTexte takes them
    // from fLanguages.
    fLanguages->ladeSprache(gEinstellungen.Sprache);
    setzeStilUndTexte(false);
}

void MainWindow::on_actionKonfiguration_triggered() {
    auto* dialog = new KonfigurationsDialog(nullptr);
    const int ergebnis = dialog->exec();
    // Read before the dialog is given up for deletion. The flag takes effect just for an accepted
    // dialog, where it decides whether the window may be widened.
    const bool schriftGeaendert = dialog->holeSchriftGeaendert();
    dialog->deleteLater();
    // 1 is QDialog::Accepted; after any other result the window stays as it is.
    if (ergebnis == 1) setzeStilUndTexte(schriftGeaendert);
}

QFont MainWindow::protokollSchrift() {
    // The size of the list's own style sheet, so new lines match the others.
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(gEinstellungen.grosseSchrift ? 15 : 12);
    // 50 is the value of QFont::Normal on the scale used by a setWeight that takes a plain number.
    f.setWeight(50);
    return f;
}

// Meant to run once per window: a second call would connect the handlers again, and each change
// would then be handled twice.
void MainWindow::richteTextfelderEin() {
    // A long message shows its start, and its whole text as tool tip.
    QLineEdit* meldung = ui->tEdit_Meldezeile;
    connect(meldung, &QLineEdit::textChanged, this, [meldung](const QString& text) {
        // Setting a text leaves the cursor at its end, which scrolls a long message to its tail;
        // moving it to 0 brings the start back into view.
        meldung->setCursorPosition(0);
        // The comparison uses the field's width at the moment the text changes. A text needing 340
        // pixels in a field of 300 gets a tool tip; one needing 280 gets the empty string, which
        // removes the previous tip.
        meldung->setToolTip(feldBreiteFuer(meldung, text) > meldung->width() ? text : QString());
    });
    for (QLineEdit* e : {ui->tEdit_Statuszeile1, ui->tEdit_Statuszeile2, ui->tEdit_Statuszeile3,
                         ui->tEdit_Statuszeile4})
        connect(e, &QLineEdit::textChanged, this, [e]() { zeigeGanz(e); });
    QListWidget* liste = ui->listWidget;
    // The viewport is watched rather than the list, because it also becomes narrower when the
    // vertical scroll bar appears, and lines may then wrap differently.
    beiEreignis(liste->viewport(), QEvent::Resize, [this]() { passeZeilenhoehenAn(); });
    connect(liste->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int von, int bis) { passeZeilenhoehenAn(von, bis); });
    // A line's new text or font (the farewell rows) changes its height too.
    connect(liste->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& von, const QModelIndex& bis, const QVector<int>& rollen) {
                // passeZeilenhoehenAn sets size hints, and each of them is reported here as a
                // change again. Without this return the method would be called anew from within
                // its own loop.
                if (rollen.size() == 1 && rollen.first() == Qt::SizeHintRole) return;
                passeZeilenhoehenAn(von.row(), bis.row());
            });
}

// Handles the rows from von to bis, both included. A row's height is that of its wrapped text plus
// a fixed addition from the style, stored as the item's size hint.
void MainWindow::passeZeilenhoehenAn(int von, int bis) {
    // The list's own measure wraps a line that just fits into two rows while the line is
    // drawn in one, leaving an empty row; each line gets the height of the text as drawn.
    QListWidget* liste = ui->listWidget;
    // The style keeps its focus margin plus one pixel free on both sides of the text: a margin of
    // 2 gives 2 * (2 + 1) = 6 pixels that the text cannot use.
    const int rand =
        2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
    const int breite = liste->viewport()->width();
    // Before the window is laid out there may be no room for text at all; the viewport's resize
    // event brings the measuring back later.
    if (breite <= rand) return;
    // A negative or too large end means the last row: with 10 rows both -1 and 12 become 9. In an
    // empty list it becomes -1 and the loop does not run.
    if (bis < 0 || bis >= liste->count()) bis = liste->count() - 1;
    QFont letzteSchrift;
    int zusatz = -1;
    for (int i = qMax(0, von); i <= bis; ++i) {
        QListWidgetItem* item = liste->item(i);
        // An empty row keeps the size hint it has. If it gets a text later, the model reports the
        // change and the row is measured then.
        if (item->text().isEmpty()) continue;
        // item->font() would return a default font for a row that has none set, so the role is
        // checked first and the list's font is used instead.
        const QFont schrift = item->data(Qt::FontRole).isValid() ? item->font() : liste->font();
        // The addition depends on the font alone, so it is kept for as long as successive rows
        // share one; -1 marks that nothing has been measured yet.
        if (zusatz < 0 || schrift != letzteSchrift) {
            // What the style adds around one line of text, from its own measure of one line.
            QStyleOptionViewItem eine;
            // initFrom copies the list's own rectangle and font metrics, so it has to run before
            // the lines that replace them.
            eine.initFrom(liste);
            eine.rect = QRect(0, 0, 100000, 0);
            eine.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
            eine.text = QStringLiteral("X");
            eine.font = schrift;
            eine.fontMetrics = QFontMetrics(schrift);
            // If the style wants 17 pixels for a line whose text is 15 high, the addition is 2,
            // and a text of three such lines later gets 45 + 2 = 47.
            zusatz = liste->style()
                         ->sizeFromContents(QStyle::CT_ItemViewItem, &eine, QSize(), liste)
                         .height() -
                     qCeil(umbrochen(eine.text, schrift, 100000));
            letzteSchrift = schrift;
        }
        // Rounded up, so that a fraction of a pixel does not cut off the last line.
        const int hoehe = qCeil(umbrochen(item->text(), schrift, breite - rand)) + zusatz;
        // An unchanged hint is not set again, which spares the list a change signal and a new
        // layout for each row. The hint includes the viewport's width, so it is renewed after a
        // resize even if the height stays the same.
        if (item->sizeHint() != QSize(breite, hoehe)) item->setSizeHint(QSize(breite, hoehe));
    }
}

// Called again whenever texts or fonts are renewed, so the fields also shrink back after a change
// to a language with shorter words.
void MainWindow::passeTextfelderAn() {
    // Each status field is as wide as the widest text it shows in this language.
    const Languages* t = fLanguages;
    QStringList stufen;
    // These names come from the function that also fills the fourth status line, so the widest
    // level fits whichever one is chosen.
    for (int stufe = 1; stufe <= 6; ++stufe) stufen << schwierigkeitsName(stufe);
    // Samples of what each field has to hold. A new and longer kind of status text needs a sample
    // here, or the minimum width will not allow for it.
    const QList<QPair<QLineEdit*, QStringList>> felder = {
        {ui->tEdit_Statuszeile1,
         {t->text(590, QStringLiteral("Mensch/Mensch")), QStringLiteral("ECO A00"),
          QStringLiteral("quandel"), QStringLiteral("a T12 30/30 Z"),
          QStringLiteral("a ") + t->text(521, QStringLiteral("Abbruch"))}},
        {ui->tEdit_Statuszeile2, {QStringLiteral("99999ms")}},
        {ui->tEdit_Statuszeile3,
         {QStringLiteral("KQkq; H9"),
          t->text(328, QStringLiteral("Hilfen")) + QStringLiteral(": 99")}},
        {ui->tEdit_Statuszeile4, stufen},
    };
    for (const auto& [feld, texte] : felder) {
        int breite = 0;
        for (const QString& text : texte) breite = qMax(breite, feldBreiteFuer(feld, text));
        // A lower limit: the layout may still give the field more room. Sample widths of 40, 72
        // and 55 lead to 72.
        feld->setMinimumWidth(breite);
        // A new width does not emit textChanged, so the handler connected in richteTextfelderEin
        // would not run; the same call is made here directly.
        zeigeGanz(feld);
    }
}
