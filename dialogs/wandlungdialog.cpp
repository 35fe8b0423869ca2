/*
 * Offers the four promotion pieces as icon buttons and keeps the choice as a piece code. The
 * constructor takes the colour from flags, disables kinds without a free item and presets the
 * first kind still enabled. A button's slot overwrites the preset and ends exec with 1, after
 * which the caller reads holeFigur.
 */
#include "wandlungdialog.h"
#include "ui_wandlungdialog.h"

#include "globals.h"
#include "languages.h"

#include <QPixmap>

// Empty by default, so exec opens the real dialog. Being static, a hook that is set answers for
// every instance until it is cleared.
std::function<int(WandlungDialog&)> WandlungDialog::sTestAntwort;

namespace {
// Each kind has two item numbers; one of them being free is enough.
bool frei(const QList<int>& freieFiguren, int a, int b) {
    return freieFiguren.contains(a) || freieFiguren.contains(b);
}
} // namespace

WandlungDialog::WandlungDialog(int zug, int flags, QList<int> freieFiguren, QWidget* parent)
    : QDialog(parent), ui(new Ui::WandlungDialog) {
    Q_UNUSED(zug);
    ui->setupUi(this);
    fLanguages = Languages::instance(this);

    ui->myFrame->setFrameStyle(QFrame::Panel | QFrame::Plain);
    ui->myFrame->setLineWidth(2);

    const QPixmap dameWs(QStringLiteral(":/Figuren/DameWS2"));
    const QPixmap turmWs(QStringLiteral(":/Figuren/TurmWS2"));
    const QPixmap laeuferWs(QStringLiteral(":/Figuren/LaeuferWS2"));
    const QPixmap pferdWs(QStringLiteral(":/Figuren/PferdWS2"));
    const QPixmap dameSw(QStringLiteral(":/Figuren/DameSW2"));
    const QPixmap turmSw(QStringLiteral(":/Figuren/TurmSW2"));
    const QPixmap laeuferSw(QStringLiteral(":/Figuren/LaeuferSW2"));
    const QPixmap pferdSw(QStringLiteral(":/Figuren/PferdSW2"));

    // Only a title bar is asked for, without a close button.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("*  { ") + gStyleColorBack1 + QStringLiteral("} QLineEdit   { ") +
                  gStyleColorBack0 + QStringLiteral("} QToolButton { ") + gStyleColorBack0 +
                  QStringLiteral("} QLabel      { ") + gStyleColorBack1 +
                  QStringLiteral("} QFrame { ") + gStyleColorFore3 + gStyleColorBack1 +
                  QStringLiteral("}"));

    QToolButton* knoepfe[] = {ui->dameButton, ui->turmButton, ui->laeuferButton, ui->pferdButton};
    for (QToolButton* k : knoepfe) {
        k->setFixedSize(60, 60);
        k->setIconSize(QSize(60, 60));
    }

    // The lowest bit is ZugFlag::Schwarz.
    const bool schwarz = flags & 0x1;
    ui->dameButton->setIcon(schwarz ? dameSw : dameWs);
    ui->turmButton->setIcon(schwarz ? turmSw : turmWs);
    ui->laeuferButton->setIcon(schwarz ? laeuferSw : laeuferWs);
    ui->pferdButton->setIcon(schwarz ? pferdSw : pferdWs);

    // Black's items lie 17 above White's.
    const int versatz = schwarz ? 17 : 0;
    // For White the queen needs item 14 or 15, for Black 31 or 32.
    if (!frei(freieFiguren, 14 + versatz, 15 + versatz)) ui->dameButton->setEnabled(false);
    if (!frei(freieFiguren, 12 + versatz, 13 + versatz)) ui->turmButton->setEnabled(false);
    if (!frei(freieFiguren, 10 + versatz, 11 + versatz)) ui->laeuferButton->setEnabled(false);
    if (!frei(freieFiguren, 8 + versatz, 9 + versatz)) ui->pferdButton->setEnabled(false);

    setWindowTitle(fLanguages->text(410, QStringLiteral("Wandlung")));
    setFixedSize(size());

    // Must follow the enabling above. The preset is what holeFigur returns if the dialog ends
    // without a button, for example by Escape.
    if (ui->dameButton->isEnabled())
        fFigur = 1100;
    else if (ui->turmButton->isEnabled())
        fFigur = 600;
    else if (ui->laeuferButton->isEnabled())
        fFigur = 361;
    else if (ui->pferdButton->isEnabled())
        fFigur = 360;
    else
        fFigur = 0;
}

// The Ui object is no QObject child and must be deleted here; the widgets it points to belong to
// the dialog.
WandlungDialog::~WandlungDialog() {
    delete ui;
}

int WandlungDialog::exec() {
    if (sTestAntwort) return sTestAntwort(*this);
    return QDialog::exec();
}

void WandlungDialog::on_dameButton_clicked() {
    // Set before done, so the choice is in place when exec returns.
    fFigur = 1100;
    done(1);
}

void WandlungDialog::on_turmButton_clicked() {
    fFigur = 600;
    done(1);
}

void WandlungDialog::on_laeuferButton_clicked() {
    fFigur = 361;
    done(1);
}

void WandlungDialog::on_pferdButton_clicked() {
    fFigur = 360;
    done(1);
}
