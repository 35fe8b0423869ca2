/*
 * Shows game headers in a table and ends with a code for what the user wants done. It neither
 * loads nor cuts a game itself: OkClick leaves the chosen header in fAuswahl and DeleteClick
 * leaves text ranges in fLoeschBereiche, to be fetched after exec(). Table row i must stand for
 * entry i of fPartien, because the slots use the row number as an index; sorting the table would
 * break this. The table is filled in the constructor alone, so a change of file saves the settings
 * and ends with 101 instead of refreshing the list.
 */
#include "pgnladendialog.h"
#include "ui_pgnladendialog.h"

#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "meldedialog.h"
#include "textpassung.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidgetItem>
#include <algorithm>

std::function<int(PgnLadenDialog&)> PgnLadenDialog::sTestAntwort;
std::function<QString(QWidget*)> PgnLadenDialog::sTestDateiwahl;

namespace {

constexpr Qt::Alignment kMitte = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRechts = Qt::AlignRight | Qt::AlignVCenter;

// A path as a button's text: an "&" in it is shown, not taken as a shortcut mark.
QString knopfText(QString pfad) {
    return pfad.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Makes a cell that can be selected but not edited. The table takes ownership in setItem().
// Without an alignment the cell keeps the view's default.
QTableWidgetItem* zelle(const QString& text, Qt::Alignment ausrichtung = Qt::Alignment()) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (ausrichtung) item->setTextAlignment(int(ausrichtung));
    return item;
}

} // namespace

PgnLadenDialog::PgnLadenDialog(QString dateiname, QList<PgnKopf> partien, QWidget* parent)
    : QDialog(parent), ui(new Ui::PgnLadenDialog) {
    Q_UNUSED(dateiname);
    Q_INIT_RESOURCE(icons);
    QFont schrift;
    schrift.setPixelSize(gSchriftNormal > 0 ? gSchriftNormal : 12);
    ui->setupUi(this);

    // Presetting the radio buttons below must not end the dialog.
    ui->ApplDirRadio->blockSignals(true);
    ui->PgnDirRadio->blockSignals(true);

    // These three slots do not follow the on_object_signal naming, so they are connected by hand;
    // the on_ slots are connected by setupUi.
    connect(ui->cancelButton, &QToolButton::clicked, this, &PgnLadenDialog::CancelClick);
    connect(ui->deleteButton, &QToolButton::clicked, this, &PgnLadenDialog::DeleteClick);
    connect(ui->okButton, &QToolButton::clicked, this, &PgnLadenDialog::OkClick);
    fSprachen = Languages::instance(this);

    setWindowTitle(fSprachen->text(1400, QStringLiteral("Partie laden")));

    const QSize iconGroesse(30, 30);
    ui->cancelButton->setIcon(QIcon(QStringLiteral(":/Icons/Abbruch")));
    ui->cancelButton->setIconSize(iconGroesse);
    ui->cancelButton->setToolTip(fSprachen->text(220, QStringLiteral("Abbruch")));
    ui->deleteButton->setIcon(QIcon(QStringLiteral(":/Icons/EmptyTrashGreen")));
    ui->deleteButton->setIconSize(iconGroesse);
    ui->deleteButton->setToolTip(fSprachen->text(211, QStringLiteral("Partie löschen")));
    // Nothing is selected yet; on_tableWidget_itemSelectionChanged enables this button and the OK
    // button.
    ui->deleteButton->setEnabled(false);
    ui->okButton->setIcon(QIcon(QStringLiteral(":/Icons/Fertig")));
    ui->okButton->setIconSize(iconGroesse);
    ui->okButton->setToolTip(fSprachen->text(215, QStringLiteral("Ausgewählte Partie laden")));
    ui->okButton->setEnabled(false);
    ui->pathButton->setIcon(QIcon(QStringLiteral(":/Icons/VerzeichnisOeffnen")));
    ui->pathButton->setIconSize(iconGroesse);
    ui->pathButton->setToolTip(fSprachen->text(216, QStringLiteral("Verzeichnis wählen")));

    QTableWidget* t = ui->tableWidget;
    t->setColumnCount(11);
    t->setRowCount(partien.size());
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setHorizontalHeaderLabels({
        fSprachen->text(1313, QStringLiteral("Bezeichnung")),
        fSprachen->text(1404, QStringLiteral("Spielort")),
        fSprachen->text(1310, QStringLiteral("Datu")),
        QStringLiteral("F"),
        fSprachen->text(1403, QStringLiteral("Rund")),
        QStringLiteral("ECO"),
        fSprachen->text(1311, QStringLiteral("Name Weiß")),
        QStringLiteral("ELO"),
        fSprachen->text(1312, QStringLiteral("Name Schwarz")),
        QStringLiteral("ELO"),
        fSprachen->text(1314, QStringLiteral("Ergebnis")),
    });

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(980, 653);
    // The first two columns share the width the others leave over.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Has to precede the widths below, since a larger minimum would widen that column.
    t->horizontalHeader()->setMinimumSectionSize(19); // the "F" column is that narrow
    const int breiten[11] = {225, 127, 58, 19, 49, 39, 127, 39, 127, 39, 68};
    for (int s = 0; s < 11; ++s) t->setColumnWidth(s, breiten[s]);

    ui->DateinamePlainTextEdit->hide();
    // Without a last chosen file there is nothing to offer, so the button disappears.
    if (!gEinstellungen.PgnLadeDateiname.isEmpty())
        ui->PgnDirRadio->setText(knopfText(gEinstellungen.PgnLadeDateiname));
    else
        ui->PgnDirRadio->hide();
    const QString spieldatei = gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn");
    ui->ApplDirRadio->setEnabled(QFileInfo::exists(spieldatei));
    ui->ApplDirRadio->setText(knopfText(spieldatei));
    // The signals are still blocked, so this choice does not reach the toggled slots, which would
    // save the settings and call done(101).
    if (gEinstellungen.PgnLadenAusAppVerzeichnis)
        ui->ApplDirRadio->setChecked(true);
    else
        ui->PgnDirRadio->setChecked(true);
    ui->ApplDirRadio->setFont(schrift);
    ui->PgnDirRadio->setFont(schrift);
    ui->DateiNameGroupBox->setTitle(QStringLiteral("PGN-") +
                                    fSprachen->text(9520, QStringLiteral("Dateiname")));
    ui->DateiNameGroupBox->setFont(schrift);

    setStyleSheet(
        QStringLiteral("*           { ") + gStyleColorBack1 + QStringLiteral("} QLineEdit   { ") +
        gStyleColorBack0 + QStringLiteral("} QToolButton { ") + gStyleColorBack0 +
        QStringLiteral("} QLabel      { ") + gStyleColorBack0 + QStringLiteral("} QTableView  { ") +
        gStyleColorBack0 + QStringLiteral("} ") + gStyleScrollBarV + gStyleScrollBarH);

    for (int i = 0; i < partien.size(); ++i) {
        const PgnKopf& k = partien.at(i);
        t->setItem(i, 0, zelle(QStringLiteral(" ") + k.bezeichnung));
        t->setItem(i, 1, zelle(k.spielort));
        // An invalid date gives an empty text, so the cell stays blank.
        t->setItem(i, 2, zelle(k.datum.toString(QStringLiteral("dd.MM.yy")), kMitte));
        // Marks a game whose header carries a FEN, a given position.
        t->setItem(i, 3, zelle(k.fen.isEmpty() ? QString() : QStringLiteral("F"), kMitte));
        t->setItem(i, 4, zelle(QString::number(k.runde), kRechts));
        t->setItem(i, 5, zelle(k.eco, kMitte));
        t->setItem(i, 6, zelle(QStringLiteral(" ") + k.weiss));
        t->setItem(i, 7, zelle(QString::number(k.weissElo), kRechts));
        t->setItem(i, 8, zelle(QStringLiteral(" ") + k.schwarz));
        t->setItem(i, 9, zelle(QString::number(k.schwarzElo), kRechts));
        t->setItem(i, 10, zelle(k.ergebnis, kMitte));
    }

    // The widths above are the least; dates, numbers and names of these fonts need more.
    passeSpaltenAn(t);

    fPartien = partien;
    // A single game is selected at once. The table's signals are not blocked, so this runs the
    // selection slot and enables both buttons.
    if (partien.size() == 1) t->selectRow(0);

    // From here on, switching to the other radio button ends the dialog.
    ui->ApplDirRadio->blockSignals(false);
    ui->PgnDirRadio->blockSignals(false);
}

PgnLadenDialog::~PgnLadenDialog() {
    delete ui;
}

int PgnLadenDialog::exec() {
    if (sTestAntwort) return sTestAntwort(*this);
    return QDialog::exec();
}

QString PgnLadenDialog::waehleDatei(QWidget* parent) {
    if (sTestDateiwahl) return sTestDateiwahl(parent);
    QFileDialog dialog(parent, QString(), QString(), QString());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("*.pgn"));
    dialog.setViewMode(QFileDialog::Detail);
    const QString letzte = gEinstellungen.PgnLadeDateiname;
    if (!letzte.isEmpty()) {
        // A stored folder is simply opened. For a stored file such as "/spiele/a.pgn" the dialog
        // opens "/spiele" and preselects "a.pgn".
        const QFileInfo info(letzte);
        if (info.isDir()) {
            dialog.setDirectory(letzte);
        } else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

// Gives the fully selected rows in ascending order. The selection model does not promise an order,
// and DeleteClick relies on this one.
QList<int> PgnLadenDialog::gewaehlteZeilen() const {
    QList<int> zeilen;
    for (const QModelIndex& i : ui->tableWidget->selectionModel()->selectedRows())
        zeilen.append(i.row());
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

// Several games can be deleted together, but loading needs exactly one.
void PgnLadenDialog::on_tableWidget_itemSelectionChanged() {
    const int n = gewaehlteZeilen().size();
    ui->deleteButton->setEnabled(n >= 1);
    ui->okButton->setEnabled(n == 1);
}

// Takes the top row of the first selected range. The button is enabled for one selected row, which
// is then that row. A double click arrives here without passing the button, so an empty selection
// and a row beyond fPartien are checked again; in both cases the dialog stays open.
void PgnLadenDialog::OkClick() {
    const QList<QTableWidgetSelectionRange> bereiche = ui->tableWidget->selectedRanges();
    if (bereiche.isEmpty()) return;
    const int zeile = bereiche.first().topRow();
    if (zeile < 0 || zeile >= fPartien.size()) return;
    fAuswahl = fPartien.at(zeile);
    done(1);
}

// Loads the selected row, not the one in index; the first click of the pair has normally selected
// it.
void PgnLadenDialog::on_tableWidget_doubleClicked(QModelIndex index) {
    Q_UNUSED(index);
    OkClick();
}

void PgnLadenDialog::DeleteClick() {
    const QList<int> zeilen = gewaehlteZeilen();
    if (zeilen.isEmpty()) return;
    const QString frage =
        zeilen.size() == 1
            ? fSprachen->text(661, QStringLiteral("Möchten Sie die ausgewählte Partie löschen?"))
            : fSprachen->text(662, QStringLiteral("Möchten Sie die")) + QStringLiteral(" ") +
                  QString::number(zeilen.size()) + QStringLiteral(" ") +
                  fSprachen->text(663, QStringLiteral(" Partie(n) löschen?"));
    MeldeDialog meldung(true, QLatin1Char('?'), frage, 1, nullptr);
    // No or Esc returns to the list with the selection unchanged.
    if (meldung.exec() != 1) return;

    fLoeschBereiche.clear();
    // Runs from the last row to the first, so that cutting the ranges in this order leaves the
    // offsets of the remaining ones valid. With rows 1 and 4 selected, row 4 comes first, and its
    // removal does not move row 1. This presumes that the headers are listed in file order.
    for (int i = zeilen.size() - 1; i >= 0; --i) {
        const int z = zeilen.at(i);
        if (z >= fPartien.size()) continue;
        const PgnKopf& k = fPartien.at(z);
        const bool letzte = z == fPartien.size() - 1;
        // The record knows where it ends in the listed text; a record without that end
        // stops before the next game, so that game is never cut with it.
        int ende = k.ende;
        // If the end is unknown and the next game starts at 500, the range ends at 499. The last
        // game has no successor and keeps its negative end.
        if (ende < 0 && !letzte) ende = fPartien.at(z + 1).start - 1;
        fLoeschBereiche.append(qMakePair(int(k.start), ende));
    }
    done(100);
}

void PgnLadenDialog::on_pathButton_clicked() {
    const QString datei = waehleDatei(this);
    // Cancelling the file dialog leaves this one open and the settings as they were.
    if (datei.isEmpty()) return;
    gEinstellungen.PgnLadeDateiname = QDir::toNativeSeparators(datei);
    // Makes the picked file the source to list, even if the program's own file was chosen before.
    // Both settings are written before done(), so they are already stored when exec() returns 101.
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    schreibeEinstellungen();
    done(101);
}

// Switching fires toggled on both buttons, with false on the one left and true on the one chosen.
// Ignoring false means that one click saves once and ends the dialog once.
void PgnLadenDialog::on_ApplDirRadio_toggled(bool p_Checked) {
    if (!p_Checked) return;
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
    schreibeEinstellungen();
    done(101);
}

// Leaves PgnLadeDateiname as it is, so the source becomes the file chosen last; the button is
// hidden when that name is empty.
void PgnLadenDialog::on_PgnDirRadio_toggled(bool p_Checked) {
    if (!p_Checked) return;
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    schreibeEinstellungen();
    done(101);
}

void PgnLadenDialog::CancelClick() {
    done(0);
}
