#include "pgnspeicherndialog.h"
#include "ui_pgnspeicherndialog.h"

#include "globals.h"
#include "languages.h"
#include "meldedialog.h"
#include "textpassung.h"
#include "verschluesselung.h"

#include <QCalendarWidget>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

std::function<int(PgnSpeichernDialog&)> PgnSpeichernDialog::sTestAntwort;

namespace {
// A greeting for whoever finds it: shown instead of saving when White's name holds the
// trigger, and readable only with the trigger as the key.
const char* const kGeheimText =
    "53f8e1b0df6622624edf76d0c2defbf18dd3f31a7bc4d0d553c60d08597ca89a6719d7b46b92818a"
    "d6f7fdfe639b421b8f251f8a1fa498b671c612945eac7e2aec99e8e94f7caf73e81ead11e35be94b"
    "cd70b5e6b1f3e3f4f7878d29956f986d63bb0214e305581f4b91ffcc3c4f81f1789382e81194c262"
    "55af745829b838426d6623e3855ac0e0b1b7be7f81f6c90d6ea52f9e2316031ab5fd3633e8847de6"
    "fa41078737671562d13cb4082c65f58098c002dc6d81364669ebb415b9219b84a0c6c3a195b91fc9"
    "319bc139069707ca1344dc40b4811756a450d741ef31d7d7a832b7121992c37076778ce765ab94f5"
    "efad398eb5d11989a11e8644e6bfa246147dfb65e84a0871890e015cd0c6468b2a30e52569649410"
    "a7f976d6defc7bf5342e0fd7a7f66cf53d851404a19f38d56ecebb4664238df7396cf950a43d0ae0";
const QString kAusloeser = QStringLiteral("5271");

// QIntValidator lets a number above its top stand as unfinished input while it has no
// more digits than the top, so 5001 could be typed and saved; here it cannot be typed.
class ZahlPruefer : public QIntValidator {
public:
    ZahlPruefer(int unten, int oben, QObject* parent) : QIntValidator(unten, oben, parent) {}
    State validate(QString& eingabe, int& pos) const override {
        const State s = QIntValidator::validate(eingabe, pos);
        if (s != Intermediate || eingabe.isEmpty()) return s;
        bool ok = false;
        const int n = eingabe.toInt(&ok);
        return ok && (n > top() || n < bottom()) ? Invalid : s;
    }
};
} // namespace

PgnSpeichernDialog::PgnSpeichernDialog(PgnKopf* kopf, QWidget* parent)
    : QDialog(parent), ui(new Ui::PgnSpeichernDialog) {
    Q_INIT_RESOURCE(icons);
    QFont schrift;
    ui->setupUi(this);
    fKopf = kopf;

    connect(ui->okButton, &QToolButton::clicked, this, &PgnSpeichernDialog::ButtonClick);
    connect(ui->cancelButton, &QToolButton::clicked, this, &PgnSpeichernDialog::CancelClick);
    connect(ui->ladenButton, &QToolButton::clicked, this, &PgnSpeichernDialog::LadeClick);

    fSprachen = Languages::instance(this);
    ui->okSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(size());
    setWindowTitle(fSprachen->text(1000, QStringLiteral("Partie im PGN Format speichern")));
    ui->dateEdit->calendarWidget()->setFixedWidth(300);

    const QString datumStil =
        QStringLiteral("QDateEdit   { ") + gStyleColorBack0 + QStringLiteral("} ");
    ui->dateEdit->setStyleSheet(datumStil);
    setStyleSheet(QStringLiteral("*  { ") + gStyleColorBack1 + QStringLiteral("} QLineEdit   { ") +
                  gStyleColorBack0 + QStringLiteral("} QToolButton { ") + gStyleColorBack0 +
                  QStringLiteral("} ") + datumStil + gStyleScrollBarV + gStyleKalender);
    schrift.setPixelSize(gSchriftNormal > 0 ? gSchriftNormal : 12);

    const QList<QPair<QLabel*, QString>> beschriftungen = {
        {ui->DatumLabel, fSprachen->text(1005, QStringLiteral("Datum"))},
        {ui->BezeichnungLabel, fSprachen->text(1010, QStringLiteral("Bezeichnung"))},
        {ui->EcoLabel, fSprachen->text(1011, QStringLiteral("ECO (Eröffnung)"))},
        {ui->SpielortLabel, fSprachen->text(1012, QStringLiteral("Spielort"))},
        {ui->RundeLabel, fSprachen->text(1013, QStringLiteral("Runde"))},
        {ui->NameWeissLabel, fSprachen->text(1014, QStringLiteral("Name Weiß"))},
        {ui->NameSchwarzLabel, fSprachen->text(1015, QStringLiteral("Name Schwarz"))},
        {ui->ErgebnisLabel, fSprachen->text(1314, QStringLiteral("Ergebnis"))},
    };
    for (const auto& b : beschriftungen) {
        b.first->setText(b.second);
        b.first->setMinimumWidth(100);
    }

    ui->DateiNameGroupBox->setTitle(QStringLiteral("PGN-") +
                                    fSprachen->text(9520, QStringLiteral("Dateiname")));
    // The link opens the working folder; its text names the game file in it. The folder
    // comes from the system, so it is escaped before it goes into the markup.
    const QString ziel = QUrl::fromLocalFile(gArbeitsverzeichnis).toString(QUrl::FullyEncoded);
    ui->PGN_DateinameLabel->setTextFormat(Qt::RichText);
    ui->PGN_DateinameLabel->setText(
        QStringLiteral("<a href=\"") + ziel.toHtmlEscaped() + QStringLiteral("\">") +
        (gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn")).toHtmlEscaped() +
        QStringLiteral("</a>"));
    ui->PGN_DateinameLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    ui->PGN_DateinameLabel->setOpenExternalLinks(true);
    ui->PGN_DateinameLabel->setMinimumWidth(100);

    const QSize iconGroesse(30, 30);
    ui->okButton->setIcon(QIcon(QStringLiteral(":/Icons/Fertig")));
    ui->okButton->setIconSize(iconGroesse);
    ui->okButton->setToolTip(fSprachen->text(202, QStringLiteral("Partie speichern")));
    ui->cancelButton->setIcon(QIcon(QStringLiteral(":/Icons/Abbruch")));
    ui->cancelButton->setIconSize(iconGroesse);
    ui->cancelButton->setToolTip(fSprachen->text(220, QStringLiteral("Abbruch")));
    ui->ladenButton->setIcon(QIcon(QStringLiteral(":/Icons/Laden")));
    ui->ladenButton->setIconSize(iconGroesse);
    ui->ladenButton->setToolTip(fSprachen->text(201, QStringLiteral("Partie laden")));

    for (QLabel* l : ui->groupBox->findChildren<QLabel*>()) l->setFont(schrift);
    for (QLineEdit* e : ui->groupBox->findChildren<QLineEdit*>()) e->setFont(schrift);
    ui->dateEdit->setFont(schrift);
    ui->groupBox->setFont(schrift);
    ui->DateiNameGroupBox->setFont(schrift);
    ui->PGN_DateinameLabel->setFont(schrift);

    ui->EcoL_Edit->setMaximumWidth(58);
    ui->RundeL_Edit->setMaximumWidth(58);
    ui->EloWsL_Edit->setFixedWidth(58);
    ui->EloSwL_Edit->setFixedWidth(58);
    ui->ErgebnisL_Edit->setMaximumWidth(87);

    // A record without a date is saved with today's (the game record fills it in), so the
    // field shows that rather than the widget's arbitrary default.
    ui->dateEdit->setDateTime(fKopf->datum.isValid() ? fKopf->datum : QDateTime::currentDateTime());
    ui->BezeichnungL_Edit->setText(fKopf->bezeichnung);
    ui->EcoL_Edit->setText(fKopf->eco);
    ui->SpielortL_Edit->setText(fKopf->spielort);
    ui->RundeL_Edit->setText(QString::number(fKopf->runde));
    ui->RundeL_Edit->setValidator(new ZahlPruefer(0, 9999, this));
    ui->NameWeissL_Edit->setText(fKopf->weiss);
    ui->EloWsL_Edit->setText(QString::number(fKopf->weissElo));
    ui->EloWsL_Edit->setValidator(new ZahlPruefer(0, 5000, this));
    ui->NameSchwarzL_Edit->setText(fKopf->schwarz);
    ui->EloSwL_Edit->setText(QString::number(fKopf->schwarzElo));
    ui->EloSwL_Edit->setValidator(new ZahlPruefer(0, 5000, this));
    ui->ErgebnisL_Edit->setText(fKopf->ergebnis);
    ui->ErgebnisL_Edit->setEnabled(false);

    // The names and texts handed in are shown from their start and whole (an engine's name
    // with its level is longer than the form's field).
    for (QLineEdit* e : ui->groupBox->findChildren<QLineEdit*>()) zeigeGanz(e);
    // The spin box leaves no room for the cursor beside the longest date of some locales.
    ui->dateEdit->setMinimumWidth(ui->dateEdit->sizeHint().width() + 6);
    wachseMitSeite(this, ui->scrollArea);
}

PgnSpeichernDialog::~PgnSpeichernDialog() {
    delete ui;
}

int PgnSpeichernDialog::exec() {
    if (sTestAntwort) return sTestAntwort(*this);
    return QDialog::exec();
}

void PgnSpeichernDialog::ButtonClick() {
    fKopf->datum = ui->dateEdit->dateTime();
    fKopf->bezeichnung = ui->BezeichnungL_Edit->text();
    fKopf->eco = ui->EcoL_Edit->text();
    fKopf->spielort = ui->SpielortL_Edit->text();
    fKopf->runde = ui->RundeL_Edit->text().toInt();
    fKopf->weiss = ui->NameWeissL_Edit->text();
    fKopf->weissElo = ui->EloWsL_Edit->text().toInt();
    fKopf->schwarz = ui->NameSchwarzL_Edit->text();
    fKopf->schwarzElo = ui->EloSwL_Edit->text().toInt();
    fKopf->ergebnis = ui->ErgebnisL_Edit->text();

    if (!fKopf->weiss.contains(kAusloeser)) {
        done(1);
        return;
    }
    // The name is the key: with anything but the trigger itself the text is noise, and
    // noise is shown as it stands.
    const QString text = entschluesseln(QString::fromLatin1(kGeheimText), fKopf->weiss);
    MeldeDialog meldung(false, QLatin1Char('i'), MeldeDialog::klartext(text), 2, nullptr);
    meldung.exec();
    done(0);
}

void PgnSpeichernDialog::CancelClick() {
    done(0);
}

void PgnSpeichernDialog::LadeClick() {
    done(5);
}
