/*
 * Asks for the player's name and the program language, the language being chosen by clicking a
 * flag. The constructor fills the name from gEinstellungen, and the flag click writes name and
 * language back there and ends the dialog with 1. Closing it any other way, such as with Escape,
 * ends with 0 and leaves the settings alone.
 */
#include "startdialog.h"
#include "ui_startdialog.h"

#include "einstellungen.h"
#include "globals.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

// Shared by all instances and empty by default, in which case exec shows the real dialog.
std::function<int(StartDialog&)> StartDialog::sTestAntwort;

// Kept as a function at global scope because Q_INIT_RESOURCE must not be used inside a namespace.
static void ladeStartBilder() {
    Q_INIT_RESOURCE(bilder);
}

StartDialog::StartDialog(QWidget* parent) : QDialog(parent), ui(new Ui::StartDialog) {
    ladeStartBilder();
    ui->setupUi(this);

    const QPixmap deutsch(QStringLiteral(":/Icons/FahneDeutsch"));
    const QPixmap englisch(QStringLiteral(":/Icons/FahneGrossbritanien"));
    const QPixmap franzoesisch(QStringLiteral(":/Icons/FahneFrankreich"));
    const QPixmap tuerkisch(QStringLiteral(":/Icons/FahneTuerkei"));

    // The size has to be set before setFixedSize freezes it and before the header picture is
    // scaled to it: 500 - 10 gives a picture 490 wide.
    resize(500, 450);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("Kormeta"));
    setFixedSize(size());

    QFont schrift = QApplication::font();
    schrift.setPixelSize(gSchriftGross > 0 ? gSchriftGross : 14);

    setStyleSheet(QStringLiteral("QDialog      { ") + gStyleColorBack1 +
                  QStringLiteral("}QLineEdit    { ") + gStyleColorBack0 +
                  QStringLiteral("}QToolButton  { ") + gStyleColorBack0 +
                  QStringLiteral("} QLabel       { ") + gStyleColorBack1 +
                  QStringLiteral("}QGroupBox    { ") + gStyleColorBack1 + QStringLiteral("}"));

    const QPixmap kopf(QStringLiteral(":/Bilder/Headimg"));
    if (!kopf.isNull())
        ui->label_Pix->setPixmap(kopf.scaledToWidth(width() - 10, Qt::FastTransformation));
    ui->label_Pix->setAlignment(Qt::AlignCenter);

    ui->NameEdit->setText(gEinstellungen.NameMensch1);

    const QSize flagge(84, 60);
    // The flags are stretched to 84 x 60 whatever their own proportions, so the four buttons
    // match. A missing picture leaves the button without an icon but still usable.
    const auto setzeFlagge = [&flagge](QToolButton* knopf, const QPixmap& bild) {
        knopf->setIconSize(flagge);
        if (!bild.isNull())
            knopf->setIcon(bild.scaled(flagge, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    };
    setzeFlagge(ui->DeutschButton, deutsch);
    setzeFlagge(ui->EnglischButton, englisch);
    setzeFlagge(ui->FranzoesischButton, franzoesisch);
    setzeFlagge(ui->TuerkischButton, tuerkisch);

    for (QLabel* l : findChildren<QLabel*>()) l->setFont(schrift);
    // With the old name selected, typing replaces it at once.
    ui->NameEdit->selectAll();
}

StartDialog::~StartDialog() {
    delete ui;
}

int StartDialog::exec() {
    if (sTestAntwort) return sTestAntwort(*this);
    return QDialog::exec();
}

// Common end of the four flag buttons. Both values go into the global settings before done(1), so
// the caller finds them there when exec returns.
void StartDialog::waehleSprache(int sprache) {
    // Stored as typed; only an empty field keeps the name from before.
    if (!ui->NameEdit->text().isEmpty()) gEinstellungen.NameMensch1 = ui->NameEdit->text();
    gEinstellungen.Sprache = sprache;
    done(1);
}

// The stored language numbers are 0 German, 1 English, 2 French and 3 Turkish.
void StartDialog::on_DeutschButton_clicked() {
    waehleSprache(0);
}
void StartDialog::on_EnglischButton_clicked() {
    waehleSprache(1);
}
void StartDialog::on_FranzoesischButton_clicked() {
    waehleSprache(2);
}
void StartDialog::on_TuerkischButton_clicked() {
    waehleSprache(3);
}
