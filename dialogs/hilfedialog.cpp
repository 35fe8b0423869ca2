/*
 * Shows one help page from the program's resources in its own window. The constructor builds the
 * view, picks the page by kind of help and language, decodes it, fills in the current background
 * colour and evens out the font size. The window deletes itself when it is closed by button or
 * key, so it has to be created with new.
 */
#include "hilfedialog.h"
#include "ui_hilfedialog.h"

#include "einstellungen.h"
#include "globals.h"

#include <QFile>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextCursor>

// Registers resources that may sit in a static library, where the linker could otherwise drop
// them. The macro does not work inside a namespace, hence a plain static function.
static void ladeHilfeSeiten() {
    Q_INIT_RESOURCE(hilfe);
    Q_INIT_RESOURCE(icons);
}

HilfeDialog::HilfeDialog(int hilfeArt, QWidget* parent) : QWidget(parent), ui(new Ui::HilfeDialog) {
    ladeHilfeSeiten();
    // setupUi() also connects on_OKtoolButton_clicked() to the button by its name, so renaming
    // either one breaks the link.
    ui->setupUi(this);

    fTextBrowser = new QTextBrowser(this);
    fTextBrowser->setOpenExternalLinks(true);
    fTextBrowser->setReadOnly(true);
    ui->verticalLayout->insertWidget(0, fTextBrowser);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setStyleSheet(QStringLiteral("QWidget     { ") + gStyleColorBack2 +
                  QStringLiteral("} QLineEdit   { ") + gStyleColorBack0 +
                  QStringLiteral("} QToolButton { ") + gStyleColorBack0 +
                  QStringLiteral("} QLabel      { ") + gStyleColorBack1 + QStringLiteral("} ") +
                  gStyleScrollBarV);
    setWindowTitle(QStringLiteral("Kormeta"));

    ui->OKtoolButton->setIcon(QIcon(QStringLiteral(":/Icons/Fertig")));
    ui->OKtoolButton->setIconSize(QSize(30, 30));

    // Key_Enter is the key on the number pad and Key_Return the main one, so both are needed.
    for (const int taste : {int(Qt::Key_Escape), int(Qt::Key_Enter), int(Qt::Key_Return)}) {
        auto* kurz = new QShortcut(QKeySequence(taste), this, nullptr, nullptr, Qt::WindowShortcut);
        connect(kurz, &QShortcut::activated, this, &HilfeDialog::on_OKtoolButton_clicked);
    }

    QFile seite(seitenName(hilfeArt, gEinstellungen.Sprache));
    // An unknown kind of help gives the name "?", which does not open either; the window then
    // stays empty but can still be closed.
    if (!seite.open(QIODevice::ReadOnly)) return;
    const QByteArray daten = seite.readAll();
    // The pages declare "Ansi", which no codec knows, so they are read as Latin-1.
    QTextCodec* codec = QTextCodec::codecForHtml(daten, QTextCodec::codecForName("ISO 8859-1"));
    QString html = codec->toUnicode(daten);
    html.replace(QLatin1String(":gStyleColorBack1"), gStyleColorBack1);
    fTextBrowser->setHtml(html);
    seite.close();

    // The font size applies to the selection only, so the whole text is selected first. Restoring
    // the saved cursor removes that selection again.
    const QTextCursor gemerkt = fTextBrowser->textCursor();
    fTextBrowser->selectAll();
    fTextBrowser->setFontPointSize(10);
    fTextBrowser->setTextCursor(gemerkt);
}

HilfeDialog::~HilfeDialog() {
    delete ui;
}

QString HilfeDialog::seitenName(int hilfeArt, int sprache) {
    // French and Turkish users read the English pages.
    const bool deutsch = sprache == 0;
    if (hilfeArt == 1)
        return deutsch ? QStringLiteral(":/Sprachen/HilfeDeutschSetzeFiguren")
                       : QStringLiteral(":/Sprachen/HilfeEnglischSetzeFiguren");
    if (hilfeArt == 2)
        return deutsch ? QStringLiteral(":/Sprachen/HilfeDeutschHauptfenster")
                       : QStringLiteral(":/Sprachen/HilfeEnglischHauptfenster");
    return QStringLiteral("?");
}

// close() alone would only hide the window. deleteLater() waits until control is back in the event
// loop, as the button or shortcut that sent the signal is a child of this object.
void HilfeDialog::on_OKtoolButton_clicked() {
    close();
    deleteLater();
}
