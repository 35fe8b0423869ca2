// The main window as a person uses it: clicks on the board, the engine's reply, a promotion,
// a new game, FEN through the clipboard, and the update check against a local server.
#include "brettitems.h"
#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "mainwindow.h"
#include "meldedialog.h"
#include "notation.h"
#include "ui_mainwindow.h"
#include "verschluesselung.h"
#include "wandlungdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

class TestHauptfenster : public QObject {
    Q_OBJECT

private:
    QTemporaryDir fOrdner;
    MainWindow* fFenster = nullptr;
    QStringList fMeldungen;
    int fAntwort = 1;

    // A click in the middle of a board square, through the view as a person makes it.
    void klicke(int feld) {
        QGraphicsView* view = fFenster->ui->graphicsView;
        const QPointF mitte = MainWindow::feldEcke(feld, gWeissUnten) + QPointF(35, 35);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(mitte));
    }
    // Waits until no search and no animation runs.
    bool ruhig() {
        return !fFenster->fBerechnungLaeuft && fFenster->fAnzahlAnimationen == 0 &&
               !fFenster->fZugTimer->isActive();
    }
    void importiere(const QString& fen) {
        QApplication::clipboard()->setText(fen);
        fFenster->on_actionFen_Import_aus_Zwischenablage_triggered();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
    }
    int sichtbareFiguren() const {
        int n = 0;
        for (PictureItem* f : fFenster->fFiguren) n += f->isVisible() ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() {
        QVERIFY(fOrdner.isValid());
        qputenv("XDG_DATA_HOME", fOrdner.path().toUtf8());
        QDir(fOrdner.path()).mkpath(QStringLiteral("Kormeta"));
        QFile ini(fOrdner.path() + QStringLiteral("/Kormeta/Kormeta.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Allgemein]\nSprache=0\nWerFaengtAn=0\nBrettdesign=0\n"
                  "[Bewertung]\nSchwierigkeit=1\nEroeffnung=false\n"
                  "[Dateien]\nPgnAutoLaden=false\nHinweisDatenverlust=true\n");
        ini.close();
        MeldeDialog::sTestAntwort = [this](MeldeDialog&) {
            fMeldungen.append(QStringLiteral("dialog"));
            return fAntwort;
        };
        fFenster = new MainWindow();
        fFenster->show();
        // The first tick starts the game the person plays.
        QTRY_VERIFY_WITH_TIMEOUT(!fFenster->fErsterTick, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
    }

    void cleanupTestCase() {
        delete fFenster;
        MeldeDialog::sTestAntwort = nullptr;
        WandlungDialog::sTestAntwort = nullptr;
    }

    void fensterStartet() {
        QCOMPARE(gHauptfenster, fFenster);
        QCOMPARE(fFenster->fFiguren.size(), 34);
        QCOMPARE(fFenster->fFelder.size(), 64);
        QCOMPARE(sichtbareFiguren(), 32);
        QCOMPARE(fFenster->fSeite, quint8(0));
        QVERIFY(gWeissUnten);
        // Free at the start: each side's spare queen.
        QCOMPARE(fFenster->fFreieFiguren, (QList<int>{15, 32}));
        QCOMPARE(fFenster->ui->lblZeitWeiss->text(), QStringLiteral("00:00:00"));
    }

    void szenenFelder_data() {
        QTest::addColumn<QPointF>("punkt");
        QTest::addColumn<bool>("weissUnten");
        QTest::addColumn<int>("feld");
        QTest::newRow("a8 oben links") << QPointF(-280, -280) << true << 22;
        QTest::newRow("h1 unten rechts") << QPointF(279, 279) << true << 99;
        QTest::newRow("e2") << QPointF(35, 175) << true << 86;
        QTest::newRow("schwarz unten: oben links h1") << QPointF(-280, -280) << false << 99;
        QTest::newRow("schwarz unten: unten rechts a8") << QPointF(279, 279) << false << 22;
        QTest::newRow("schwarz unten: e2") << QPointF(-70, -210) << false << 86;
    }
    void szenenFelder() {
        QFETCH(QPointF, punkt);
        QFETCH(bool, weissUnten);
        QFETCH(int, feld);
        QCOMPARE(MainWindow::feldAusSzenenPunkt(punkt, weissUnten), feld);
        // The corner of the square lies in it.
        QCOMPARE(MainWindow::feldAusSzenenPunkt(
                     MainWindow::feldEcke(feld, weissUnten) + QPointF(1, 1), weissUnten),
                 feld);
    }

    void zielfelderGefaerbt() {
        klicke(86); // e2: its own square and e3, e4 are tinted by their colours
        QCOMPARE(fFenster->fAusgewaehltesFeld, 86);
        const auto farbe = [this](int feld) {
            return fFenster->fFelder[feldIndex64(feld, true)]->brush().color();
        };
        QCOMPARE(farbe(86), QColor(204, 255, 204));
        QCOMPARE(farbe(76), QColor(136, 255, 136));
        QCOMPARE(farbe(66), QColor(204, 255, 204));
        QCOMPARE(farbe(56), QColor(160, 160, 164)); // e5 untouched, dark
        QCOMPARE(farbe(46), QColor(255, 255, 255)); // e6 untouched, light
        klicke(86);                                 // selecting it again keeps it selected
        QCOMPARE(fFenster->fAusgewaehltesFeld, 86);
        klicke(55); // d5 is no target: the selection is dropped
        QCOMPARE(fFenster->fAusgewaehltesFeld, 0);
        QCOMPARE(farbe(76), QColor(160, 160, 164));
        // A square outside the board is reported and skipped.
        fMeldungen.clear();
        fFenster->FelderFaerben({21, 86});
        QCOMPARE(fMeldungen.size(), 1);
        QCOMPARE(farbe(86), QColor(204, 255, 204));
        fFenster->FelderFarbenZuruecksetzen();
    }

    void friedhof_data() {
        QTest::addColumn<QList<int>>("frei");
        QTest::addColumn<QList<int>>("gezeigt");
        QTest::addColumn<QList<QPointF>>("orte");
        QTest::newRow("nur die Reservedamen")
            << QList<int>{15, 32} << QList<int>{} << QList<QPointF>{};
        QTest::newRow("ein schwarzer Springer")
            << QList<int>{15, 25, 32} << QList<int>{25} << QList<QPointF>{QPointF(0, 60)};
        QTest::newRow("drei Bauern, zwei Springer")
            << QList<int>{0, 1, 2, 8, 9, 15, 32} << QList<int>{0, 1, 2, 8, 9}
            << QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0), QPointF(100, 0),
                              QPointF(125, 0)};
    }
    void friedhof() {
        QFETCH(QList<int>, frei);
        QFETCH(QList<int>, gezeigt);
        QFETCH(QList<QPointF>, orte);
        const QList<int> vorher = fFenster->fFreieFiguren;
        fFenster->ui->FriedhofView->setFixedWidth(300);
        fFenster->fFreieFiguren = frei;
        fFenster->FriedhofAktualisieren();
        QList<int> sichtbar;
        for (int i = 0; i < 34; ++i)
            if (fFenster->fFriedhofFiguren[i]->isVisible()) sichtbar.append(i);
        QCOMPARE(sichtbar, gezeigt);
        for (int i = 0; i < gezeigt.size(); ++i)
            QCOMPARE(fFenster->fFriedhofFiguren[gezeigt[i]]->pos(), orte[i]);
        fFenster->ui->FriedhofView->setMinimumWidth(0);
        fFenster->ui->FriedhofView->setMaximumWidth(QWIDGETSIZE_MAX);
        fFenster->fFreieFiguren = vorher;
        fFenster->FriedhofAktualisieren();
    }

    void menschZiehtUndEngineAntwortet() {
        QCOMPARE(fFenster->fBrett[86], -120);
        klicke(86);
        QCOMPARE(fFenster->fAusgewaehltesFeld, 86);
        klicke(66);
        QCOMPARE(fFenster->fBrett[66], -120);
        QCOMPARE(fFenster->fBrett[86], 0);
        QCOMPARE(gHistorienLaenge, 1);
        // The move's image is on its way to e4 and arrives there.
        QTRY_VERIFY_WITH_TIMEOUT(fFenster->fAnzahlAnimationen == 0, 10000);
        const int item = fFenster->fFigurIndex.value(66, -1);
        QVERIFY(item >= 0 && item < 8);
        QCOMPARE(fFenster->fFiguren[item]->pos(), QPointF(0, 0));
        // The engine replies at level 1.
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(fFenster->fSeite, quint8(0));
        QVERIFY(fFenster->fController->getLetzterZug().flags & 0x1);
        // Board copy and images agree.
        int figuren = 0;
        for (int s = 22; s <= 99; ++s)
            if (fFenster->fBrett[s] != 0 && fFenster->fBrett[s] != 1) ++figuren;
        QCOMPARE(sichtbareFiguren(), figuren);
        for (auto it = fFenster->fFigurIndex.cbegin(); it != fFenster->fFigurIndex.cend(); ++it)
            QCOMPARE(fFenster->fFiguren[it.value()]->pos(), MainWindow::feldEcke(it.key(), true));
    }

    void zweiteEngineAntwortet() {
        gEinstellungen.QuandelZeit = 2;
        fFenster->on_actionProfi_quandel_triggered();
        QVERIFY(fFenster->fProfi);
        QCOMPARE(gEinstellungen.Schwierigkeit, 6);
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        klicke(85);
        klicke(65); // d2-d4
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        QCOMPARE(fFenster->ui->tEdit_Statuszeile1->text(), QStringLiteral("quandel"));
        QVERIFY(fFenster->fController->getLetzterZug().flags & 0x1);
        QCOMPARE(fFenster->fSeite, quint8(0));
        fFenster->on_actionSehrEinfach_triggered();
        QVERIFY(!fFenster->fProfi);
    }

    void fremdeFigurWirdNichtGewaehlt() {
        klicke(23); // a black knight while white is to move
        QCOMPARE(fFenster->fAusgewaehltesFeld, 0);
    }

    void wandlung_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("figur");
        QTest::newRow("Dame") << QString() << -1100;
        QTest::newRow("Turm") << QStringLiteral("turmButton") << -600;
        QTest::newRow("Springer") << QStringLiteral("pferdButton") << -360;
    }
    void wandlung() {
        QFETCH(QString, knopf);
        QFETCH(int, figur);
        WandlungDialog::sTestAntwort = [knopf](WandlungDialog& d) {
            if (knopf.isEmpty()) return 0; // closed without a choice: the preset
            auto* b = d.findChild<QAbstractButton*>(knopf);
            if (b == nullptr) return 0;
            b->click();
            return 1;
        };
        importiere(QStringLiteral("7k/P7/8/8/8/8/8/K7 w - - 0 1"));
        QCOMPARE(fFenster->fSeite, quint8(0));
        klicke(32); // a7
        klicke(22); // a8
        QCOMPARE(fFenster->fBrett[22], figur);
        QCOMPARE(fFenster->fBrett[32], 0);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        // The pawn's image is free now and the new piece has one on the board.
        const int item = fFenster->fFigurIndex.value(22, -1);
        QVERIFY(item >= 8 && item <= 15);
        QVERIFY(fFenster->fFreieFiguren.contains(0));
        WandlungDialog::sTestAntwort = nullptr;
    }

    void neuesSpiel() {
        fAntwort = 1; // yes to the data-loss question
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienLaenge, 0);
        QCOMPARE(fFenster->fSeite, quint8(0));
        QCOMPARE(sichtbareFiguren(), 32);
        const int start[8] = {600, 360, 361, 1100, 1800, 361, 360, 600};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(fFenster->fBrett[22 + i], start[i]);
            QCOMPARE(fFenster->fBrett[92 + i], -start[i]);
            QCOMPARE(fFenster->fBrett[32 + i], 120);
            QCOMPARE(fFenster->fBrett[82 + i], -120);
        }
        QVERIFY(!fFenster->ui->tbt_Zurueck->isEnabled());
    }

    void speichernUndWiederherstellen() {
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        klicke(86);
        klicke(66); // e2-e4
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        klicke(85);
        klicke(65); // d2-d4
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 4 && ruhig(), 60000);
        const Brett vorher = fFenster->fBrett;
        QVERIFY(fFenster->fUngesichert);
        fFenster->fController->autoSpeichern();
        QVERIFY(QFile::exists(QDir(gArbeitsverzeichnis).filePath(QStringLiteral("Kom-Auto.pgn"))));
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienLaenge, 0);
        QVERIFY(fFenster->SpielLaden(1));
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienLaenge, 4);
        QCOMPARE(gHistorienIndex, 4);
        QVERIFY(fFenster->fBrett == vorher);
        QCOMPARE(fFenster->fSeite, quint8(0));
        QCOMPARE(fFenster->fStartZeilen.value(0), QStringLiteral("Partie geladen"));
        // Going back one half-move shows the position before black's reply.
        fFenster->onButtonZugZurueckClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienIndex, 3);
        QCOMPARE(fFenster->fSeite, quint8(1));
        QCOMPARE(fFenster->fBrett[65], -120);
    }

    void aufgeschobeneAktionen() {
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        // The suggestion search for the human runs now; both commands wait for it, the later wins.
        QVERIFY(fFenster->fBerechnungLaeuft);
        fFenster->onButtonNeuesSpielClick();
        QCOMPARE(fFenster->fAusstehendeAktion, 1);
        QVERIFY(gAbbruch);
        fFenster->onButtonSeitenTauschClick();
        QCOMPARE(fFenster->fAusstehendeAktion, 2);
        QVERIFY(gWeissUnten);
        // Only the side swap is carried out: the computer takes white and moves at once.
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 1 && ruhig(), 60000);
        QVERIFY(!gWeissUnten);
        QCOMPARE(fFenster->fComputerWeiss, 1);
        QCOMPARE(fFenster->fAusstehendeAktion, 0);
        QCOMPARE(fFenster->fSeite, quint8(1));
        // The swap's notice stands in the move list just above the move.
        QListWidget* liste = fFenster->ui->listWidget;
        QCOMPARE(liste->item(liste->count() - 2)->text(), QStringLiteral("Seitentausch (F3)"));
    }

    void aufstellen() {
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        const Brett vorher = fFenster->fBrett;
        fFenster->on_actionSetze_Figuren_triggered();
        QVERIFY(fFenster->fSetzeFigurenModus);
        QVERIFY(fFenster->ui->HauptWidget->isHidden());
        QWidget* form = fFenster->fSetzeFigurenForm;
        QVERIFY(form != nullptr);
        // A queen from the palette onto e4, then e4 picked up and put on e5.
        auto* dame = form->findChild<QAbstractButton*>(QStringLiteral("wsDameButton"));
        QVERIFY(dame != nullptr);
        dame->click();
        klicke(66);
        QCOMPARE(fFenster->fBrett[66], -1100);
        dame->click(); // unchecks the palette
        klicke(66);
        QCOMPARE(fFenster->fAusgewaehltesFeld, 66);
        klicke(56);
        QCOMPARE(fFenster->fBrett[66], 0);
        QCOMPARE(fFenster->fBrett[56], -1100);
        // A king is never taken off.
        klicke(96);
        klicke(96);
        QCOMPARE(fFenster->fBrett[96], -1800);
        // Cancel gives the game back as it was.
        fFenster->onCancelSetzeFiguren();
        QVERIFY(!fFenster->fSetzeFigurenModus);
        QVERIFY(fFenster->fBrett == vorher);
        QVERIFY(!fFenster->ui->HauptWidget->isHidden());

        fFenster->on_actionSetze_Figuren_triggered();
        fFenster->onFENaufBrettSetzen(gLeeresBrettFen);
        QCOMPARE(fFenster->fBrett[26], 1800);
        fFenster->onFinishSetzeFiguren();
        QVERIFY(!fFenster->fSetzeFigurenModus);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        const QStringList zeilen = fFenster->fStartZeilen;
        QCOMPARE(zeilen.size(), 6);
        QCOMPARE(zeilen.at(0), QStringLiteral("\"Setze Figuren\" durchgeführt"));
        QVERIFY(zeilen.at(1).startsWith(QStringLiteral("Spielstart: ")));
        QVERIFY(zeilen.at(2).startsWith(QStringLiteral("Schwierigkeit: ")));
        QCOMPARE(zeilen.at(3), QStringLiteral("Sie haben weiß und fangen an."));
        QCOMPARE(zeilen.at(5), QStringLiteral("4k3/5p2/8/8/8/8/3P4/4K3 w - - 0 1"));
        QCOMPARE(fFenster->fComputerWeiss, 0);
        QCOMPARE(fFenster->fSeite, quint8(0));
        QVERIFY(gSpielAusAufstellung);
        QCOMPARE(gHilfen, 1);
    }

    // Time spent in set-up mode counts for neither side, also when it is cancelled.
    void aufstellenHaeltUhrAn() {
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        klicke(86);
        klicke(66); // e2-e4, then the engine's reply
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        QCOMPARE(fFenster->fSeite, quint8(0));
        fFenster->fController->setzeVerbrauchteZeit(false, 0);
        fFenster->fController->stoppeZeit(false, false);
        fFenster->onTimerEvent();
        QCOMPARE(fFenster->ui->lblZeitWeiss->text(), QStringLiteral("00:00:00"));
        fFenster->on_actionSetze_Figuren_triggered();
        QVERIFY(fFenster->fSetzeFigurenModus);
        QTest::qWait(1100);
        fFenster->onTimerEvent();
        QCOMPARE(fFenster->ui->lblZeitWeiss->text(), QStringLiteral("00:00:00"));
        fFenster->onCancelSetzeFiguren();
        fFenster->onTimerEvent();
        QCOMPARE(fFenster->ui->lblZeitWeiss->text(), QStringLiteral("00:00:00"));
    }

    void fenZwischenablage_data() {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<bool>("weissUnten");
        QTest::addColumn<QString>("ausgabe");
        QTest::newRow("Rochaden, Schwarz am Zug")
            << QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1") << false
            << QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
        // The program writes the en-passant square in capitals.
        QTest::newRow("en passant")
            << QStringLiteral("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3")
            << true
            << QStringLiteral("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq D6 0 3");
    }
    void fenZwischenablage() {
        QFETCH(QString, fen);
        QFETCH(bool, weissUnten);
        QFETCH(QString, ausgabe);
        importiere(fen);
        QCOMPARE(gWeissUnten, weissUnten);
        QCOMPARE(fFenster->fSeite, quint8(weissUnten ? 0 : 1));
        QCOMPARE(fFenster->fStartZeilen, QStringList{fen});
        QVERIFY(gSpielAusFen);
        fFenster->on_actionFen_Export_in_Zwischenablage_triggered();
        QCOMPARE(QApplication::clipboard()->text(), ausgabe);
    }

    void fenFehler() {
        importiere(QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
        const Brett vorher = fFenster->fBrett;
        fMeldungen.clear();
        QApplication::clipboard()->setText(QStringLiteral("kein Schach"));
        fFenster->on_actionFen_Import_aus_Zwischenablage_triggered();
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY(fFenster->fBrett == vorher);
    }

    // The moving piece swings past its target square; the board stays where it is in the view.
    void langerZugVerschiebtBrettNicht() {
        importiere(QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"));
        QGraphicsView* view = fFenster->ui->graphicsView;
        const QPoint ecke = view->mapFromScene(QPointF(-310, -310));
        klicke(92);
        klicke(22);
        QCOMPARE(fFenster->fBrett[22], -600);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(view->mapFromScene(QPointF(-310, -310)), ecke);
    }

    void updateAnfrage() {
        Einstellungen& e = gEinstellungen;
        const Einstellungen alt = e;
        e.Sprache = 1;
        e.NameMensch1 = QStringLiteral("Human");
        e.grosseSchrift = false;
        e.Brettdesign = 1;
        e.markiereLetztenZug = true;
        e.Schwierigkeit = 3;
        e.Zufall = 30;
        e.AnzahlStarts = 5;
        e.Rundenzaehler = 2;
        const QString t = MainWindow::updateAnfrageText(false);
        QCOMPARE(t.size(), 40);
        QCOMPARE(t, QStringLiteral("2.40 WS1Human          s1M3 30    5    2"));
        e.NameMensch1 = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        e.Zufall = 7;
        e.AnzahlStarts = 123456;
        e.Rundenzaehler = 12;
        QCOMPARE(MainWindow::updateAnfrageText(true),
                 QStringLiteral("2.40 WP1ABCDEFGHIJKLMNOs1M3  712345   12"));
        e = alt;
    }

    void updateWert_data() {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::newRow("gefunden") << QStringLiteral("_currentVersion:||2.41||_empfohlen:||t||")
                                  << QStringLiteral("_empfohlen:") << QStringLiteral("t");
        QTest::newRow("fehlt") << QStringLiteral("_currentVersion:||2.41||")
                               << QStringLiteral("_spruchEn:") << QString();
        QTest::newRow("bis zum Ende")
            << QStringLiteral("_currentVersion:||2.41") << QStringLiteral("_currentVersion:")
            << QStringLiteral("2.41");
    }
    void updateWert() {
        QFETCH(QString, antwort);
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QCOMPARE(MainWindow::holeUpdateWert(antwort, schluessel), wert);
    }

    void updatePruefung() {
        // Without a server the check says so and sends nothing.
        fMeldungen.clear();
        fFenster->on_actionUpdate_triggered();
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY(fFenster->ui->actionUpdate->isEnabled());
        // That notice follows the interface language.
        const int sprache = gEinstellungen.Sprache;
        QSet<QString> hinweise;
        for (int s = 0; s < 4; ++s) {
            gEinstellungen.Sprache = s;
            hinweise.insert(MainWindow::keinUpdateServerText());
        }
        gEinstellungen.Sprache = sprache;
        QCOMPARE(hinweise.size(), 4);

        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray anfrage;
        connect(&server, &QTcpServer::newConnection, this, [&]() {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &anfrage]() {
                anfrage += s->readAll();
                if (!anfrage.contains("\r\n\r\n")) return;
                const QByteArray body = "_currentVersion:||2.40||_spruchDe:||Hallo||";
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                s->disconnectFromHost();
            });
        });
        QSettings ini(QDir(gArbeitsverzeichnis).filePath(QStringLiteral("Kormeta.ini")),
                      QSettings::IniFormat);
        ini.setValue(QStringLiteral("Update/Server"),
                     QStringLiteral("http://127.0.0.1:") + QString::number(server.serverPort()));
        ini.sync();
        QString gezeigt;
        MeldeDialog::sTestAntwort = [&gezeigt](MeldeDialog& d) {
            auto* text = d.findChild<QTextBrowser*>();
            gezeigt = text != nullptr ? text->toPlainText() : QStringLiteral("?");
            return 1;
        };
        fFenster->on_actionUpdate_triggered();
        QVERIFY(!fFenster->ui->actionUpdate->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(fFenster->ui->actionUpdate->isEnabled(), 20000);
        QVERIFY(anfrage.startsWith("GET /myPHP/checkVersion.php/?cg="));
        // The query is the plain text, encrypted with the shared key.
        const int anfang = anfrage.indexOf("?cg=") + 4;
        const QByteArray hex = anfrage.mid(anfang, anfrage.indexOf(' ', anfang) - anfang);
        QCOMPARE(entschluesseln(QString::fromLatin1(hex), QStringLiteral("Km2.40UpdChk#1")),
                 MainWindow::updateAnfrageText(fFenster->fController->istPortable()));
        QVERIFY(gezeigt.contains(QStringLiteral("2.40")));
        QVERIFY(gezeigt.trimmed().endsWith(QStringLiteral("\n\nHallo")));
        bool fehler = true;
        const QString text = MainWindow::updateMeldung(
            QStringLiteral("_currentVersion:||2.40||_spruchDe:||Hallo||"), &fehler);
        QVERIFY(!fehler);
        QVERIFY(text.endsWith(QStringLiteral("\n\nHallo")));
        MainWindow::updateMeldung(QStringLiteral("<html>not found</html>"), &fehler);
        QVERIFY(fehler);
        // A server that cannot be reached: an error message, and the entry works again.
        server.close();
        fMeldungen.clear();
        MeldeDialog::sTestAntwort = [this](MeldeDialog&) {
            fMeldungen.append(QStringLiteral("dialog"));
            return fAntwort;
        };
        fFenster->on_actionUpdate_triggered();
        QTRY_VERIFY_WITH_TIMEOUT(fFenster->ui->actionUpdate->isEnabled(), 20000);
        QCOMPARE(fMeldungen.size(), 1);
    }

    void computerGegenComputer() {
        gEinstellungen.QuandelZeit = 2;
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        fFenster->onHotkeyComputergegenComputer();
        QVERIFY(gComputerGegenComputer);
        QVERIFY(fFenster->ui->tbt_Vor->isEnabled());
        // One step with the forward button: the own engine's first move for white.
        fFenster->onButtonZugVorClick();
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 1 && ruhig(), 60000);
        // Automatic play, stopped while an engine thinks: that move is still played.
        fFenster->onButtonInfoClick();
        QVERIFY(gAutomatischSpielen);
        QVERIFY(!fFenster->ui->menuBar->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge >= 3 && fFenster->fBerechnungLaeuft, 60000);
        const int laenge = gHistorienLaenge;
        fFenster->onButtonInfoClick();
        QCOMPARE(fFenster->fAusstehendeAktion, 14);
        QTRY_VERIFY_WITH_TIMEOUT(!gAutomatischSpielen && ruhig(), 60000);
        QCOMPARE(gHistorienLaenge, laenge + 1);
        QVERIFY(fFenster->ui->menuBar->isEnabled());
        fFenster->onHotkeyComputergegenComputer();
        QVERIFY(!gComputerGegenComputer);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
    }

    void menschGegenMensch() {
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        fFenster->onHotkeyMenschgegenMensch();
        QVERIFY(gMenschGegenMensch);
        QCOMPARE(fFenster->ui->tEdit_Statuszeile1->text(), QStringLiteral("MenschMensch"));
        klicke(86);
        klicke(66); // e2-e4
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienLaenge, 1);
        QCOMPARE(fFenster->fSeite, quint8(1));
        klicke(35);
        klicke(55); // e7-e5 by the second person
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienLaenge, 2);
        QCOMPARE(fFenster->fBrett[55], 120);
        QCOMPARE(fFenster->fSeite, quint8(0));
        fFenster->onHotkeyMenschgegenMensch();
        QVERIFY(!gMenschGegenMensch);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienLaenge, 2); // white, the human's side, is to move
    }

    // Another language reaches the menus and the level's name in the status line.
    void spracheWechseln() {
        const int sprache = gEinstellungen.Sprache;
        gEinstellungen.Sprache = 1;
        fFenster->fLanguages->ladeSprache(1);
        fFenster->setzeStilUndTexte(false);
        QCOMPARE(fFenster->ui->actionProfi_quandel->text(), QStringLiteral("Professional"));
        QCOMPARE(gEinstellungen.Schwierigkeit, 1);
        QVERIFY(fFenster->ui->tEdit_Statuszeile4->text() != QStringLiteral("Sehr einfach"));
        QCOMPARE(fFenster->ui->tEdit_Statuszeile4->text(), schwierigkeitsName(1));
        gEinstellungen.Sprache = sprache;
        fFenster->fLanguages->ladeSprache(sprache);
        fFenster->setzeStilUndTexte(false);
        QCOMPARE(fFenster->ui->tEdit_Statuszeile4->text(), QStringLiteral("Sehr einfach"));
    }

    // In human-versus-human mode status line 1 names the players in the new language at once.
    void spracheWechselnMenschGegenMensch() {
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        fFenster->onHotkeyMenschgegenMensch();
        QVERIFY(gMenschGegenMensch);
        QCOMPARE(fFenster->ui->tEdit_Statuszeile1->text(), QStringLiteral("MenschMensch"));
        const int sprache = gEinstellungen.Sprache;
        gEinstellungen.Sprache = 1;
        fFenster->fLanguages->ladeSprache(1);
        fFenster->setzeStilUndTexte(false);
        QCOMPARE(fFenster->ui->tEdit_Statuszeile1->text(), QStringLiteral("Human/Human"));
        gEinstellungen.Sprache = sprache;
        fFenster->fLanguages->ladeSprache(sprache);
        fFenster->setzeStilUndTexte(false);
        QCOMPARE(fFenster->ui->tEdit_Statuszeile1->text(), QStringLiteral("MenschMensch"));
        fFenster->onHotkeyMenschgegenMensch();
        QVERIFY(!gMenschGegenMensch);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        // Outside that mode the line keeps what the last search wrote.
        const QString zeile1 = fFenster->ui->tEdit_Statuszeile1->text();
        fFenster->setzeStilUndTexte(false);
        QCOMPARE(fFenster->ui->tEdit_Statuszeile1->text(), zeile1);
    }

    void bosstaste() {
        fAntwort = 0; // Esc: back to the game
        fFenster->on_Bosstaste();
        QVERIFY(fFenster->isVisible());
        QVERIFY(!fFenster->fBossBeenden);
    }

    // Last, since the program then ends.
    void beenden() {
        fAntwort = 1;
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        klicke(86);
        klicke(66);
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        QVERIFY(fFenster->fUngesichert);
        // Declining the data-loss question keeps the game.
        fAntwort = 0;
        const int zeilen = fFenster->ui->listWidget->count();
        QVERIFY(!fFenster->programmBeenden());
        QCOMPARE(fFenster->ui->listWidget->count(), zeilen);
        QVERIFY(fFenster->fQuitTimer == nullptr);
        fAntwort = 1;
        fFenster->move(40, 60);
        // Two half-moves are too few for the auto-save.
        const QString auto_ = QDir(gArbeitsverzeichnis).filePath(QStringLiteral("Kom-Auto.pgn"));
        QFile::remove(auto_);
        gEinstellungen.PgnAutoLaden = true;
        QVERIFY(fFenster->programmBeenden());
        QVERIFY(!QFile::exists(auto_));
        QCOMPARE(fFenster->ui->listWidget->count(), 3);
        QCOMPARE(fFenster->ui->listWidget->item(0)->text(), QStringLiteral("Bye Bye :)"));
        QCOMPARE(fFenster->ui->listWidget->item(2)->text(), QStringLiteral("再見"));
        QVERIFY(fFenster->fQuitTimer->isActive());
        QSettings ini(QDir(gArbeitsverzeichnis).filePath(QStringLiteral("Kormeta.ini")),
                      QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("AppInfos/HauptfensterBreite")).toInt(),
                 fFenster->geometry().width());
    }
};

QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
