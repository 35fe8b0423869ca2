/*
 * Builds the program's information dialog with its picture, version, date, contact links and a
 * notice. The constructor sets style and fonts first, then the texts, and measures and fixes the
 * size last, since the size depends on all of them. exec() either shows the dialog or, when
 * sTestAntwort is set, lets that function answer in its place.
 */
#include "infodialog.h"
#include "ui_infodialog.h"

#include "globals.h"
#include "languages.h"
#include "textpassung.h"
#include "webadresse.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

// Empty by default, which means that the dialog is really shown.
std::function<int(InfoDialog&)> InfoDialog::sTestAntwort;
const QString InfoDialog::kKontaktAdresse = QStringLiteral("kontakt@kormeta.example");
// webHost() runs during static initialisation, before main(), so it must not rely on static
// objects of other source files.
const QString InfoDialog::kWebHost = webHost();

static void ladeInfoBilder() {
    Q_INIT_RESOURCE(bilder);
    Q_INIT_RESOURCE(icons);
}

namespace {
// Makes a label show a link that can be selected, clicked and reached by keyboard. Qt hands the
// address to the desktop's browser or mail program, so no slot is needed here.
void setzeVerweis(QLabel* label, const QString& html) {
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                   Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(true);
}
} // namespace

InfoDialog::InfoDialog(QWidget* parent, const QString& datumText)
    : QDialog(parent), ui(new Ui::InfoDialog) {
    ladeInfoBilder();
    ui->setupUi(this);
    connect(ui->OKButton, &QToolButton::clicked, this, &InfoDialog::ButtonClick);
    fLanguages = Languages::instance(this);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    QFont schrift = font();
    // A pixel size must be above zero, so an unset or negative setting falls back to 14.
    schrift.setPixelSize(gSchriftGross > 0 ? gSchriftGross : 14);

    setStyleSheet(QStringLiteral("*  { ") + gStyleColorBack1 +
                  QStringLiteral("} QLineEdit      { ") + gStyleColorBack0 +
                  QStringLiteral("} QToolButton    { ") + gStyleColorBack0 +
                  QStringLiteral("} QLabel         { ") + gStyleColorFore1 + gStyleColorBack1 +
                  QStringLiteral("} QPlainTextEdit { ") + gStyleColorFore1 + gStyleColorBack1 +
                  QStringLiteral("}"));

    const QPixmap kopf(QStringLiteral(":/Bilder/Headimg"));
    // Only the width is given and the height follows in proportion. When the picture cannot be
    // loaded, the label stays as the form made it.
    if (!kopf.isNull()) ui->label_Pix->setPixmap(kopf.scaledToWidth(330, Qt::FastTransformation));
    ui->label_Pix->setAlignment(Qt::AlignCenter);

    ui->OKButton->setIcon(QIcon(QStringLiteral(":/Icons/Fertig")));
    ui->OKButton->setIconSize(QSize(30, 30));

    // The heading keeps the font from its form; the other labels take the chosen size.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName() != QLatin1String("HeadLabel")) l->setFont(schrift);

    ui->AutorLabel->setText(fLanguages->text(9405, QStringLiteral("Auto")));
    ui->DatumLabel->setText(fLanguages->text(9410, QStringLiteral("Datu")));
    ui->EMailLabel->setText(fLanguages->text(9420, QStringLiteral("EMai")));
    ui->HomepageLabel->setText(fLanguages->text(9415, QStringLiteral("Home")));
    ui->VersionLabel->setText(fLanguages->text(9400, QStringLiteral("Vers")));

    setzeVerweis(ui->EMailOutLabel, QStringLiteral("<a href='mailto:") + kKontaktAdresse +
                                        QStringLiteral("'>") + kKontaktAdresse +
                                        QStringLiteral("</a>"));
    setzeVerweis(ui->HomepageOutLabel, QStringLiteral("<a href=\"https://") + kWebHost +
                                           QStringLiteral("\">") + kWebHost +
                                           QStringLiteral("</a>"));

    ui->VersionOutLabel->setText(QStringLiteral("2.40"));
    // The build date is ours, but shown as plain text all the same.
    ui->DatumOutLabel->setTextFormat(Qt::PlainText);
    ui->DatumOutLabel->setText(datumText);

    const QString hinweis = fLanguages->text(
        9430, QStringLiteral(
                  "Kormeta ist ein Schachprogramm für alle, die gerne Schach spielen. Viel Spaß!"));
    ui->HinweisePlainTextEdit->setReadOnly(true);
    ui->HinweisePlainTextEdit->setFont(schrift);
    ui->HinweisePlainTextEdit->setPlainText(hinweis);
    // boundingRect() measures the notice as a single line whatever its length, so this is the
    // height of three text lines: 17 pixels become 51.
    ui->HinweisePlainTextEdit->setFixedHeight(3 *
                                              QFontMetrics(schrift).boundingRect(hinweis).height());

    // Lets waiting events run first, so that adjustSize() works with the texts and fonts set
    // above.
    QCoreApplication::processEvents();
    adjustSize();
    // Three lines hold the notice in German; other languages may need more.
    wachseMitNotiz(this, ui->HinweisePlainTextEdit);
    // Must come last: it freezes the size reached so far, including any growth for a longer
    // notice.
    setFixedSize(size());
}

InfoDialog::~InfoDialog() {
    delete ui;
}

int InfoDialog::exec() {
    // The dialog is fully built by now, so a test can inspect its labels through the reference;
    // the function's value becomes the result.
    if (sTestAntwort) return sTestAntwort(*this);
    return QDialog::exec();
}

// Closing a shown QDialog counts as rejecting it, so exec() returns 0 after this button too.
void InfoDialog::ButtonClick() {
    close();
}
