/*
 * Drives a real main window for the tests. starte() writes a settings file, points the data folder
 * at it, creates the window and returns once the first tick is over and nothing runs; after that
 * klicke() and importiere() act on the window as a person would. ruhig() is the shared test for
 * being idle, and the waits here build on it. Message dialogs block unless sammleMeldungen() has
 * installed its answer first.
 */
#include "fensterpruefstand.h"

#include "globals.h"
#include "mainwindow.h"
#include "meldedialog.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <algorithm>

QByteArray FensterPruefstand::einstellungen(const QList<Einstellung>& anders) {
    QList<QPair<QString, QList<Einstellung>>> gruppen = {
        {QStringLiteral("Allgemein"),
         {{QStringLiteral("Sprache"), QStringLiteral("0")},
          {QStringLiteral("WerFaengtAn"), QStringLiteral("0")},
          {QStringLiteral("Brettdesign"), QStringLiteral("0")}}},
        {QStringLiteral("Bewertung"),
         {{QStringLiteral("Schwierigkeit"), QStringLiteral("1")},
          {QStringLiteral("Eroeffnung"), QStringLiteral("false")}}},
        {QStringLiteral("Dateien"),
         {{QStringLiteral("PgnAutoLaden"), QStringLiteral("false")},
          {QStringLiteral("HinweisDatenverlust"), QStringLiteral("false")}}}};
    // Each entry overrides or extends the defaults, and for a repeated key the last one wins.
    // "Dateien/HinweisDatenverlust" splits at the first slash; any later slash stays in the key.
    for (const Einstellung& e : anders) {
        const QString gruppe = e.first.section(QLatin1Char('/'), 0, 0);
        const QString schluessel = e.first.section(QLatin1Char('/'), 1);
        auto g = std::find_if(gruppen.begin(), gruppen.end(),
                              [&gruppe](const auto& x) { return x.first == gruppe; });
        if (g == gruppen.end()) {
            gruppen.append({gruppe, {}});
            // append() may move the list's storage, so the old iterator is replaced by one to the
            // new last group.
            g = gruppen.end() - 1;
        }
        auto k =
            std::find_if(g->second.begin(), g->second.end(),
                         [&schluessel](const Einstellung& x) { return x.first == schluessel; });
        if (k == g->second.end())
            g->second.append({schluessel, e.second});
        else
            k->second = e.second;
    }
    QByteArray text;
    for (const auto& g : gruppen) {
        text += '[' + g.first.toUtf8() + "]\n";
        // Null and empty differ: a null value drops the line, an empty one still writes "key=".
        for (const Einstellung& e : g.second)
            if (!e.second.isNull()) text += e.first.toUtf8() + '=' + e.second.toUtf8() + '\n';
    }
    return text;
}

// A failed check in here leaves only this function, not the test that called it, so callers have
// to ask currentTestFailed() themselves.
void FensterPruefstand::schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(pfad));
    QCOMPARE(f.write(inhalt), qint64(inhalt.size()));
}

// With an empty ini, a settings file already in the folder stays as it is, so a second window can
// start from what an earlier one saved.
void FensterPruefstand::setzeDatenordner(const QString& ordner, const QByteArray& ini) {
    qputenv("XDG_DATA_HOME", ordner.toUtf8());
    if (!ini.isEmpty()) schreibeDatei(ordner + QStringLiteral("/Kormeta/Kormeta.ini"), ini);
}

QString FensterPruefstand::dialogText(MeldeDialog& d) {
    auto* text = d.findChild<QTextBrowser*>();
    return text != nullptr ? text->toPlainText() : QStringLiteral("?");
}

void FensterPruefstand::sammleMeldungen(std::function<QString(MeldeDialog&)> text) {
    // The hook is static and holds this object, so it must be cleared before the object goes.
    // fAntwort is read at each dialog, so a test can change the answer at any time.
    MeldeDialog::sTestAntwort = [this, text](MeldeDialog& d) {
        fMeldungen.append(text(d));
        return fAntwort;
    };
}

void FensterPruefstand::starte(const QString& datenOrdner, const QByteArray& ini, bool aktiv) {
    setzeDatenordner(datenOrdner, ini);
    if (QTest::currentTestFailed()) return;
    // The window has no parent and is not deleted here; the test class does that.
    fFenster = new MainWindow();
    fFenster->show();
    if (aktiv) {
        QApplication::setActiveWindow(fFenster);
        QVERIFY(QTest::qWaitForWindowActive(fFenster));
    }
    // The first tick starts the game the person plays.
    QTRY_VERIFY_WITH_TIMEOUT(!fFenster->fErsterTick, 10000);
    // Waited for second, since ruhig() can already hold before the first tick has started the
    // game.
    QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
}

void FensterPruefstand::starte(const QByteArray& ini, bool aktiv) {
    QVERIFY(fOrdner.isValid());
    starte(fOrdner.path(), ini, aktiv);
}

void FensterPruefstand::klicke(int feld) {
    QGraphicsView* view = fFenster->ui->graphicsView;
    // Squares are 70 units wide, so 35 leads from the corner to the middle: square 86 with white
    // at the bottom has its corner at (0, 140) and is clicked at (35, 175).
    const QPointF mitte = MainWindow::feldEcke(feld, gWeissUnten) + QPointF(35, 35);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(mitte));
}

// The timer counts as busy because it covers the gap before an engine start; without it a wait
// could end just before the reply begins.
bool FensterPruefstand::ruhig() const {
    return !fFenster->fBerechnungLaeuft && fFenster->fAnzahlAnimationen == 0 &&
           !fFenster->fZugTimer->isActive();
}

bool FensterPruefstand::warteRuhig(int ms) {
    return QTest::qWaitFor([this]() { return ruhig(); }, ms);
}

void FensterPruefstand::importiere(const QString& fen) {
    QApplication::clipboard()->setText(fen);
    fFenster->on_actionFen_Import_aus_Zwischenablage_triggered();
    QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
}

QString FensterPruefstand::meldezeile() const {
    return fFenster->ui->tEdit_Meldezeile->text();
}
