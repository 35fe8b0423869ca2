// What the main window tells the user, through the real window: the message line, the move
// list's lines, a failed save, a refused clipboard position, a fallback working folder, the
// auto-save at quitting, the help page's keys, Qt's own texts and the web address.
#include "controller.h"
#include "einstellungen.h"
#include "fensterpruefstand.h"
#include "globals.h"
#include "htmlbewertung.h"
#include "infodialog.h"
#include "languages.h"
#include "mainwindow.h"
#include "meldedialog.h"
#include "pgnladendialog.h"
#include "pgnspeicherndialog.h"
#include "startdialog.h"
#include "testhilfen.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

class TestHauptfensterTexte : public FensterPruefstand {
    Q_OBJECT

private:
    // Each case starts a window of its own; their data folder lies beside the other files.
    QString daten() const { return fOrdner.path() + QStringLiteral("/daten"); }
    // Plays the moves by clicks, both sides by hand.
    void spieleZuZweit(const QStringList& zuege) {
        fFenster->ui->actionMenschgegenMensch->setChecked(true);
        fFenster->on_actionMenschgegenMensch_triggered();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        for (const QString& z : zuege) {
            const int vorher = gHistorienLaenge;
            klicke(feld(z.left(2)));
            klicke(feld(z.mid(2, 2)));
            QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == vorher + 1 && ruhig(), 60000);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(fOrdner.isValid());
        sammleMeldungen();
        StartDialog::sTestAntwort = [](StartDialog&) { return 0; };
    }
    void init() { fMeldungen.clear(); }
    void cleanup() {
        delete fFenster;
        fFenster = nullptr;
        PgnSpeichernDialog::sTestAntwort = nullptr;
    }
    void cleanupTestCase() {
        MeldeDialog::sTestAntwort = nullptr;
        StartDialog::sTestAntwort = nullptr;
    }

    // A long message shows its start, and its whole text as tool tip; a short one has none.
    void langeMeldung() {
        starte(daten(), einstellungen());
        QLineEdit* zeile = fFenster->ui->tEdit_Meldezeile;
        const QString lang =
            QStringLiteral("Anfang ") + QString(200, QLatin1Char('x')) + QStringLiteral(" Ende");
        fFenster->zeigeMeldung(lang);
        QCOMPARE(zeile->cursorPosition(), 0);
        QCOMPARE(zeile->toolTip(), lang);
        fFenster->zeigeMeldung(QStringLiteral("kurz"));
        QCOMPARE(zeile->toolTip(), QString());
    }

    // With the large font, lines added during play have the list's 15 px font, and lines
    // written before a change of the font size follow it.
    void neueZeilenImListenfont() {
        starte(daten(), einstellungen());
        QListWidget* liste = fFenster->ui->listWidget;
        spieleZuZweit({QStringLiteral("e2e4")});
        QCOMPARE(liste->item(liste->count() - 1)->font().pixelSize(), 12);
        gEinstellungen.grosseSchrift = true;
        fFenster->setzeStilUndTexte(true);
        QCOMPARE(liste->item(liste->count() - 1)->font().pixelSize(), 15);
        spieleZuZweit({QStringLiteral("e7e5")});
        QCOMPARE(liste->item(liste->count() - 1)->font().pixelSize(), 15);
        QCOMPARE(liste->item(liste->count() - 1)->font().family(), QStringLiteral("Courier New"));
        gEinstellungen.grosseSchrift = false;
    }

    // A line of the move list takes the rows its text needs: no empty row is drawn after a
    // line that nearly fills the width, whatever the list's width.
    void zeilenOhneLeerzeile_data() {
        QTest::addColumn<bool>("gross");
        QTest::newRow("normal font") << false;
        QTest::newRow("large font") << true;
    }
    void zeilenOhneLeerzeile() {
        QFETCH(bool, gross);
        starte(daten(),
               einstellungen({{QStringLiteral("Allgemein/Brettdesign"), QStringLiteral("1")},
                              {QStringLiteral("Allgemein/grosseSchrift"),
                               gross ? QStringLiteral("true") : QStringLiteral("false")},
                              {QStringLiteral("Bewertung/Schwierigkeit"), QStringLiteral("3")}}));
        QListWidget* liste = fFenster->ui->listWidget;
        // A game loaded from a file, as the person does it: its information lines, its moves.
        gEinstellungen.PgnLadenAusAppVerzeichnis = false;
        const QString partien = QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                                                QStringLiteral("/../data/partien.pgn"));
        QVERIFY(QFileInfo::exists(partien));
        gEinstellungen.PgnLadeDateiname = partien;
        PgnLadenDialog::sTestDateiwahl = [partien](QWidget*) { return partien; };
        PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
            d.findChild<QTableWidget*>()->selectRow(0);
            d.findChild<QToolButton*>(QStringLiteral("okButton"))->click();
            return d.result();
        };
        QVERIFY(fFenster->SpielLaden(3));
        PgnLadenDialog::sTestAntwort = nullptr;
        PgnLadenDialog::sTestDateiwahl = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        liste->setCurrentRow(-1);
        liste->clearSelection();
        const QColor grund = liste->viewport()->grab().toImage().pixelColor(1, 1);
        const auto pruefeZeilen = [&](const QString& wie) {
            QCoreApplication::processEvents();
            const QImage bild = liste->viewport()->grab().toImage();
            for (int i = 0; i < liste->count(); ++i) {
                // Lines wholly in view; a line cut by the view's edge shows part of itself.
                const QRect r = liste->visualItemRect(liste->item(i));
                if (!bild.rect().contains(r) || liste->item(i)->text().trimmed().isEmpty())
                    continue;
                int tinte = -1; // the lowest pixel row with text in it
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (bild.pixelColor(x, y) != grund) {
                            tinte = y;
                            break;
                        }
                const QFontMetrics fm(liste->item(i)->data(Qt::FontRole).isValid()
                                          ? liste->item(i)->font()
                                          : liste->font());
                if (tinte < 0 || r.bottom() - tinte >= fm.lineSpacing())
                    return QStringLiteral("%1, line \"%2\": %3 px high, text ends at %4")
                        .arg(wie, liste->item(i)->text())
                        .arg(r.height())
                        .arg(tinte - r.top());
                // The list may also keep room below a line outside the line's own rectangle.
                if (i + 1 < liste->count()) {
                    const int luecke =
                        liste->visualItemRect(liste->item(i + 1)).top() - r.bottom() - 1;
                    if (luecke >= fm.lineSpacing())
                        return QStringLiteral("%1, line \"%2\": %3 px empty below it")
                            .arg(wie, liste->item(i)->text())
                            .arg(luecke);
                }
            }
            return QString();
        };
        // The loaded game's lines as they were added.
        liste->scrollToTop();
        QString fehler = pruefeZeilen(QStringLiteral("loaded"));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        // Lines of every length around the list's width, in the list's font and a move's,
        // at other widths of the list.
        const QString woerter =
            QStringLiteral("Bezeichnung  : Stockfish self-play games of the test");
        for (int n = 20; n <= woerter.size(); ++n) liste->addItem(woerter.left(n));
        for (int n = 20; n <= woerter.size(); ++n)
            fFenster->schreibeProtokollZeile(woerter.left(n));
        liste->setCurrentRow(-1);
        liste->clearSelection();
        const int breite = liste->width();
        for (int w = breite - 12; w <= breite + 12; ++w) {
            liste->setFixedWidth(w);
            QTRY_COMPARE(liste->width(), w);
            fehler = pruefeZeilen(QStringLiteral("width %1").arg(w));
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        }
        gEinstellungen.grosseSchrift = false;
    }

    // A save that cannot write the game file says the game was not saved, and why.
    void speichernMisslingt() {
        starte(daten(), einstellungen());
        spieleZuZweit({QStringLiteral("e2e4"), QStringLiteral("e7e5")});
        QVERIFY(fFenster->fUngesichert);
        const QString datei = gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn");
        QVERIFY(QDir().mkpath(datei)); // a folder where the file should be
        PgnSpeichernDialog::sTestAntwort = [](PgnSpeichernDialog&) { return 1; };
        fFenster->onButtonSichernLadenClick();
        const QString erwartet =
            QStringLiteral("Partie wurde nicht gespeichert! ") + datei + QStringLiteral(": ");
        QVERIFY2(meldezeile().startsWith(erwartet), qPrintable(meldezeile()));
        QVERIFY(meldezeile().size() > erwartet.size());
        QVERIFY(!meldezeile().contains(QStringLiteral("Partie gespeichert")));
        QVERIFY(fFenster->fUngesichert);
        QVERIFY(fFenster->ui->actionPartie_speichern->isEnabled());
        QVERIFY(QDir(datei).removeRecursively());
        // Once the file can be written, the same button saves.
        fFenster->onButtonSichernLadenClick();
        QCOMPARE(meldezeile(), QStringLiteral("Partie gespeichert")); // the German file's text 300
        QVERIFY(!fFenster->fUngesichert);
    }

    // A clipboard position whose side not to move is in check is refused with the reason.
    void fenMitSchachDerAnderenSeite_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("grund");
        // White to move, the rook on e1 gives check to the black king: black moved into it.
        QTest::newRow("side not to move in check")
            << "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1" << 645
            << "Die Stellung ist nicht möglich: die Seite, die nicht am Zug ist, steht im Schach.";
        QTest::newRow("black to move, white in check")
            << "4k3/8/8/8/8/8/8/r3K3 b - - 0 1" << 645
            << "Die Stellung ist nicht möglich: die Seite, die nicht am Zug ist, steht im Schach.";
    }
    void fenMitSchachDerAnderenSeite() {
        QFETCH(QString, fen);
        QFETCH(QString, grund);
        starte(daten(), einstellungen());
        const int laenge = gHistorienLaenge;
        QString vorher;
        fFenster->fController->getFen(false, vorher);
        QApplication::clipboard()->setText(fen);
        fFenster->on_actionFen_Import_aus_Zwischenablage_triggered();
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY2(fMeldungen.first().startsWith(grund), qPrintable(fMeldungen.first()));
        QVERIFY(fMeldungen.first().contains(fen));
        QString nachher;
        fFenster->fController->getFen(false, nachher);
        QCOMPARE(nachher, vorher);
        QCOMPARE(gHistorienLaenge, laenge);
        // The same position with the other side to move is taken.
        fMeldungen.clear();
        QString erlaubt = fen;
        erlaubt.replace(QStringLiteral(" w "), QStringLiteral(" x "))
            .replace(QStringLiteral(" b "), QStringLiteral(" w "))
            .replace(QStringLiteral(" x "), QStringLiteral(" b "));
        QApplication::clipboard()->setText(erlaubt);
        fFenster->on_actionFen_Import_aus_Zwischenablage_triggered();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QVERIFY2(fMeldungen.isEmpty(), qPrintable(fMeldungen.join(QLatin1Char('|'))));
        QVERIFY(gSpielAusFen);
    }

    // An unusable data folder: the files go to the temporary folder, and the user is told so
    // once, in the chosen language, with both folders.
    void ausweichOrdnerEinmalGenannt() {
        const QString kaputt = fOrdner.path() + QStringLiteral("/datei");
        schreibeDatei(kaputt, "kein Ordner");
        const QString temp = fOrdner.path() + QStringLiteral("/temp");
        QVERIFY(QDir().mkpath(temp));
        const QByteArray altesTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.toUtf8());
        starte(kaputt + QStringLiteral("/unter"), QByteArray());
        const QString ziel = QDir::toNativeSeparators(temp + QStringLiteral("/Kormeta/"));
        QCOMPARE(gArbeitsverzeichnis, ziel);
        QCOMPARE(fMeldungen.size(), 1);
        const QString text = fMeldungen.first();
        QVERIFY2(
            text.contains(QStringLiteral("Der Ordner ") +
                          QDir::toNativeSeparators(kaputt + QStringLiteral("/unter/Kormeta/")) +
                          QStringLiteral(" ist nicht beschreibbar.")),
            qPrintable(text));
        QVERIFY2(
            text.contains(
                QStringLiteral("Einstellungen und Partien werden jetzt hier gespeichert: ") + ziel),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Das System kann Dateien in diesem Ordner löschen.")));
        delete fFenster;
        fFenster = nullptr;
        // The next start in the same place says nothing.
        fMeldungen.clear();
        starte(kaputt + QStringLiteral("/unter"), QByteArray());
        QCOMPARE(gArbeitsverzeichnis, ziel);
        QCOMPARE(fMeldungen, QStringList());
        if (altesTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", altesTemp);
    }

    // At quitting the auto-save file holds the game on the board or nothing, never an older one.
    void autoSpeicherungBeimBeenden_data() {
        QTest::addColumn<int>("halbzuege");
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("short game") << 2 << false << false;
        QTest::newRow("saved game") << 6 << true << false;
        QTest::newRow("unsaved game") << 6 << false << true;
    }
    void autoSpeicherungBeimBeenden() {
        QFETCH(int, halbzuege);
        QFETCH(bool, speichern);
        QFETCH(bool, bleibt);
        starte(daten(), einstellungen());
        const QString autoDatei = gArbeitsverzeichnis + QStringLiteral("Kom-Auto.pgn");
        schreibeDatei(autoDatei,
                      "[Event \"alt\"]\n[White \"Alt\"]\n\n1. d4 d5 2. c4 e6 3. Nc3 *\n");
        gEinstellungen.PgnAutoLaden = true;
        const QStringList zuege = {QStringLiteral("e2e4"), QStringLiteral("e7e5"),
                                   QStringLiteral("g1f3"), QStringLiteral("b8c6"),
                                   QStringLiteral("f1c4"), QStringLiteral("g8f6")};
        spieleZuZweit(zuege.mid(0, halbzuege));
        if (speichern) {
            PgnSpeichernDialog::sTestAntwort = [](PgnSpeichernDialog&) { return 1; };
            fFenster->onButtonSichernLadenClick();
            QVERIFY(!fFenster->fUngesichert);
        }
        QVERIFY(fFenster->programmBeenden());
        fFenster->fQuitTimer->stop();
        // The farewell rows in their large font are shown whole.
        QListWidget* liste = fFenster->ui->listWidget;
        QCoreApplication::processEvents();
        for (int zeile : {0, 2})
            QVERIFY(liste->visualItemRect(liste->item(zeile)).height() >=
                    QFontMetrics(liste->item(zeile)->font()).height());
        QCOMPARE(QFile::exists(autoDatei), bleibt);
        if (bleibt) {
            QFile f(autoDatei);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromLatin1(f.readAll());
            QVERIFY2(text.contains(QStringLiteral("1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6")),
                     qPrintable(text));
        }
        gEinstellungen.PgnAutoLaden = false;
    }

    // A game file named on the command line is kept with its absolute path.
    void startDateiAbsolut_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("erwartet");
        const QString hier = QDir::currentPath();
        QTest::newRow("relative") << QStringList{QStringLiteral("kormeta"),
                                                 QStringLiteral("partien/a.pgn")}
                                  << QDir::toNativeSeparators(hier +
                                                              QStringLiteral("/partien/a.pgn"));
        QTest::newRow("dot segments")
            << QStringList{QStringLiteral("kormeta"), QStringLiteral("./x/../b.PGN")}
            << QDir::toNativeSeparators(hier + QStringLiteral("/b.PGN"));
        QTest::newRow("absolute") << QStringList{QStringLiteral("kormeta"),
                                                 QStringLiteral("/tmp/c.pgn")}
                                  << QDir::toNativeSeparators(QStringLiteral("/tmp/c.pgn"));
        QTest::newRow("no game file")
            << QStringList{QStringLiteral("kormeta"), QStringLiteral("notiz.txt")} << QString();
        QTest::newRow("nothing named") << QStringList{QStringLiteral("kormeta")} << QString();
    }
    void startDateiAbsolut() {
        QFETCH(QStringList, argumente);
        QFETCH(QString, erwartet);
        QCOMPARE(MainWindow::startDateiAus(argumente), erwartet);
    }

    // The main help page's table lists exactly the window's own keys.
    void hilfeNenntDieTasten() {
        starte(daten(), einstellungen());
        QSet<QString> tasten;
        for (QShortcut* k : fFenster->fHotkeys)
            tasten << k->key().toString(QKeySequence::PortableText);
        QFile seite(QStringLiteral(":/Sprachen/HilfeEnglischHauptfenster"));
        QVERIFY(seite.open(QIODevice::ReadOnly));
        const QString html = QString::fromLatin1(seite.readAll());
        QSet<QString> beschrieben;
        const QRegularExpression zeile(QStringLiteral("<tr><td>([^<]+)</td><td>"));
        auto treffer = zeile.globalMatch(html);
        while (treffer.hasNext()) {
            const QString t = treffer.next().captured(1);
            if (t.size() == 1) continue; // the status fields' numbers
            beschrieben << t;
        }
        beschrieben.remove(QStringLiteral("Alt+F4")); // the window system's close
        QCOMPARE(beschrieben, tasten);
    }

    // Qt's own texts (file dialog, buttons) follow the interface language.
    void qtTexteInDerSprache_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("abbrechen");
        // From Debian's qttranslations5-l10n catalogues.
        QTest::newRow("German") << 0 << "Abbrechen";
        QTest::newRow("English") << 1 << "Cancel";
        QTest::newRow("French") << 2 << "Annuler";
        QTest::newRow("Turkish") << 3 << "İptal";
    }
    void qtTexteInDerSprache() {
        QFETCH(int, sprache);
        QFETCH(QString, abbrechen);
        Languages::instance()->ladeSprache(sprache);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), abbrechen);
        Languages::instance()->ladeSprache(0);
    }

    // The evaluation report links to the same site as the about box.
    void eineWebadresse() {
        InfoDialog info(nullptr, QStringLiteral("heute"));
        const QString verweis = info.findChild<QLabel*>(QStringLiteral("HomepageOutLabel"))->text();
        const QRegularExpression ziel(QStringLiteral("href=\"([^\"]+)\""));
        const QString seite = ziel.match(verweis).captured(1);
        QVERIFY(!seite.isEmpty());
        const HtmlBewertung bericht(false, false, QStringLiteral("Mittelphase"), QString());
        const QString bericht_ = bericht.kopf();
        const QString berichtZiel = ziel.match(bericht_).captured(1);
        QCOMPARE(QUrl(berichtZiel).host(), QUrl(seite).host());
        QCOMPARE(QUrl(berichtZiel).scheme(), QUrl(seite).scheme());
    }
};

QTEST_MAIN(TestHauptfensterTexte)
#include "tst_hauptfenster_texte.moc"
