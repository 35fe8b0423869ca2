/*
 * Runs the panel for setting up a position: the user picks a piece kind, the side to move and the
 * open castlings, and the result is kept as a FEN in fFen. The board itself lives with the owner,
 * which passes it to aktualisiereFEN; that call corrects the castling boxes, reads them together
 * with the side to move, and writes fFen. Board commands and the end of set-up leave as signals.
 * OK emits its signal only after the FEN has been read back, a legal move has been found and the
 * data-loss check has agreed. setBrett and getBrett merely hold a copy of the starting board,
 * apart from the position being built.
 */
#include "setzefigurenform.h"
#include "ui_setzefigurenform.h"

#include "controller.h"
#include "fenstellung.h"
#include "globals.h"
#include "hilfedialog.h"
#include "kmengine.h"
#include "languages.h"
#include "meldedialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>
#include <algorithm>

// Stays at global scope because Q_INIT_RESOURCE declares the resource function in the namespace
// around it, so inside the unnamed namespace below it would not link.
static void ladeFormBilder() {
    Q_INIT_RESOURCE(icons);
}

namespace {
// Tells palette buttons from command buttons by the prefix of their object name in the .ui form:
// "swDameButton" matches, "seiteTauschenButton" does not. A new button whose name starts with sw
// or ws would be styled, enabled and unticked along with the palette.
bool istPalettenKnopf(const QString& name) {
    return name.startsWith(QLatin1String("sw")) || name.startsWith(QLatin1String("ws"));
}
bool enthaeltEines(const QList<int>& liste, int a, int b) {
    return liste.contains(a) || liste.contains(b);
}
} // namespace

// Fills the form from the running game's state. The slots named on_..._clicked have no connect
// here; setupUi links them by object name, so renaming a widget or its slot silently breaks the
// link. Setting a box with setChecked does not emit clicked, so this initialisation does not run
// those slots.
SetzeFigurenForm::SetzeFigurenForm(bool weissAmZug, bool kormetaHatWeiss, bool datenverlustPruefen,
                                   quint32 rochaden, int breite, Controller* controller,
                                   QWidget* parent)
    : QWidget(parent), ui(new Ui::SetzeFigurenForm), fController(controller) {
    ladeFormBilder();
    ui->setupUi(this);
    fFen.clear();

    QFont schrift = QApplication::font();
    setFixedWidth(breite);

    ui->wsBauerButton->setIcon(QIcon(QStringLiteral(":/Figuren/BauerWS2")));
    ui->wsPferdButton->setIcon(QIcon(QStringLiteral(":/Figuren/PferdWS2")));
    ui->wsLaeuferButton->setIcon(QIcon(QStringLiteral(":/Figuren/LaeuferWS2")));
    ui->wsTurmButton->setIcon(QIcon(QStringLiteral(":/Figuren/TurmWS2")));
    ui->wsDameButton->setIcon(QIcon(QStringLiteral(":/Figuren/DameWS2")));
    ui->swBauerButton->setIcon(QIcon(QStringLiteral(":/Figuren/BauerSW2")));
    ui->swPferdButton->setIcon(QIcon(QStringLiteral(":/Figuren/PferdSW2")));
    ui->swLaeuferButton->setIcon(QIcon(QStringLiteral(":/Figuren/LaeuferSW2")));
    ui->swTurmButton->setIcon(QIcon(QStringLiteral(":/Figuren/TurmSW2")));
    ui->swDameButton->setIcon(QIcon(QStringLiteral(":/Figuren/DameSW2")));

    // QFont accepts only pixel sizes above zero, hence the fallback to 12 for an unset size.
    schrift.setPixelSize(gSchriftNormal > 0 ? gSchriftNormal : 12);
    fLanguages = Languages::instance(this);
    fLetzterZug = Zug{};
    fHilfeDialog = nullptr;
    fDatenverlustPruefen = datenverlustPruefen;

    // A window shortcut fires wherever the focus is in the window that holds this panel. It calls
    // the slot directly instead of clicking the button, so the button's enabled state does not
    // hold it back.
    const auto kurzwahl = [this](QKeySequence taste, void (SetzeFigurenForm::*slot)()) {
        auto* k = new QShortcut(taste, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(k, &QShortcut::activated, this, slot);
    };
    kurzwahl(QKeySequence(Qt::Key_F1), &SetzeFigurenForm::on_hilfeButton_clicked);
    kurzwahl(QKeySequence(Qt::Key_F2), &SetzeFigurenForm::on_StartbrettButton_clicked);
    kurzwahl(QKeySequence(Qt::Key_F3), &SetzeFigurenForm::on_seiteTauschenButton_clicked);
    kurzwahl(QKeySequence(Qt::Key_Escape), &SetzeFigurenForm::on_cancelButton_clicked);
    // Return is the main key and Enter the one on the number pad; Qt reports them as different
    // keys.
    kurzwahl(QKeySequence(Qt::Key_Return), &SetzeFigurenForm::on_okButton_clicked);
    kurzwahl(QKeySequence(Qt::Key_Enter), &SetzeFigurenForm::on_okButton_clicked);

    ui->weissAmZugCheckBox->setChecked(weissAmZug);
    ui->weissAmZugCheckBox->setText(fLanguages->text(2006, QStringLiteral("Am Zug ist weiß")));
    // Without an engine player the choice of its colour has no meaning, so the box is locked,
    // though it still shows the value passed in.
    if (gMenschGegenMensch) ui->KormetaHatWeissCheckBox->setEnabled(false);
    ui->KormetaHatWeissCheckBox->setChecked(kormetaHatWeiss);
    ui->KormetaHatWeissCheckBox->setText(
        fLanguages->text(2005, QStringLiteral(" Kormeta hat weiß")));

    // Each box mirrors one right in the rochaden bit set. They are not compared with a board here;
    // that happens at the first pruefeRochaden.
    ui->RochadeSwGrossCheckBox->setChecked(
        Rochaderechte::hat(rochaden, Rochaderechte::schwarzLang));
    ui->RochadeSwGrossCheckBox->setText(fLanguages->text(2012, QStringLiteral("schwarz groß")));
    ui->RochadeSwKleinCheckBox->setChecked(
        Rochaderechte::hat(rochaden, Rochaderechte::schwarzKurz));
    ui->RochadeSwKleinCheckBox->setText(fLanguages->text(2013, QStringLiteral("schwarz klein")));
    ui->RochadeWsGrossCheckBox->setChecked(Rochaderechte::hat(rochaden, Rochaderechte::weissLang));
    ui->RochadeWsGrossCheckBox->setText(fLanguages->text(2010, QStringLiteral("weiß groß")));
    ui->RochadeWsKleinCheckBox->setChecked(Rochaderechte::hat(rochaden, Rochaderechte::weissKurz));
    ui->RochadeWsKleinCheckBox->setText(fLanguages->text(2011, QStringLiteral("weiß klein")));

    const QSize iconGroesse(gIconGroesse, gIconGroesse);
    const auto befehl = [&iconGroesse](QToolButton* k, const QIcon& icon, const QString& tipp) {
        k->setIcon(icon);
        k->setIconSize(iconGroesse);
        k->setToolTip(tipp);
    };
    befehl(ui->StartbrettButton, QIcon(QStringLiteral(":/Icons/Restart")),
           fLanguages->text(71, QStringLiteral("Startbrett")));
    befehl(ui->seiteTauschenButton, QIcon(QStringLiteral(":/Icons/SeiteTauschen")),
           fLanguages->text(74, QStringLiteral("Seitentausch")));
    // The pixmap is scaled only if the resource was found; otherwise the button gets an empty icon
    // and keeps its tooltip.
    const QPixmap leer(QStringLiteral(":/Icons/Brett3"));
    befehl(ui->leeresBrettButton,
           leer.isNull()
               ? QIcon()
               : QIcon(leer.scaled(45, 45, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
           fLanguages->text(2020, QStringLiteral("Leeres Brett")));
    befehl(ui->hilfeButton, QIcon(QStringLiteral(":/Icons/Hilfe")),
           fLanguages->text(115, QStringLiteral("Hilfe")));
    befehl(ui->cancelButton, QIcon(QStringLiteral(":/Icons/Abbruch")),
           fLanguages->text(2101, QStringLiteral("Abbruch: Eingaben rückgängig machen")));
    befehl(ui->okButton, QIcon(QStringLiteral(":/Icons/Fertig")),
           fLanguages->text(2100, QStringLiteral("Fertig: Zurück zum Spiel")));
    // fFen is still empty at this point, so there is nothing to accept yet.
    ui->okButton->setEnabled(false);

    for (QToolButton* k : findChildren<QToolButton*>()) {
        // Palette buttons have to be checkable, since the checked state is the only record of the
        // chosen piece and gewaehlteFigur reads it back. The other buttons act once per click.
        if (istPalettenKnopf(k->objectName())) {
            k->setIconSize(QSize(45, 45));
            k->setCheckable(true);
            k->setStyleSheet(QStringLiteral("QToolButton:checked {") + gStyleColorBack3 +
                             QStringLiteral("border: none}QToolButton {") + gStyleColorBack2 +
                             QStringLiteral("border: none}"));
        } else {
            k->setStyleSheet(QStringLiteral("QToolButton {") + gStyleColorBack0 +
                             QStringLiteral("}"));
        }
    }

    for (QCheckBox* c : findChildren<QCheckBox*>()) {
        c->setFont(schrift);
        c->setLayoutDirection(Qt::LeftToRight);
    }

    ui->offeneRochadenLabel->setText(fLanguages->text(2015, QStringLiteral("Offene Rochaden")));
    QFont ueberschrift = schrift;
    ueberschrift.setUnderline(true);
    ueberschrift.setWeight(QFont::Bold);
    ui->offeneRochadenLabel->setFont(ueberschrift);
}

// The help window has no parent, so it would outlive the panel unless closed here.
// WA_DeleteOnClose then deletes it.
SetzeFigurenForm::~SetzeFigurenForm() {
    if (fHilfeDialog) fHilfeDialog->close();
    delete ui;
}

void SetzeFigurenForm::setOkButtonEnabled(bool an) {
    ui->okButton->setEnabled(an);
}

bool SetzeFigurenForm::kormetaHatWeiss() const {
    return ui->KormetaHatWeissCheckBox->isChecked();
}

// Black codes are positive and White's are their negatives: a ticked white rook gives -600, a
// black one 600. Knight and bishop differ by one (360 and 361) so that the code still identifies
// the kind. The first ticked button wins; waehleFigur keeps it to one at a time.
int SetzeFigurenForm::gewaehlteFigur() const {
    const std::pair<QToolButton*, int> reihe[] = {
        {ui->wsBauerButton, -120}, {ui->wsPferdButton, -360},  {ui->wsLaeuferButton, -361},
        {ui->wsTurmButton, -600},  {ui->wsDameButton, -1100},  {ui->swBauerButton, 120},
        {ui->swPferdButton, 360},  {ui->swLaeuferButton, 361}, {ui->swTurmButton, 600},
        {ui->swDameButton, 1100}};
    for (const auto& [knopf, code] : reihe)
        if (knopf->isChecked()) return code;
    return 0;
}

// Enables the whole palette first, so that a kind whose piece has become free again returns, then
// locks the kinds with no free number. With {3, 15, 29} the white pawn, white queen and black rook
// stay enabled and the other seven are locked.
void SetzeFigurenForm::aktiviereFigurenButtons(QList<int> freieFiguren) {
    for (QToolButton* k : findChildren<QToolButton*>())
        if (istPalettenKnopf(k->objectName())) k->setEnabled(true);

    int weisseBauern = 0, schwarzeBauern = 0;
    for (const int nr : freieFiguren) {
        // Pawns own eight numbers each, 0-7 for White and 17-24 for Black; one free number is
        // enough to keep the button.
        if (nr >= 0 && nr <= 7) ++weisseBauern;
        if (nr >= 17 && nr <= 24) ++schwarzeBauern;
    }
    // Unticking matters as much as disabling: a disabled button can still be checked, and
    // gewaehlteFigur would go on returning its code.
    const auto sperre = [](QToolButton* k) {
        k->setEnabled(false);
        k->setChecked(false);
    };
    if (schwarzeBauern == 0) sperre(ui->swBauerButton);
    if (weisseBauern == 0) sperre(ui->wsBauerButton);

    // The other kinds own two consecutive numbers each, of which the first is listed: 14 stands
    // for 14 and 15. Numbers 16 and 33 belong to no palette button.
    const std::pair<QToolButton*, int> paare[] = {
        {ui->swDameButton, 31},    {ui->swTurmButton, 29}, {ui->swLaeuferButton, 27},
        {ui->swPferdButton, 25},   {ui->wsDameButton, 14}, {ui->wsTurmButton, 12},
        {ui->wsLaeuferButton, 10}, {ui->wsPferdButton, 8}};
    for (const auto& [knopf, erstes] : paare)
        if (!enthaeltEines(freieFiguren, erstes, erstes + 1)) sperre(knopf);
}

void SetzeFigurenForm::setBrett(const Brett& brett, bool weissUnten, bool markierungSichtbar) {
    fBrettKopie = brett;
    fWeissUntenKopie = weissUnten;
    fMarkierungSichtbar = markierungSichtbar;
}

// The array must hold at least as many elements as a Brett, because the copy takes its length from
// there.
void SetzeFigurenForm::setBrett(const qint32* brett, bool weissUnten, bool markierungSichtbar) {
    Brett b;
    std::copy(brett, brett + b.size(), b.begin());
    setBrett(b, weissUnten, markierungSichtbar);
}

void SetzeFigurenForm::getBrett(Brett& brett, bool& weissUnten, bool& markierungSichtbar) const {
    brett = fBrettKopie;
    weissUnten = fWeissUntenKopie;
    markierungSichtbar = fMarkierungSichtbar;
}

// The flag pointers may be null when the caller does not need them; brett must point to room for a
// whole Brett.
void SetzeFigurenForm::getBrett(qint32* brett, bool* weissUnten, bool* markierungSichtbar) const {
    std::copy(fBrettKopie.begin(), fBrettKopie.end(), brett);
    if (weissUnten) *weissUnten = fWeissUntenKopie;
    if (markierungSichtbar) *markierungSichtbar = fMarkierungSichtbar;
}

// Squares are numbered in rows ten apart, so 22-29 is Black's back rank from a to h and 92-99 is
// White's. That puts the kings on 26 and 96 and the rooks on the two ends. If only square 29 lacks
// its black rook, the short black box is cleared and locked while the long one stays usable.
void SetzeFigurenForm::pruefeRochaden(const Brett& brett) {
    const auto pruefe = [&brett](int koenigFeld, int koenig, int turm, QCheckBox* lang,
                                 int langFeld, QCheckBox* kurz, int kurzFeld) {
        // Both boxes are released before the test, so a king or rook put back makes its box usable
        // again. The tick does not come back by itself; this method only removes ticks.
        lang->setEnabled(true);
        kurz->setEnabled(true);
        const auto aus = [](QCheckBox* box) {
            box->setChecked(false);
            box->setEnabled(false);
        };
        // Without the king on its square neither castling is possible, whatever the rooks do.
        if (brett[koenigFeld] != koenig) {
            aus(lang);
            aus(kurz);
            return;
        }
        if (brett[langFeld] != turm) aus(lang);
        if (brett[kurzFeld] != turm) aus(kurz);
    };
    pruefe(26, Figur::Koenig, Figur::Turm, ui->RochadeSwGrossCheckBox, 22,
           ui->RochadeSwKleinCheckBox, 29);
    pruefe(96, -Figur::Koenig, -Figur::Turm, ui->RochadeWsGrossCheckBox, 92,
           ui->RochadeWsKleinCheckBox, 99);
}

void SetzeFigurenForm::aktualisiereFEN(const Brett& brett) {
    ui->okButton->setEnabled(true);
    const bool schwarz = !ui->weissAmZugCheckBox->isChecked();
    // Must run before the boxes are read below, otherwise the FEN could claim a castling right
    // whose king or rook is gone.
    pruefeRochaden(brett);
    FenStellung stellung;
    stellung.setzeBrett(brett);
    // The rights are built from zero out of the four boxes, so nothing of an earlier set survives.
    quint32 r = 0;
    r = Rochaderechte::setze(r, Rochaderechte::schwarzLang,
                             ui->RochadeSwGrossCheckBox->isChecked());
    r = Rochaderechte::setze(r, Rochaderechte::schwarzKurz,
                             ui->RochadeSwKleinCheckBox->isChecked());
    r = Rochaderechte::setze(r, Rochaderechte::weissLang, ui->RochadeWsGrossCheckBox->isChecked());
    r = Rochaderechte::setze(r, Rochaderechte::weissKurz, ui->RochadeWsKleinCheckBox->isChecked());
    fRochaden = r;
    fFen = stellung.schreibeFen(schwarz, fRochaden, fLetzterZug, 0, 1);
}

void SetzeFigurenForm::aktualisiereFEN(const qint32* brett) {
    Brett b;
    std::copy(brett, brett + b.size(), b.begin());
    aktualisiereFEN(b);
}

// Listeners of FigurAbwaehlen run after the buttons are cleared, so gewaehlteFigur gives them 0.
void SetzeFigurenForm::alleFigurenAbwaehlen() {
    for (QToolButton* k : findChildren<QToolButton*>())
        if (istPalettenKnopf(k->objectName())) k->setChecked(false);
    emit FigurAbwaehlen();
}

// Reached by presses on the bare panel and by those its child widgets leave unhandled; such a
// click drops the chosen piece.
void SetzeFigurenForm::mousePressEvent(QMouseEvent* event) {
    if (!event) return;
    alleFigurenAbwaehlen();
}

// Reads fFen back and lets a local engine list the moves. A FEN that cannot be read counts as
// having no legal move. The side to move comes from the check box, not from the flag that leseFen
// fills in.
bool SetzeFigurenForm::hatLegalenZug() const {
    FenStellung stellung;
    bool schwarz = false;
    if (stellung.leseFen(&schwarz, fFen) != 0) return false;
    Brett brett;
    stellung.holeBrett(brett);
    KmEngine engine;
    engine.setzeRochaden(stellung.rochaden());
    engine.setzeBrett(brett);
    engine.init(stellung.letzterZug(), 1000, 9);
    bool koenigSchlagbar = false;
    int wert = 0;
    engine.legaleZuege(!ui->weissAmZugCheckBox->isChecked(), 0, &koenigSchlagbar, &wert);
    Zug liste[kZuglisteGroesse];
    engine.getZugliste(liste);
    // An origin square of 0 in the first entry marks an empty list.
    return liste[0].von != 0;
}

void SetzeFigurenForm::on_okButton_clicked() {
    // Return and Enter arrive here even while the button is disabled.
    if (!ui->okButton->isEnabled()) return;
    // The palette lets a side have more pieces than a game can give it (a second queen
    // beside eight pawns): such a board is no position to play.
    FenStellung stellung;
    bool schwarz = false;
    // leseFen returns 0 for success. Testing it here first gives an impossible set of pieces its
    // own message instead of the one about the king below.
    if (stellung.leseFen(&schwarz, fFen) != 0) {
        MeldeDialog meldung(false, QLatin1Char('!'),
                            fLanguages->text(647, QStringLiteral("Die Stellung ist nicht möglich: "
                                                                 "so viele Figuren hat eine Seite "
                                                                 "in keiner Partie.")),
                            1, nullptr);
        meldung.exec();
        return;
    }
    if (!hatLegalenZug()) {
        // The text names the king of the side that is not to move: with White to move it is the
        // black one.
        const QString text =
            ui->weissAmZugCheckBox->isChecked()
                ? fLanguages->text(
                      2111, QStringLiteral("Der schwarze König darf nicht im Schach stehen."))
                : fLanguages->text(2110,
                                   QStringLiteral("Der weiße König darf nicht im Schach stehen."));
        MeldeDialog meldung(false, QLatin1Char('!'), text, 1, nullptr);
        meldung.exec();
        return;
    }
    // Asked last, so the user is not bothered about losing data for a position that would be
    // refused anyway. A refusal leaves the panel open with its state intact; without a controller
    // the question is skipped.
    if (fController && !fController->pruefeDatenverlust(fDatenverlustPruefen, this)) return;
    emit finishSetzeFiguren();
}

// Only asks the owner to swap sides; neither the board copy nor fFen changes in this method.
void SetzeFigurenForm::on_seiteTauschenButton_clicked() {
    ui->okButton->setEnabled(true);
    emit SeitenTauschSetzeFiguren();
}

void SetzeFigurenForm::on_cancelButton_clicked() {
    emit cancelSetzeFiguren();
}

// The boxes are ticked before the signal because pruefeRochaden never ticks any: a FEN rebuilt
// while the signal is handled takes them as they stand here.
void SetzeFigurenForm::on_StartbrettButton_clicked() {
    ui->RochadeWsGrossCheckBox->setChecked(true);
    ui->RochadeWsKleinCheckBox->setChecked(true);
    ui->RochadeSwGrossCheckBox->setChecked(true);
    ui->RochadeSwKleinCheckBox->setChecked(true);
    emit FENaufBrettSetzen(gStartFen);
}

void SetzeFigurenForm::on_leeresBrettButton_clicked() {
    emit FENaufBrettSetzen(gLeeresBrettFen);
}

// This and the next five slots answer user clicks only and leave fFen as it is; aktualisiereFEN is
// the one place that writes it after construction.
void SetzeFigurenForm::on_RochadeWsGrossCheckBox_clicked() {
    ui->okButton->setEnabled(true);
}
void SetzeFigurenForm::on_RochadeWsKleinCheckBox_clicked() {
    ui->okButton->setEnabled(true);
}
void SetzeFigurenForm::on_RochadeSwGrossCheckBox_clicked() {
    ui->okButton->setEnabled(true);
}
void SetzeFigurenForm::on_RochadeSwKleinCheckBox_clicked() {
    ui->okButton->setEnabled(true);
}
void SetzeFigurenForm::on_weissAmZugCheckBox_clicked() {
    ui->okButton->setEnabled(true);
}
void SetzeFigurenForm::on_KormetaHatWeissCheckBox_clicked() {
    ui->okButton->setEnabled(true);
}

// Clears the palette, then ticks the one button. A click on a button already chosen would toggle
// it off, so this also keeps it chosen. FigurAbwaehlen goes out in between, while no piece is
// ticked. knopf must be a QToolButton, as the cast does not check it.
void SetzeFigurenForm::waehleFigur(QWidget* knopf) {
    alleFigurenAbwaehlen();
    static_cast<QToolButton*>(knopf)->setChecked(true);
}

void SetzeFigurenForm::on_wsBauerButton_clicked() {
    waehleFigur(ui->wsBauerButton);
}
void SetzeFigurenForm::on_wsPferdButton_clicked() {
    waehleFigur(ui->wsPferdButton);
}
void SetzeFigurenForm::on_wsLaeuferButton_clicked() {
    waehleFigur(ui->wsLaeuferButton);
}
void SetzeFigurenForm::on_wsTurmButton_clicked() {
    waehleFigur(ui->wsTurmButton);
}
void SetzeFigurenForm::on_wsDameButton_clicked() {
    waehleFigur(ui->wsDameButton);
}
void SetzeFigurenForm::on_swBauerButton_clicked() {
    waehleFigur(ui->swBauerButton);
}
void SetzeFigurenForm::on_swPferdButton_clicked() {
    waehleFigur(ui->swPferdButton);
}
void SetzeFigurenForm::on_swLaeuferButton_clicked() {
    waehleFigur(ui->swLaeuferButton);
}
void SetzeFigurenForm::on_swTurmButton_clicked() {
    waehleFigur(ui->swTurmButton);
}
void SetzeFigurenForm::on_swDameButton_clicked() {
    waehleFigur(ui->swDameButton);
}

// Allows one help window at a time; while it is open, further clicks and F1 do nothing.
void SetzeFigurenForm::on_hilfeButton_clicked() {
    if (fHilfeDialog) return;
    fHilfeDialog = new HilfeDialog(1, nullptr);
    connect(fHilfeDialog, &QObject::destroyed, this, &SetzeFigurenForm::onHilfeDialogDestroyed);
    fHilfeDialog->setAttribute(Qt::WA_DeleteOnClose);
    fHilfeDialog->show();
}

// Runs when the closed help window is deleted. Resetting the pointer lets help be opened again and
// keeps the destructor from touching a dead object.
void SetzeFigurenForm::onHilfeDialogDestroyed(QObject*) {
    fHilfeDialog = nullptr;
}
