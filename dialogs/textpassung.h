#pragma once
// Helpers that make the dialogs' texts fit the fonts of the system the program runs on.
// The forms are laid out in pixels for other fonts; these grow a widget by no more than its
// text needs.
#include <QEvent>
#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QWidget;
class QComboBox;
class QDialog;
class QLineEdit;
class QScrollArea;

// Widens the box so that each of its entries fits its text field.
void passeAuswahlAn(QComboBox* box);

// The rule for the open lists of combo boxes under a dialog's catch-all "*" rule, which
// would otherwise paint the highlighted entry in the background colour.
QString auswahlListenStil();

// Boxes whose caption stands left of the box (right-to-left): all boxes in one column at
// least mindestSpalte pixels from the captions' start, and never drawn over a caption.
void richteBoxenAus(const QList<QCheckBox*>& boxen, int mindestSpalte);

class QLabel;
// Captions left of their fields, at least mindestBreite wide, all get the width of the widest,
// so the fields stand in one column; the boxes stand boxVersatz pixels right of that column
// start. A box caption too wide for its place moves the whole column.
void richteSpalteAus(const QList<QLabel*>& beschriftungen, const QList<QCheckBox*>& boxen,
                     int mindestBreite, int boxVersatz);

// The width the field needs to show the whole text.
int feldBreiteFuer(const QLineEdit* feld, const QString& text);

// The field shows the start of its text and is at least wide enough for the whole of it.
void zeigeGanz(QLineEdit* feld);

// A dialog of fixed size grows, when it is first shown, so that the page of its scroll area
// fits without a scroll bar.
void wachseMitSeite(QDialog* dialog, QScrollArea* bereich);

class QTableWidget;
// When the table is first shown, every column grows to its head and its cells; stretched
// columns stop stretching (the table scrolls sideways) when the room left is too small.
void passeSpaltenAn(QTableWidget* tabelle);

class QPlainTextEdit;
// A dialog of fixed size whose text field shows a fixed text: when first shown, the field
// and the dialog grow so that the whole text shows without a scroll bar.
void wachseMitNotiz(QDialog* dialog, QPlainTextEdit* notiz);

// Runs the step at each event of that type the widget gets (only the first with nurEinmal);
// sizes of a widget's parts hold for the fonts and style in use only once it is shown.
void beiEreignis(QWidget* widget, QEvent::Type art, std::function<void()> schritt,
                 bool nurEinmal = false);
