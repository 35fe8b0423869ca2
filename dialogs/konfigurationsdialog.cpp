/*
 * Fills the settings form from gEinstellungen and, on OK, copies the widgets back into that same
 * global, writes it out and loads the chosen language. The constructor does the whole setup:
 * styles, captions, fonts and values, then the fitting of the lists and the page once their
 * content is in place. Until on_okButton_clicked runs, the settings stay untouched, so cancelling
 * just ends with 0. A caller reads the result of exec() and can then ask holeSchriftGeaendert().
 * When sTestAntwort is set, exec() calls it and starts no event loop.
 */
#include "konfigurationsdialog.h"
#include "ui_konfigurationsdialog.h"

#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "textpassung.h"

#include <QApplication>
#include <QIntValidator>
#include <QUrl>

std::function<int(KonfigurationsDialog&)> KonfigurationsDialog::sTestAntwort;

// Stands at global scope because Q_INIT_RESOURCE declares a function of its own and does not work
// inside a namespace.
static void ladeKnopfBilder() {
    Q_INIT_RESOURCE(icons);
}

namespace {
// A partially checked box counts as checked too; Qt::Unchecked alone gives false.
bool angehakt(const QCheckBox* box) {
    return box->checkState() != Qt::Unchecked;
}

// QIntValidator lets a too large number of the right length through as "intermediate";
// this one refuses every keystroke that leaves the range.
class ZahlPruefer : public QIntValidator {
public:
    // The lower bound is fixed at 0, so a field accepts 0 to hoechstens. The owner deletes the
    // validator.
    ZahlPruefer(int hoechstens, QObject* besitzer) : QIntValidator(0, hoechstens, besitzer) {}
    // Checks the characters first and the value second. With a limit of 12, "1" and "12" are
    // accepted, while "13" and "-1" are invalid, so the line edit refuses the keystroke that would
    // produce them.
    State validate(QString& text, int&) const override {
        // Lets the user clear the field before typing a new number. Such an empty field can still
        // be there on OK, where toInt() turns it into 0.
        if (text.isEmpty()) return Intermediate;
        // isDigit() is also true for digits of other scripts; the comparison with '9' keeps just
        // the ASCII ones.
        for (const QChar c : text)
            if (!c.isDigit() || c.unicode() > '9') return Invalid;
        bool ok = false;
        const int zahl = text.toInt(&ok);
        // ok is false when the digits overflow an int, so a very long number is refused as well.
        // Leading zeros pass: "007" counts as 7.
        return ok && zahl <= top() ? Acceptable : Invalid;
    }
};

void zahlFeld(QLineEdit* feld, int wert, int hoechstens, QObject* besitzer) {
    feld->setText(QString::number(wert));
    feld->setMaximumWidth(58);
    // Set after the text, so a stored value outside the range is still shown.
    feld->setValidator(new ZahlPruefer(hoechstens, besitzer));
}
} // namespace

KonfigurationsDialog::KonfigurationsDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::KonfigurationsDialog) {
    ladeKnopfBilder();
    QFont schrift = QApplication::font();
    ui->setupUi(this);
    fSprachen = Languages::instance(this);

    ui->SpracheComboBox->setFixedHeight(22);
    ui->AnfangComboBox->setFixedHeight(22);
    ui->BrettDesignComboBox->setFixedHeight(22);
    // Takes the "?" button out of the title bar. Done before the dialog is shown, because changing
    // window flags hides a visible window.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(fSprachen->text(1500, QStringLiteral("Konfigurationsdialog")));
    setFixedSize(size());
    // A font needs a pixel size above zero, so a missing or negative setting falls back to 12.
    schrift.setPixelSize(gSchriftNormal > 0 ? gSchriftNormal : 12);

    // The colour variables are placed between the braces of a rule, whereas gStyleScrollBarV and
    // auswahlListenStil() follow the last closing brace and so have to bring complete rules of
    // their own.
    setStyleSheet(QStringLiteral("*                  { ") + gStyleColorBack1 +
                  QStringLiteral("} QComboBox          { ") + gStyleColorBack0 +
                  QStringLiteral("} QLineEdit          { ") + gStyleColorBack0 +
                  QStringLiteral("} QToolButton        { ") + gStyleColorBack0 +
                  QStringLiteral("} QLabel             { ") + gStyleColorBack1 +
                  QStringLiteral("} ") + gStyleScrollBarV + auswahlListenStil());

    // The explicit element type is needed: the widgets have different classes, from which the loop
    // could not deduce a common one. Labels and line edits get the same font further down.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->SpracheComboBox, ui->GrosseSchriftCheckBox, ui->MarkiereZugCheckBox,
             ui->BrettDesignComboBox, ui->AutoLadenCheckBox, ui->HinweisDatenverlustCheckBox,
             ui->AnfangComboBox, ui->WertetabelleCheckBox})
        w->setFont(schrift);

    ui->AllgemeinGroupBox->setTitle(fSprachen->text(1600, QStringLiteral("Allgemein")));
    // Bilingual and not taken from the language table, so it reads the same whichever language is
    // loaded.
    ui->SpracheLabel->setText(QStringLiteral("Sprache (Language)"));
    ui->NameMenschLabel->setText(fSprachen->text(1510, QStringLiteral("Wie ist Ihr Name?")));
    ui->BrettdesignLabel->setText(fSprachen->text(1517, QStringLiteral("Brettdesign")));
    ui->AnfangLabel->setText(fSprachen->text(1521, QStringLiteral("Wer fängt an?")));
    ui->BewertungGroupBox->setTitle(fSprachen->text(1605, QStringLiteral("Bewertung der Züge")));
    ui->StartphaseLabel->setText(
        fSprachen->text(1523, QStringLiteral("Startphase (0..12 Züge; *7)")));
    ui->ZufallLabel->setText(fSprachen->text(1525, QStringLiteral("Zufall (0..100%; *30%)")));
    ui->QuandelZeitLabel->setText(
        fSprachen->text(1527, QStringLiteral("Quandel Rechenzeit (Schwierigkeit Profi *7 Sek.)")));
    ui->DateinameGroupBox->setTitle(
        fSprachen->text(1610, QStringLiteral("Dateiname Konfiguration")));

    // The form puts the box right of its caption.
    ui->GrosseSchriftCheckBox->setText(fSprachen->text(1515, QStringLiteral("große Schrift")));
    ui->MarkiereZugCheckBox->setText(
        fSprachen->text(1516, QStringLiteral("Letzten Zug markieren")));
    ui->AutoLadenCheckBox->setText(
        fSprachen->text(1518, QStringLiteral("Automatisches Laden letzte Partie")));
    ui->HinweisDatenverlustCheckBox->setText(
        fSprachen->text(1520, QStringLiteral("Hinweis Datenverlust")));
    ui->WertetabelleCheckBox->setText(fSprachen->text(1530, QStringLiteral("Html Wertetabelle")));

    // The folder is shown as text, never as markup.
    const QString ziel =
        gArbeitsverzeichnis.isEmpty()
            ? QString()
            : QUrl::fromLocalFile(gArbeitsverzeichnis).toString(QUrl::FullyEncoded);
    ui->DateinameLabel->setTextFormat(Qt::RichText);
    ui->DateinameLabel->setText(
        QStringLiteral("<a href=\"") + ziel.toHtmlEscaped() + QStringLiteral("\">") +
        (gArbeitsverzeichnis + kEinstellungsDatei).toHtmlEscaped() + QStringLiteral("</a>"));
    ui->DateinameLabel->setTextInteractionFlags(
        Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    ui->DateinameLabel->setOpenExternalLinks(true);

    ui->okButton->setIcon(QIcon(QStringLiteral(":/Icons/Fertig")));
    ui->okButton->setIconSize(QSize(30, 30));
    ui->okButton->setToolTip(fSprachen->text(1650, QStringLiteral("Konfiguration speichern")));
    ui->cancelButton->setIcon(QIcon(QStringLiteral(":/Icons/Abbruch")));
    ui->cancelButton->setIconSize(QSize(30, 30));
    ui->cancelButton->setToolTip(fSprachen->text(1655, QStringLiteral("Abbruch")));

    for (QLabel* l : findChildren<QLabel*>()) l->setFont(schrift);
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setFont(schrift);

    // Fields, lists and boxes of both groups stand in one column, as the form has them with
    // its short captions: a caption is 200 pixels wide, a box 210 pixels from its caption's start.
    richteSpalteAus({ui->SpracheLabel, ui->NameMenschLabel, ui->BrettdesignLabel, ui->AnfangLabel,
                     ui->StartphaseLabel, ui->ZufallLabel, ui->QuandelZeitLabel},
                    {ui->GrosseSchriftCheckBox, ui->MarkiereZugCheckBox, ui->AutoLadenCheckBox,
                     ui->HinweisDatenverlustCheckBox, ui->WertetabelleCheckBox},
                    200, 10);

    const Einstellungen& e = gEinstellungen;
    // The position in the list is the stored value: 2 means "Français". Here and in the two lists
    // below, OK saves currentIndex() and not the item data, so inserting or reordering entries
    // would change the meaning of settings already saved.
    ui->SpracheComboBox->addItem(QStringLiteral("Deutsch"), 0);
    ui->SpracheComboBox->addItem(QStringLiteral("English"), 1);
    ui->SpracheComboBox->addItem(QStringLiteral("Français"), 2);
    ui->SpracheComboBox->addItem(QStringLiteral("Türkce"), 3);
    ui->SpracheComboBox->setCurrentIndex(e.Sprache);
    ui->NameEdit->setText(e.NameMensch1);
    ui->GrosseSchriftCheckBox->setChecked(e.grosseSchrift);
    ui->MarkiereZugCheckBox->setChecked(e.markiereLetztenZug);
    ui->BrettDesignComboBox->addItem(fSprachen->text(9600, QStringLiteral("Klassisch")), 0);
    ui->BrettDesignComboBox->addItem(fSprachen->text(9605, QStringLiteral("Holz")), 1);
    ui->BrettDesignComboBox->setCurrentIndex(e.Brettdesign);
    ui->AutoLadenCheckBox->setChecked(e.PgnAutoLaden);
    ui->HinweisDatenverlustCheckBox->setChecked(e.HinweisDatenverlust);
    ui->AnfangComboBox->addItem(fSprachen->text(1540, QStringLiteral("Mensch")), 0);
    ui->AnfangComboBox->addItem(fSprachen->text(1542, QStringLiteral("Computer")), 1);
    ui->AnfangComboBox->addItem(fSprachen->text(1544, QStringLiteral("Egal")), 2);
    ui->AnfangComboBox->setCurrentIndex(e.WerFaengtAn);
    zahlFeld(ui->StartphaseEdit, e.StartEnde, 12, this);
    zahlFeld(ui->ZufallEdit, e.Zufall, 100, this);
    // The field lets 0 through, but OK stores at least 1.
    zahlFeld(ui->QuandelZeitEdit, e.QuandelZeit, 99, this);
    // The locked field still shows its value, and OK still reads it from there.
    if (gStrengesSpiel != 0) ui->QuandelZeitEdit->setEnabled(false);
    ui->WertetabelleCheckBox->setChecked(e.HTML_Wertetabelle);

    for (QComboBox* c : {ui->SpracheComboBox, ui->BrettDesignComboBox, ui->AnfangComboBox})
        passeAuswahlAn(c);
    wachseMitSeite(this, ui->scrollArea);
}

// Frees just the struct of widget pointers; the widgets are children of the dialog and go with it.
KonfigurationsDialog::~KonfigurationsDialog() {
    delete ui;
}

int KonfigurationsDialog::exec() {
    if (sTestAntwort) return sTestAntwort(*this);
    return QDialog::exec();
}

// Connected by its name when setupUi runs, so renaming the slot or the button would silently cut
// the connection.
void KonfigurationsDialog::on_okButton_clicked() {
    Einstellungen& e = gEinstellungen;
    // Has to come before e.grosseSchrift is overwritten, since it compares the old value with the
    // new. Switching the large font off does not set the flag.
    if (!e.grosseSchrift && angehakt(ui->GrosseSchriftCheckBox)) fSchriftGeaendert = true;

    e.Sprache = ui->SpracheComboBox->currentIndex();
    e.NameMensch1 = ui->NameEdit->text();
    e.grosseSchrift = angehakt(ui->GrosseSchriftCheckBox);
    e.markiereLetztenZug = angehakt(ui->MarkiereZugCheckBox);
    e.Brettdesign = ui->BrettDesignComboBox->currentIndex();
    e.PgnAutoLaden = angehakt(ui->AutoLadenCheckBox);
    e.HinweisDatenverlust = angehakt(ui->HinweisDatenverlustCheckBox);
    e.WerFaengtAn = ui->AnfangComboBox->currentIndex();
    e.StartEnde = ui->StartphaseEdit->text().toInt();
    e.Zufall = ui->ZufallEdit->text().toInt();
    // An empty field or a 0 becomes 1, so the stored time is never below one.
    e.QuandelZeit = qMax(1, ui->QuandelZeitEdit->text().toInt());
    e.HTML_Wertetabelle = angehakt(ui->WertetabelleCheckBox);

    schreibeEinstellungen();
    fSprachen->ladeSprache(e.Sprache);
    done(1);
}

void KonfigurationsDialog::on_cancelButton_clicked() {
    done(0);
}
