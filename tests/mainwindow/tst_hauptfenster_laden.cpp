// Loading games into the real window through its load action: files of other programs, a
// move that cannot be played, a refused start position, and what is saved afterwards.
#include "controller.h"
#include "einstellungen.h"
#include "fensterpruefstand.h"
#include "globals.h"
#include "mainwindow.h"
#include "meldedialog.h"
#include "pgnladendialog.h"
#include "pgnspeicherndialog.h"
#include "testhilfen.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

class TestHauptfensterLaden : public FensterPruefstand {
    Q_OBJECT

private:
    QString datei() const { return fOrdner.filePath(QStringLiteral("fremd.pgn")); }
    void schreibe(const QByteArray& inhalt) { schreibeDatei(datei(), inhalt); }
    // The load action as the menu gives it; the dialog's only game is chosen with OK.
    void lade() {
        gEinstellungen.PgnLadenAusAppVerzeichnis = false;
        gEinstellungen.PgnLadeDateiname = datei();
        PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
            d.findChild<QToolButton*>(QStringLiteral("okButton"))->click();
            return d.result();
        };
        fFenster->ui->actionPartie_laden->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
    }
    // The moves of the history as "e2e4 e7e5 ...".
    QString zuege() const {
        QStringList s;
        const QList<HistorieEintrag> l = fFenster->fController->getHistorie()->getListe();
        for (int i = 1; i < l.size(); ++i)
            s << (feldName(zugVon(l.at(i).zug)) + feldName(l.at(i).zug.nach)).toLower();
        return s.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase() {
        sammleMeldungen([](MeldeDialog& d) { return dialogText(d).trimmed(); });
        starte();
    }
    void init() { fMeldungen.clear(); }
    void cleanupTestCase() {
        delete fFenster;
        MeldeDialog::sTestAntwort = nullptr;
        PgnLadenDialog::sTestAntwort = nullptr;
        PgnSpeichernDialog::sTestAntwort = nullptr;
    }

    // Move texts as other programs write them replay whole, e.p. included.
    void fremdeZugtexte_data() {
        QTest::addColumn<QByteArray>("zugtext");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("two blanks, tabs, a break after the number, e.p.")
            << QByteArray("1.  e4\td5 2. \ne5 f5 3. exf6 e.p. Nxf6 *")
            << "e2e4 d7d5 e4e5 f7f5 e5f6 g8f6";
        QTest::newRow("CR LF, 1... and whole-name tags")
            << QByteArray("1. d4\r\n1... Nf6\r\n2. c4 e6 *\r\n") << "d2d4 g8f6 c2c4 e7e6";
    }
    void fremdeZugtexte() {
        QFETCH(QByteArray, zugtext);
        QFETCH(QString, erwartet);
        schreibe("[Event \"Open\"]\n[Site \"Ort\"]\n[Round \"1.1\"]\n[White \"Anna\"]\n"
                 "[Black \"Bert\"]\n[TimeControl \"300+0\"]\n[EventDate \"2023.01.14\"]\n"
                 "[Result \"*\"]\n\n" +
                 zugtext + "\n");
        lade();
        QCOMPARE(fMeldungen, QStringList());
        QCOMPARE(zuege(), erwartet);
        QCOMPARE(gHistorienLaenge, erwartet.count(QLatin1Char(' ')) + 1);
        const PgnKopf kopf = fFenster->fController->getPgnKopf();
        QCOMPARE(kopf.eco, QString());
        QCOMPARE(kopf.spielort, QStringLiteral("Open"));
        QCOMPARE(kopf.runde, 1);
    }

    // The first move that cannot be played ends the game there: the moves before it stay,
    // the message names it as the file wrote it, and what is saved reads back everywhere.
    void zugNichtMoeglich() {
        schreibe("[Event \"E\"]\n[White \"Anna\"]\n[Black \"Bert\"]\n[Result \"*\"]\n\n"
                 "1. e4 e5 2. Ke3 Nc6 3. Nf3 *\n");
        lade();
        QCOMPARE(zuege(), QStringLiteral("e2e4 e7e5"));
        QCOMPARE(gHistorienLaenge, 2);
        QCOMPARE(fFenster->fController->getZugliste().size(), 5);
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY2(fMeldungen.first().startsWith(QStringLiteral("MainWindow::SpielLaden")),
                 qPrintable(fMeldungen.first()));
        QVERIFY2(fMeldungen.first().contains(QStringLiteral(
                     "Der Zug 2. Ke3 (Halbzug 3) ist nicht möglich; die Partie wurde bis vor "
                     "diesen Zug geladen.")),
                 qPrintable(fMeldungen.first()));
        // the information lines count the one full move the game holds
        bool gezaehlt = false;
        for (int i = 0; i < fFenster->ui->listWidget->count(); ++i)
            gezaehlt |=
                fFenster->ui->listWidget->item(i)->text() == QStringLiteral("Zahl Züge    : 1");
        QVERIFY(gezaehlt);
        // the board is the one after 1. e4 e5 once the last position is shown
        fFenster->onButtonZugVorClick();
        fFenster->onButtonZugVorClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienIndex, 2);
        QCOMPARE(fFenster->fBrett[66], -120);
        QCOMPARE(fFenster->fBrett[56], 120);
        QCOMPARE(fFenster->fBrett[44], 0);     // c6: Black's knight never came
        QCOMPARE(fFenster->fBrett[96], -1800); // e1: White's king stayed

        // saved, the game holds the two moves, and pgn-extract reads it without a word
        PgnSpeichernDialog::sTestAntwort = [](PgnSpeichernDialog& d) {
            d.findChild<QToolButton*>(QStringLiteral("okButton"))->click();
            return d.result();
        };
        fFenster->partieSpeichern();
        const QString gespeichert = gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn");
        QFile f(gespeichert);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        QVERIFY2(inhalt.contains("1. e4 e5 *"), inhalt.constData());
        QTemporaryDir aus;
        QProcess p;
        p.start(pgnExtract(),
                {"-s", "-Wuci", "-o" + aus.filePath(QStringLiteral("a.pgn")), gespeichert});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
        QFile uci(aus.filePath(QStringLiteral("a.pgn")));
        QVERIFY(uci.open(QIODevice::ReadOnly));
        QVERIFY(uci.readAll().contains("e2e4 e7e5"));
    }

    // A start position the rules refuse: nothing is loaded, the running game stays.
    void fenAbgelehnt() {
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        klicke(86);
        klicke(66); // e2-e4, and the engine's reply
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        const QString titel = fFenster->windowTitle();
        const Brett vorher = fFenster->fBrett;
        const int laenge = gHistorienLaenge;
        schreibe("[Event \"E\"]\n[White \"Anna\"]\n[Black \"Bert\"]\n"
                 "[FEN \"4k3/8/8/8/8/8/8/8 w - - 0 1\"]\n[Result \"*\"]\n\n1. e4 *\n");
        lade();
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY2(fMeldungen.first().contains(QStringLiteral("Anna - Bert")),
                 qPrintable(fMeldungen.first()));
        QVERIFY(fMeldungen.first().contains(QStringLiteral("4k3/8/8/8/8/8/8/8 w - - 0 1")));
        QCOMPARE(gHistorienLaenge, laenge);
        QVERIFY(fFenster->fBrett == vorher);
        QCOMPARE(fFenster->windowTitle(), titel);
    }

    // A FIFO, a device or a huge file in the chosen file's place: the window neither blocks
    // nor aborts, and the running game stays.
    void keineGewoehnlicheDatei_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("FIFO") << "fifo"
                              << "Keine gewöhnliche Datei; sie wird nicht gelesen:";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "Keine gewöhnliche Datei; sie wird nicht gelesen:";
        QTest::newRow("1 GB") << "gross"
                              << "Die Datei ist größer als 256 MB und wird nicht gelesen:";
    }
    void keineGewoehnlicheDatei() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        klicke(85);
        klicke(65); // d2-d4, and the engine's reply
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        const Brett vorher = fFenster->fBrett;
        QString pfad = fOrdner.filePath(QStringLiteral("anders.pgn"));
        QFile::remove(pfad);
        if (art == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0644), 0);
        } else if (art == QLatin1String("gross")) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(1) << 30)); // sparse
        } else {
            pfad = art;
        }
        gEinstellungen.PgnLadenAusAppVerzeichnis = false;
        gEinstellungen.PgnLadeDateiname = pfad;
        fFenster->ui->actionPartie_laden->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY2(fMeldungen.first().startsWith(meldung), qPrintable(fMeldungen.first()));
        QCOMPARE(gHistorienLaenge, 2);
        QVERIFY(fFenster->fBrett == vorher);
        if (art != QLatin1String("/dev/zero")) QVERIFY(QFile::remove(pfad));
    }
};

QTEST_MAIN(TestHauptfensterLaden)
#include "tst_hauptfenster_laden.moc"
