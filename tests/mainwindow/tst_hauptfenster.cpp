// The main window as a person uses it: clicks on the board, the engine's reply, a promotion,
// a new game, FEN through the clipboard, and the update check against a local server.
#include "brettitems.h"
#include "controller.h"
#include "einstellungen.h"
#include "fensterpruefstand.h"
#include "globals.h"
#include "languages.h"
#include "mainwindow.h"
#include "history.h"
#include "meldedialog.h"
#include "notation.h"
#include "pgnspeicherndialog.h"
#include "ui_mainwindow.h"
#include "verschluesselung.h"
#include "wandlungdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <memory>

class TestHauptfenster : public FensterPruefstand {
    Q_OBJECT

private:
    int sichtbareFiguren() const {
        int n = 0;
        for (PictureItem* f : fFenster->fFiguren) n += f->isVisible() ? 1 : 0;
        return n;
    }
    // A key on the window, as the person presses it (shortcuts included).
    void taste(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // After a closed dialog the person's next key goes to the main window again.
        if (QApplication::activeWindow() != fFenster) QApplication::setActiveWindow(fFenster);
        QTest::keyClick(fFenster, key, mod);
    }
    void zieheMensch(int von, int nach) {
        klicke(von);
        klicke(nach);
    }
    // F2 with yes to the data-loss question; the person has white at the bottom.
    bool neuePartie() {
        fAntwort = 1;
        taste(Qt::Key_F2);
        return warteRuhig() && gHistorienLaenge == 0 && fFenster->fComputerSchwarz == 1;
    }
    // A new game and the person's e2-e4, whose image is still on its way.
    bool ersterZugGleitet() {
        if (!neuePartie()) return false;
        zieheMensch(86, 66);
        return gHistorienLaenge == 1 && fFenster->fAnzahlAnimationen > 0;
    }
    // The computer's reply arrives as half-move laenge, for the right side, on a board that
    // agrees with the game.
    bool antwortKommt(int laenge, bool schwarz) {
        return QTest::qWaitFor([this, laenge]() { return gHistorienLaenge == laenge && ruhig(); },
                               60000) &&
               bool(eintrag(laenge).zug.flags & ZugFlag::Schwarz) == schwarz && brettStimmt();
    }
    // Nothing happens for a while: no move and no search. A bounded loop just longer
    // than the engine-start delay.
    bool bleibtStill(int laenge, int ms = 1500) {
        return !QTest::qWaitFor(
            [this, laenge]() { return gHistorienLaenge != laenge || fFenster->fBerechnungLaeuft; },
            ms);
    }
    // The person's yes-no questions as real modal dialogs, open for ms before the answer.
    void offeneDialoge(int ms) {
        MeldeDialog::sTestAntwort = [this, ms](MeldeDialog& d) {
            fMeldungen.append(QStringLiteral("dialog"));
            const int antwort = fAntwort;
            QTimer::singleShot(ms, &d, [&d, antwort]() { d.done(antwort); });
            return d.QDialog::exec();
        };
    }
    // Answered at once; fMeldungen counts them.
    void sofortigeDialoge() {
        sammleMeldungen([](MeldeDialog&) { return QStringLiteral("dialog"); });
    }
    // Runs tat at the moment the window has taken the next move search's result (the
    // person's suggestion search has just started then), and beimStart when that search starts.
    bool nachErgebnis(std::function<void()> tat, std::function<void()> beimStart = {}) {
        auto getan = std::make_shared<bool>(false);
        auto verbunden = std::make_shared<bool>(false);
        QTimer* timer = fFenster->fZugTimer;
        auto start = std::make_shared<QMetaObject::Connection>();
        *start = connect(timer, &QTimer::timeout, this,
                         [this, tat, beimStart, getan, verbunden, start]() {
            QFutureWatcher<void>* w = fFenster->fKmZugWatcher;
            if (*verbunden || w == nullptr || !fFenster->fBerechnungLaeuft) return;
            *verbunden = true;
            disconnect(*start);
            if (beimStart) beimStart();
            connect(w, &QFutureWatcherBase::finished, this, [tat, getan]() {
                tat();
                *getan = true;
            });
        });
        const bool ok = QTest::qWaitFor([getan]() { return *getan; }, 60000);
        disconnect(*start);
        return ok;
    }
    QStringList zeilen() const {
        QStringList z;
        for (int i = 0; i < fFenster->ui->listWidget->count(); ++i)
            z.append(fFenster->ui->listWidget->item(i)->text());
        return z;
    }
    HistorieEintrag eintrag(int i) const {
        return fFenster->fController->getHistorie()->getEintrag(i);
    }
    void klickeZeile(int zeile) {
        QListWidget* liste = fFenster->ui->listWidget;
        liste->scrollToItem(liste->item(zeile));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                          liste->visualItemRect(liste->item(zeile)).center());
    }
    // Board copy, images and the game's own board agree.
    bool brettStimmt() const {
        Brett spiel{};
        fFenster->fController->getBrett(spiel.data());
        if (!(spiel == fFenster->fBrett)) return false;
        int figuren = 0;
        for (int s = 22; s <= 99; ++s)
            if (spiel[s] != 0 && spiel[s] != 1) ++figuren;
        return sichtbareFiguren() == figuren;
    }

    // The person's first legal move of the list, else any legal move, clicked on the board.
    bool zieheEinen(const QList<QPair<int, int>>& wunsch) {
        QList<QPair<int, int>> zuege = wunsch;
        for (int von = 22; von <= 99; ++von) {
            QList<int> ziele;
            fFenster->fController->getZielfelder(von, ziele);
            for (int nach : ziele)
                if (nach != von) zuege.append({von, nach});
        }
        for (const auto& z : zuege) {
            QList<int> ziele;
            fFenster->fController->getZielfelder(z.first, ziele);
            if (z.first == z.second || !ziele.contains(z.second)) continue;
            zieheMensch(z.first, z.second);
            return true;
        }
        return false;
    }
    // Every move row, clicked, shows the position after its own half-move: the k-th move
    // row of a game from the start position is half-move k, its start square is empty,
    // the mover's piece stands on its target square and the other side is to move.
    bool zugzeilenStimmen() {
        static const QRegularExpression zugZeile(
            QStringLiteral("^ ?\\d+ (ws|sw) +\\S+ +([A-H])([1-8])[-x]([A-H])([1-8])"),
            QRegularExpression::MultilineOption);
        const auto feld = [](const QRegularExpressionMatch& m, int n) {
            return (10 - m.captured(n + 1).toInt()) * 10 + (m.captured(n).at(0).unicode() - 'A') +
                   2;
        };
        const QStringList alle = zeilen();
        int halbzug = 0;
        for (int r = 0; r < alle.size(); ++r) {
            const QRegularExpressionMatch m = zugZeile.match(alle.at(r));
            if (!m.hasMatch()) continue;
            ++halbzug;
            const bool weiss = halbzug % 2 == 1;
            klickeZeile(r);
            const int figur = warteRuhig() ? fFenster->fBrett[feld(m, 4)] : 0;
            if (m.captured(1) != (weiss ? QStringLiteral("ws") : QStringLiteral("sw")) ||
                gHistorienIndex != halbzug || fFenster->ui->listWidget->currentRow() != r ||
                fFenster->fBrett[feld(m, 2)] != 0 || (weiss ? figur >= 0 : figur <= 0) ||
                fFenster->fSeite != (weiss ? 1 : 0) || !brettStimmt()) {
                qWarning("row %d \"%s\" shows half-move %d", r, qPrintable(alle.at(r)),
                         int(gHistorienIndex));
                return false;
            }
        }
        return halbzug == gHistorienLaenge;
    }

private slots:
    void initTestCase() {
        sofortigeDialoge();
        // The data-loss question is asked here; the window is the active one for the keys.
        starte(einstellungen({{QStringLiteral("Dateien/HinweisDatenverlust"),
                               QStringLiteral("true")}}),
               true);
    }

    // A failed case leaves no play mode or level behind for the next one.
    void cleanup() {
        if (!QTest::currentTestFailed()) return;
        sofortigeDialoge();
        PgnSpeichernDialog::sTestAntwort = nullptr;
        if (fFenster->fSetzeFigurenModus) fFenster->onCancelSetzeFiguren();
        if (gAutomatischSpielen) fFenster->onButtonInfoClick();
        warteRuhig();
        if (gMenschGegenMensch) fFenster->onHotkeyMenschgegenMensch();
        if (gComputerGegenComputer) fFenster->onHotkeyComputergegenComputer();
        fFenster->on_actionSehrEinfach_triggered();
        fFenster->ui->actionSehrEinfach->setChecked(true);
        warteRuhig();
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
            gezeigt = dialogText(d);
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
        sofortigeDialoge();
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

    // F2 while the person's move still slides: the question is open while the reply's
    // start delay runs out; afterwards the new game belongs to the person, who moves first.
    void neuesSpielWaehrendAnimation() {
        QVERIFY(ersterZugGleitet());
        offeneDialoge(1400);
        taste(Qt::Key_F2);
        QVERIFY(QTest::qWaitFor([]() { return gHistorienLaenge == 0; }, 10000));
        sofortigeDialoge();
        QVERIFY(warteRuhig());
        QVERIFY(bleibtStill(0));
        QCOMPARE(fFenster->fSeite, quint8(0));
        QCOMPARE(fFenster->fBrett[86], -120);
        QVERIFY(brettStimmt());
        zieheMensch(86, 66);
        QVERIFY(antwortKommt(2, true));
    }

    // F3 while the person's move slides: the computer takes white, the person black, and the
    // computer does not move for the person.
    void seitentauschWaehrendAnimation() {
        QVERIFY(ersterZugGleitet());
        taste(Qt::Key_F3);
        QVERIFY(warteRuhig());
        QVERIFY(bleibtStill(1));
        QCOMPARE(fFenster->fComputerWeiss, 1);
        QCOMPARE(fFenster->fComputerSchwarz, 0);
        QCOMPARE(fFenster->fSeite, quint8(1));
        QVERIFY(!gWeissUnten);
        zieheMensch(35, 55); // d7-d5 by the person, then white's reply
        QVERIFY(antwortKommt(3, false));
        QCOMPARE(fFenster->fSeite, quint8(1));
    }

    // Ctrl+I while the person's move slides: the imported position is the person's to play.
    void fenImportWaehrendAnimation() {
        QVERIFY(ersterZugGleitet());
        const QString fen = QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
        QApplication::clipboard()->setText(fen);
        taste(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(warteRuhig());
        QVERIFY(bleibtStill(0));
        QCOMPARE(fFenster->fStartZeilen, QStringList{fen});
        QCOMPARE(fFenster->fSeite, quint8(0));
        QCOMPARE(fFenster->fComputerSchwarz, 1);
        QVERIFY(brettStimmt());
    }

    // F8 while the person's move slides: set-up mode opens when the move has arrived, the
    // computer waits while the form is open, and after Cancel it replies on the real board.
    void aufstellenWaehrendAnimation() {
        QVERIFY(ersterZugGleitet());
        taste(Qt::Key_F8);
        QTRY_VERIFY_WITH_TIMEOUT(fFenster->fSetzeFigurenModus, 10000);
        QVERIFY(bleibtStill(1));
        auto* abbrechen =
            fFenster->fSetzeFigurenForm->findChild<QAbstractButton*>(QStringLiteral("cancelButton"));
        QVERIFY(abbrechen != nullptr);
        abbrechen->click();
        QVERIFY(!fFenster->fSetzeFigurenModus);
        QVERIFY(brettStimmt());
        QVERIFY(antwortKommt(2, true));
    }

    // F10 while the person's move slides: computer-versus-computer mode starts no move itself.
    void computerGegenComputerStartetNichtSelbst() {
        QVERIFY(ersterZugGleitet());
        taste(Qt::Key_F10);
        QTRY_VERIFY_WITH_TIMEOUT(gComputerGegenComputer, 10000);
        QVERIFY(warteRuhig());
        QVERIFY(bleibtStill(1));
        QVERIFY(fFenster->ui->tbt_Vor->isEnabled());
        taste(Qt::Key_F10);
        QVERIFY(!gComputerGegenComputer);
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienLaenge, 1);
    }

    // Resigning while the person's own move slides: white, the person's side, resigned, and
    // the finished game takes no move and no swap.
    void aufgebenWaehrendAnimation() {
        QVERIFY(neuePartie());
        zieheMensch(86, 66);
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        zieheMensch(85, 75); // d2-d3: the third half-move allows resigning
        QVERIFY(fFenster->fAnzahlAnimationen > 0);
        QVERIFY(fFenster->ui->actionAufgeben->isEnabled());
        fFenster->ui->actionAufgeben->trigger();
        QVERIFY(warteRuhig());
        QVERIFY(bleibtStill(4));
        QCOMPARE(eintrag(4).zug.flags, quint32(ZugFlag::Aufgegeben));
        QCOMPARE(fFenster->fController->getPgn()->getKopf().ergebnis, QStringLiteral("0-1"));
        QVERIFY(fFenster->fSpielEnde);
        QVERIFY(!fFenster->ui->actionAufgeben->isEnabled());
        QVERIFY(!fFenster->ui->actionRemis->isEnabled());
        QVERIFY(!fFenster->ui->tbt_SeiteTauschen->isEnabled());
        QVERIFY(!fFenster->ui->tbt_Vor->isEnabled());
        // F3, F4 and the board do nothing now.
        const bool weissUnten = gWeissUnten;
        taste(Qt::Key_F3);
        taste(Qt::Key_F4);
        zieheMensch(84, 64);
        QVERIFY(bleibtStill(4));
        QCOMPARE(gWeissUnten, weissUnten);
        QCOMPARE(fFenster->fComputerSchwarz, 1);
        // A take-back reopens the game there.
        fFenster->ui->tbt_Zurueck->click();
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 3);
        QVERIFY(!fFenster->fSpielEnde);
        QVERIFY(fFenster->ui->tbt_SeiteTauschen->isEnabled());
    }

    // A draw agreed while the person's suggestion search runs: the late suggestion neither
    // comes back nor plays on.
    void remisWaehrendVorschlag() {
        importiere(QStringLiteral("7k/8/8/8/8/8/8/KQR5 w - - 0 1"));
        zieheMensch(92, 82); // Ka1-a2
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        bool sucheLief = false;
        zieheMensch(82, 72); // Ka2-a3; at the reply's result the person offers a draw
        // The reply is searched at level 1; the suggestion after it at the hardest level,
        // so that it still runs when the draw is agreed.
        QVERIFY(nachErgebnis(
            [this, &sucheLief]() {
                sucheLief = fFenster->fBerechnungLaeuft;
                fAntwort = 1;
                fFenster->ui->actionRemis->trigger();
            },
            [this]() { fFenster->ui->actionSehrSchwer->trigger(); }));
        fFenster->ui->actionSehrEinfach->trigger();
        QVERIFY(sucheLief);
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienLaenge, 5);
        QVERIFY(eintrag(5).zug.flags & ZugFlag::Remis);
        QVERIFY(fFenster->fSpielEnde);
        QVERIFY(!fFenster->ui->tbt_Vor->isEnabled());
        QCOMPARE(int(fFenster->fVorschlagZug.von), 0);
        fFenster->ui->tbt_Vor->click();
        taste(Qt::Key_F4);
        taste(Qt::Key_F4);
        zieheMensch(72, 62);
        QVERIFY(bleibtStill(5));
        QVERIFY(brettStimmt());
    }

    // A move played at the start position chosen by a heading row keeps the heading and
    // drops exactly the later moves' rows; every move row then shows its own position.
    void zugAusFruehererStellung() {
        QVERIFY(neuePartie());
        const QStringList kopf = zeilen();
        zieheMensch(86, 66);
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        zieheMensch(85, 65);
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 4 && ruhig(), 60000);
        klickeZeile(1); // "Spielstart: ...": the start position
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 0);
        QCOMPARE(fFenster->ui->listWidget->currentRow(), 1);
        zieheMensch(84, 64); // c2-c4 there
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        const QStringList jetzt = zeilen();
        QCOMPARE(jetzt.mid(0, kopf.size()), kopf);
        QCOMPARE(jetzt.size(), kopf.size() + 2);
        QVERIFY(jetzt.at(kopf.size()).contains(QStringLiteral("C2-C4")));
        for (int i = 1; i <= 2; ++i) QCOMPARE(eintrag(i).listenZeile, kopf.size() + i - 1);
        klickeZeile(kopf.size());
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 1);
        QCOMPARE(fFenster->fBrett[64], -120);
        QCOMPARE(fFenster->fBrett[66], 0);
        QVERIFY(brettStimmt());
        klickeZeile(kopf.size() + 1);
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 2);
        QVERIFY(brettStimmt());
    }

    // A side swap's notice row above the computer's next move shifts no row: every move row
    // shows its own position, also after a move played from the position the notice row
    // chose; a move played before the swap drops the notice with the moves after it.
    void zeilenUmSeitentausch() {
        const QList<QPair<int, int>> schwarz = {{36, 56}, {28, 47}, {23, 45}, {35, 55}};
        const QList<QPair<int, int>> weiss = {{98, 77}, {85, 65}, {93, 74}, {87, 77}};
        const QString notiz = QStringLiteral("Seitentausch (F3)");
        QVERIFY(warteRuhig());
        gEinstellungen.WerFaengtAn = 1; // the computer has white
        fAntwort = 1;
        taste(Qt::Key_F2);
        const bool begonnen = antwortKommt(1, false);
        gEinstellungen.WerFaengtAn = 0;
        QVERIFY(begonnen);
        QVERIFY(zieheEinen(schwarz));
        QVERIFY(antwortKommt(3, false));
        taste(Qt::Key_F3); // the computer takes black and moves at once
        QVERIFY(antwortKommt(4, true));
        const int hinweis = zeilen().indexOf(notiz);
        QVERIFY(hinweis > 0);
        QCOMPARE(zeilen().size(), hinweis + 2);
        QVERIFY(zieheEinen(weiss));
        QVERIFY(antwortKommt(6, true));
        QVERIFY(zugzeilenStimmen());
        klickeZeile(hinweis);
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 4);
        QVERIFY(zieheEinen(weiss));
        QVERIFY(antwortKommt(6, true));
        QCOMPARE(zeilen().indexOf(notiz), hinweis);
        QCOMPARE(zeilen().size(), hinweis + 4);
        QVERIFY(zugzeilenStimmen());
        klickeZeile(hinweis - 1); // white's second move, before the swap
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 3);
        QVERIFY(zieheEinen(schwarz));
        QVERIFY(antwortKommt(5, false));
        QVERIFY(!zeilen().contains(notiz));
        QCOMPARE(zeilen().size(), hinweis + 2);
        QVERIFY(zugzeilenStimmen());
    }

    // F3 while browsing a resigned game only turns the board: the sides stay, no help is
    // counted and no notice waits for the next move.
    void seitentauschBeimBlaettern() {
        QVERIFY(neuePartie());
        zieheMensch(86, 66); // e2-e4
        QVERIFY(antwortKommt(2, true));
        zieheMensch(85, 65); // d2-d4
        QVERIFY(antwortKommt(4, true));
        fAntwort = 1;
        fFenster->ui->actionAufgeben->trigger();
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienLaenge, 5);
        QVERIFY(zeilen().last().endsWith(QStringLiteral("Hilfen : 0")));
        fFenster->ui->tbt_Zurueck->click();
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 4);
        QVERIFY(fFenster->ui->tbt_SeiteTauschen->isEnabled());
        const int computerWeiss = fFenster->fComputerWeiss;
        const int computerSchwarz = fFenster->fComputerSchwarz;
        taste(Qt::Key_F3);
        QVERIFY(warteRuhig());
        QVERIFY(!gWeissUnten);
        QCOMPARE(fFenster->fComputerWeiss, computerWeiss);
        QCOMPARE(fFenster->fComputerSchwarz, computerSchwarz);
        QCOMPARE(int(gHilfen), 0);
        QVERIFY(!fFenster->ui->tEdit_Statuszeile3->text().contains(QStringLiteral("Hilfen")));
        QVERIFY(fFenster->fSeitentauschMeldung.isEmpty());
        QVERIFY(bleibtStill(5));
        fFenster->ui->tbt_Zurueck->click();
        QVERIFY(warteRuhig());
        fFenster->ui->tbt_Zurueck->click();
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 2);
        zieheMensch(98, 77); // g1-f3 on the turned board
        QVERIFY(antwortKommt(4, true));
        QVERIFY(!zeilen().contains(QStringLiteral("Seitentausch (F3)")));
        QCOMPARE(int(gHilfen), 1); // the move from an earlier position
        QVERIFY(zugzeilenStimmen());
    }

    // Resigning at an earlier position drops the later moves from the list too.
    void aufgebenInFruehererStellung() {
        QVERIFY(neuePartie());
        const int kopf = fFenster->ui->listWidget->count();
        zieheMensch(86, 66);
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        zieheMensch(85, 65);
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 4 && ruhig(), 60000);
        const QString dritter = zeilen().at(kopf + 2);
        fFenster->ui->tbt_Zurueck->click();
        QVERIFY(warteRuhig());
        fFenster->ui->tbt_Zurueck->click();
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 2);
        fAntwort = 1;
        fFenster->ui->actionAufgeben->trigger();
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienLaenge, 3);
        QCOMPARE(eintrag(3).zug.flags, quint32(ZugFlag::Aufgegeben));
        const QStringList jetzt = zeilen();
        QCOMPARE(jetzt.size(), kopf + 3);
        QVERIFY(!jetzt.contains(dritter));
        QCOMPARE(eintrag(3).listenZeile, kopf + 2);
    }

    // Ctrl+S while the person's move slides: the save dialog opens after the move, no engine
    // plays behind it, and afterwards the game goes on and F2 works.
    void speichernWaehrendAnimation() {
        QVERIFY(ersterZugGleitet());
        bool imDialogBewegt = true;
        int offen = 0;
        PgnSpeichernDialog::sTestAntwort = [this, &imDialogBewegt, &offen](PgnSpeichernDialog& d) {
            ++offen;
            QTimer::singleShot(1500, &d, [&d]() { d.done(0); });
            const int r = d.QDialog::exec();
            imDialogBewegt = gHistorienLaenge != 1 || fFenster->fBerechnungLaeuft;
            return r;
        };
        taste(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(offen == 1, 10000);
        PgnSpeichernDialog::sTestAntwort = nullptr;
        QVERIFY(!imDialogBewegt);
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        QCOMPARE(fFenster->fAnzahlAnimationen, 0);
        QVERIFY(brettStimmt());
        QVERIFY(neuePartie());
    }

    // Automatic play locks the save/load button, and stopping it just after a move ends it
    // at once: no further engine move.
    void automatikStopptSofort() {
        gEinstellungen.QuandelZeit = 2;
        QVERIFY(neuePartie());
        taste(Qt::Key_F10);
        QVERIFY(gComputerGegenComputer);
        taste(Qt::Key_F11);
        QVERIFY(gAutomatischSpielen);
        QVERIFY(!fFenster->ui->tbt_SichernLaden->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge >= 1, 60000);
        QVERIFY(!fFenster->ui->tbt_SichernLaden->isEnabled());
        int laenge = -1;
        QVERIFY(nachErgebnis([this, &laenge]() {
            laenge = gHistorienLaenge;
            taste(Qt::Key_F11);
        }));
        QVERIFY(!gAutomatischSpielen);
        QVERIFY(warteRuhig());
        QVERIFY(bleibtStill(laenge));
        QVERIFY(fFenster->ui->tbt_SichernLaden->isEnabled());
        QVERIFY(fFenster->ui->tbt_NeuesSpiel->isEnabled());
        // One forward press, then more presses during its search: exactly one move.
        fFenster->ui->tbt_Vor->click();
        QVERIFY(nachErgebnis([]() {},
                             [this]() {
                                 fFenster->ui->tbt_Vor->click();
                                 taste(Qt::Key_F4);
                             }));
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == laenge + 1 && ruhig(), 60000);
        QVERIFY(bleibtStill(laenge + 1));
        QVERIFY(brettStimmt());
        taste(Qt::Key_F10);
        QVERIFY(!gComputerGegenComputer);
        QVERIFY(warteRuhig());
    }

    // Strict play locks the set-up mode too.
    void strengSperrtAufstellen() {
        QVERIFY(neuePartie());
        QVERIFY(fFenster->ui->actionSetze_Figuren->isEnabled());
        fFenster->ui->actionStreng->trigger();
        QVERIFY(gStrengesSpiel);
        QVERIFY(!fFenster->ui->actionSetze_Figuren->isEnabled());
        taste(Qt::Key_F8);
        QVERIFY(!fFenster->fSetzeFigurenModus);
        fFenster->ui->actionStreng->trigger();
        QVERIFY(!gStrengesSpiel);
        QVERIFY(fFenster->ui->actionSetze_Figuren->isEnabled());
    }

    // A side-swap notice still waiting when a new game starts stays out of the new list.
    void seitentauschMeldungBleibtInAlterPartie() {
        QVERIFY(neuePartie());
        taste(Qt::Key_F9);
        QVERIFY(gMenschGegenMensch);
        taste(Qt::Key_F3);
        QVERIFY(warteRuhig());
        QCOMPARE(fFenster->fSeitentauschMeldung, QStringLiteral("Seitentausch (F3)"));
        QVERIFY(neuePartie());
        zieheMensch(86, 66);
        QVERIFY(warteRuhig());
        QVERIFY(!zeilen().contains(QStringLiteral("Seitentausch (F3)")));
        taste(Qt::Key_F9);
        QVERIFY(!gMenschGegenMensch);
        QVERIFY(warteRuhig());
    }

    // After a take-back and another move the list names the opening of the moves kept.
    void eroeffnungNachZuruecknahme() {
        QVERIFY(neuePartie());
        fFenster->ui->actionMittel->trigger(); // openings are followed from level 3 on
        taste(Qt::Key_F9);
        QVERIFY(gMenschGegenMensch);
        zieheMensch(86, 66); // e2-e4
        QVERIFY(warteRuhig());
        zieheMensch(36, 56); // e7-e5: King's Pawn Game
        QVERIFY(warteRuhig());
        zieheMensch(85, 65); // d2-d4: Center Game
        QVERIFY(warteRuhig());
        QVERIFY(gEcoText.contains(QStringLiteral("Center Game")));
        fFenster->ui->tbt_Zurueck->click();
        QVERIFY(warteRuhig());
        QCOMPARE(gHistorienIndex, 2);
        zieheMensch(89, 69); // h2-h4 leaves every line
        QVERIFY(warteRuhig());
        const QString letzte = zeilen().last();
        QVERIFY2(letzte.startsWith(QStringLiteral("C20 King's Pawn Game\n")), qPrintable(letzte));
        QVERIFY(!zeilen().join(QLatin1Char('\n')).contains(QStringLiteral("Center Game")));
        QVERIFY(zugzeilenStimmen()); // the opening's name heads a move's row
        taste(Qt::Key_F9);
        fFenster->ui->actionSehrEinfach->trigger();
        QVERIFY(warteRuhig());
    }

    // Mate ends the game: no swap, no engine move.
    void mattBeendetSpiel() {
        importiere(QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"));
        zieheMensch(92, 22); // Ra1-a8 mate
        QVERIFY(warteRuhig());
        QVERIFY(fFenster->fSpielEnde);
        QVERIFY(!fFenster->ui->tbt_SeiteTauschen->isEnabled());
        const bool weissUnten = gWeissUnten;
        taste(Qt::Key_F3);
        QVERIFY(bleibtStill(1));
        QCOMPARE(gWeissUnten, weissUnten);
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
