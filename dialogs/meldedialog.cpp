/*
 * Shows a message with a sign, an OK button and, if wanted, a No button, and reports the answer as
 * 1 or 0. The constructor replaces the form's plain text field with a rich text browser, derives
 * the width from groesse, turns line breaks into markup and ties the keys to the button slots. The
 * message is taken as HTML, so text from outside has to pass through klartext() before it is
 * joined into it. The size is fixed last, when the content is in place.
 */
#include "meldedialog.h"
#include "ui_meldedialog.h"

#include "custom_textbrowser.h"
#include "einstellungen.h"
#include "globals.h"
#include "languages.h"

#include <QCoreApplication>
#include <QShortcut>

std::function<int(MeldeDialog&)> MeldeDialog::sTestAntwort;

MeldeDialog::MeldeDialog(bool mitNein, QChar typ, QString text, int groesse, QWidget* parent)
    : QDialog(parent), ui(new Ui::MeldeDialog) {
    QFont schrift(QStringLiteral("Times"));
    ui->setupUi(this);
    fLanguages = Languages::instance(this);
    text += QLatin1Char('\n');
    setWindowTitle(QStringLiteral("Kormeta"));
    ui->dialogFrame->setFrameStyle(QFrame::WinPanel);

    ui->plainTextLayout->removeWidget(ui->plainTextEdit);
    ui->plainTextEdit->hide();
    fTextBrowser = new Custom_TextBrowser(this);
    ui->plainTextLayout->insertWidget(1, fTextBrowser);
    ui->plainTextLayout->setContentsMargins(30, 5, 5, 5);

    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->dialogFrame->setLineWidth(2);

    if (gEinstellungen.grosseSchrift) {
        schrift.setPixelSize(gSchriftGross);
        // Large letters need more room, so the width moves up one step: 0 becomes 1, 1 becomes 2
        // and 2 becomes 3. A 3 is already the widest and stays.
        if (groesse <= 2) ++groesse;
    } else {
        schrift.setPixelSize(gSchriftNormal > 0 ? gSchriftNormal : 12);
    }

    // Taken before resizing, so the shares refer to the form's own width: at 600 pixels, size 0
    // gives 180 and size 3 gives 540.
    const int breite = width();
    switch (groesse) {
    case 0:
        resize(int(breite * 0.3), 200);
        break;
    case 2:
        resize(int(breite * 0.7), 300);
        break;
    case 3:
        resize(int(breite * 0.9), 300);
        break;
    // Size 1 lands here, as does a value outside 0 to 3.
    default:
        resize(int(breite * 0.5), 300);
        break;
    }

    setStyleSheet(QStringLiteral("*  { ") + gStyleColorBack1 + QStringLiteral("} QLineEdit   { ") +
                  gStyleColorBack0 + QStringLiteral("} QToolButton { ") + gStyleColorBack0 +
                  QStringLiteral("} QLabel      { ") + gStyleColorBack1 +
                  QStringLiteral("} QFrame { ") + gStyleColorFore3 + gStyleColorBack1 +
                  QStringLiteral("}"));

    fTextBrowser->setFixedHeight(100);
    fTextBrowser->setFont(schrift);
    fTextBrowser->setFrameStyle(QFrame::NoFrame);
    fTextBrowser->setStyleSheet(QStringLiteral("QTextBrowser { ") + gStyleColorFore1 +
                                gStyleColorBack1 + QStringLiteral("}"));
    // Reads the width chosen above, so it has to follow the resize; the fixed browser width then
    // feeds into adjustSize() at the end.
    fTextBrowser->setFixedWidth(width());
    fTextBrowser->setReadOnly(true);
    fTextBrowser->setOpenExternalLinks(true);

    // A backslash followed by "n", as two characters, counts as a line break too. It must become a
    // real newline first, because the next replacement looks for newlines.
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    QString html = text;
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    fTextBrowser->setHtml(html);

    ui->zeichenLabel->setText(QString(typ));
    switch (typ.unicode()) {
    case '?':
        ui->zeichenLabel->setStyleSheet(QStringLiteral("QLabel { ") + gStyleColorFore3 +
                                        QStringLiteral(" }"));
        break;
    case 'i':
    case 'I':
        ui->zeichenLabel->setStyleSheet(QStringLiteral("QLabel { ") + gStyleColorFore5 +
                                        QStringLiteral(" }"));
        break;
    case '!':
        ui->zeichenLabel->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 200, 0) }"));
        break;
    case 'x':
    case 'X':
        ui->zeichenLabel->setStyleSheet(QStringLiteral("QLabel { color: red }"));
        break;
    default:
        break;
    }

    ui->okButton->setIcon(QIcon(QStringLiteral(":/Icons/Fertig")));
    ui->okButton->setToolTip(fLanguages->text(9540, QStringLiteral("Ja")));
    ui->okButton->setIconSize(QSize(30, 30));
    if (mitNein) {
        ui->cancelButton->setIcon(QIcon(QStringLiteral(":/Icons/Abbruch")));
        ui->cancelButton->setToolTip(fLanguages->text(9545, QStringLiteral("Nein")));
        ui->cancelButton->setIconSize(QSize(30, 30));
    } else {
        // Without the button, Esc still ends the dialog with 0.
        ui->cancelButton->hide();
    }

    auto* esc =
        new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &MeldeDialog::on_cancelButton_clicked);
    // Qt tells the keypad's Enter from the main Return key, so both need a shortcut.
    auto* enter =
        new QShortcut(QKeySequence(Qt::Key_Enter), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(enter, &QShortcut::activated, this, &MeldeDialog::on_okButton_clicked);
    auto* ret =
        new QShortcut(QKeySequence(Qt::Key_Return), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(ret, &QShortcut::activated, this, &MeldeDialog::on_okButton_clicked);

    QCoreApplication::processEvents(QEventLoop::AllEvents);
    adjustSize();
    setFixedSize(size());
}

MeldeDialog::~MeldeDialog() {
    fTextBrowser->deleteLater();
    delete ui;
}

int MeldeDialog::exec() {
    if (sTestAntwort) return sTestAntwort(*this);
    return QDialog::exec();
}

QString MeldeDialog::klartext(const QString& text) {
    QString s = text.toHtmlEscaped();
    // Hides backslashes from the constructor's search for "\n", so "C:\neu" stays on one line. It
    // follows toHtmlEscaped(), which would otherwise escape the "&" of this entity. Real newlines
    // still become breaks.
    s.replace(QLatin1Char('\\'), QLatin1String("&#92;"));
    return s;
}

void MeldeDialog::on_okButton_clicked() {
    done(1);
}

void MeldeDialog::on_cancelButton_clicked() {
    done(0);
}
