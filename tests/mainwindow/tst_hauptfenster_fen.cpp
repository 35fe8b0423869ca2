// Positions entered into the main window: FEN from the clipboard, a loaded game's FEN tag and
// the set-up form take the game's one FEN rule, refuse with a message, and what they take the
// second engine plays, promotion piece and en-passant capture included.
#include "controller.h"
#include "einstellungen.h"
#include "fensterpruefstand.h"
#include "globals.h"
#include "mainwindow.h"
#include "meldedialog.h"
#include "pgnladendialog.h"
#include "quandel.h"
#include "thrquandel.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

class TestHauptfensterFen : public FensterPruefstand {
    Q_OBJECT

private:
    QString fen() const {
        QString f;
        fFenster->fController->getFen(fFenster->fSeite == 1, f);
        return f;
    }
    void profi(bool an) {
        if (an) {
            gEinstellungen.QuandelZeit = 1;
            fFenster->on_actionProfi_quandel_triggered();
        } else {
            fFenster->on_actionSehrEinfach_triggered();
        }
        QCOMPARE(fFenster->fProfi, an);
    }

private slots:
    void initTestCase() {
        sammleMeldungen();
        starte();
    }

    void cleanupTestCase() {
        delete fFenster;
        MeldeDialog::sTestAntwort = nullptr;
        PgnLadenDialog::sTestAntwort = nullptr;
    }

    // A short last rank is refused with a message wherever it is entered; nothing changes
    // and no engine starts.
    void kurzeReiheAusZwischenablage() {
        importiere(gStartFen);
        const QString vorher = fen();
        fMeldungen.clear();
        QApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/8/4K w - - 0 1"));
        fFenster->on_actionFen_Import_aus_Zwischenablage_triggered();
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY2(fMeldungen.first().startsWith(
                     QStringLiteral("Fen String fehlerhaft an Position: 18\n\n4k3/8/")),
                 qPrintable(fMeldungen.first()));
        QVERIFY(ruhig());
        QCOMPARE(fen(), vorher);
    }

    void kurzeReiheImGeladenenSpiel() {
        importiere(gStartFen);
        const QString vorher = fen();
        const QString datei = fOrdner.filePath(QStringLiteral("kurz.pgn"));
        schreibeDatei(datei, "[Event \"Kurz\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n"
                             "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K w - - 0 1\"]\n\n"
                             "1. Kd2 Kd7 *\n\n");
        gEinstellungen.PgnLadenAusAppVerzeichnis = false;
        gEinstellungen.PgnLadeDateiname = datei;
        int zeilen = -1;
        PgnLadenDialog::sTestAntwort = [&zeilen](PgnLadenDialog& d) {
            auto* tabelle = d.findChild<QTableWidget*>();
            zeilen = tabelle->rowCount();
            tabelle->selectRow(0);
            d.findChild<QToolButton*>(QStringLiteral("okButton"))->click();
            return d.result();
        };
        fMeldungen.clear();
        fFenster->on_actionPartie_laden_triggered();
        PgnLadenDialog::sTestAntwort = nullptr;
        QCOMPARE(zeilen, 1);
        QCOMPARE(meldezeile(), QStringLiteral("Die Startstellung (FEN) der Partie wird nicht "
                                              "angenommen; die Partie wird nicht geladen:"));
        QVERIFY(ruhig());
        QCOMPARE(fen(), vorher);
        QCOMPARE(fFenster->fController->getPgnKopf().fen, gStartFen);
    }

    // The set-up form writes the shortest placement there is and the game takes it; a
    // position with the side not to move in check is refused with a message.
    void aufstellenMitEckkoenigen() {
        fFenster->on_actionSetze_Figuren_triggered();
        QVERIFY(fFenster->fSetzeFigurenModus);
        QWidget* form = fFenster->fSetzeFigurenForm;
        form->findChild<QAbstractButton*>(QStringLiteral("leeresBrettButton"))->click();
        // Off with both pawns, the kings into the corners.
        for (int feld : {37, 37, 85, 85, 26, 29, 96, 92}) klicke(feld);
        QCOMPARE(fFenster->fBrett[29], 1800);
        QCOMPARE(fFenster->fBrett[92], -1800);
        fMeldungen.clear();
        form->findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
        QVERIFY2(fMeldungen.isEmpty(), qPrintable(fMeldungen.join('|')));
        QVERIFY(!fFenster->fSetzeFigurenModus);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(fFenster->fController->getPgnKopf().fen,
                 QStringLiteral("7k/8/8/8/8/8/8/K7 w - - 0 1"));
        QCOMPARE(fFenster->fStartZeilen.last(), QStringLiteral("7k/8/8/8/8/8/8/K7 w - - 0 1"));

        fFenster->on_actionSetze_Figuren_triggered();
        form = fFenster->fSetzeFigurenForm;
        form->findChild<QAbstractButton*>(QStringLiteral("wsTurmButton"))->click();
        klicke(49); // a white rook on h6 gives check to the black king on h8
        fMeldungen.clear();
        form->findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
        QCOMPARE(fMeldungen.size(), 1);
        QCOMPARE(fMeldungen.first().trimmed(),
                 QStringLiteral("Der schwarze König darf nicht im Schach stehen!"));
        QVERIFY(fFenster->fSetzeFigurenModus);
        fFenster->onCancelSetzeFiguren();
        QVERIFY(!fFenster->fSetzeFigurenModus);
    }

    // The palette offers a second queen beside eight pawns; no game reaches that board.
    void aufstellenZuVieleFiguren() {
        fFenster->on_actionSetze_Figuren_triggered();
        QVERIFY(fFenster->fSetzeFigurenModus);
        QWidget* form = fFenster->fSetzeFigurenForm;
        form->findChild<QAbstractButton*>(QStringLiteral("StartbrettButton"))->click();
        form->findChild<QAbstractButton*>(QStringLiteral("wsDameButton"))->click();
        klicke(66); // a second white queen on e4
        QCOMPARE(fFenster->fBrett[66], -1100);
        fMeldungen.clear();
        form->findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
        QCOMPARE(fMeldungen.size(), 1);
        QCOMPARE(fMeldungen.first().trimmed(),
                 QStringLiteral("Die Stellung ist nicht möglich: so viele Figuren hat eine Seite "
                                "in keiner Partie."));
        QVERIFY(fFenster->fSetzeFigurenModus);
        // Without one pawn the same board is a position.
        form->findChild<QAbstractButton*>(QStringLiteral("wsDameButton"))->click();
        klicke(86); // e2: picked up ...
        klicke(86); // ... and taken off
        QCOMPARE(fFenster->fBrett[86], 0);
        fMeldungen.clear();
        form->findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
        QVERIFY2(fMeldungen.isEmpty(), qPrintable(fMeldungen.join('|')));
        QVERIFY(!fFenster->fSetzeFigurenModus);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
    }

    // The program's own FEN writes the en-passant square in capitals; when the game's first
    // move is that capture, the second engine replays it and answers.
    void enPassantInGrossbuchstaben() {
        profi(true);
        importiere(QStringLiteral("rnbqkbnr/ppp1pppp/8/8/2Pp4/8/PP1PPPPP/RNBQKBNR b KQkq C3 0 2"));
        QCOMPARE(fFenster->fSeite, quint8(1));
        klicke(65); // d4
        klicke(74); // takes on c3 en passant
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 2 && ruhig(), 60000);
        QCOMPARE(fFenster->fBrett[64], 0); // the white pawn taken en passant
        QCOMPARE(fFenster->ui->tEdit_Statuszeile1->text(), QStringLiteral("quandel"));
        QCOMPARE(fFenster->fSeite, quint8(1)); // the engine answered: black to move again
        profi(false);
    }

    // Saavedra: the second engine chooses c8=R, and the game plays c8=R.
    void saavedraTurmwandlung() {
        profi(true);
        importiere(QStringLiteral("8/2P5/8/8/3r4/8/2K5/k7 w - - 0 6"));
        QCOMPARE(fFenster->fSeite, quint8(0));
        fFenster->onButtonSeitenTauschClick(); // the computer takes white and moves at once
        QTRY_VERIFY_WITH_TIMEOUT(gHistorienLaenge == 1 && ruhig(), 60000);
        QCOMPARE(fFenster->fBrett[24], -600); // a white rook on c8
        QCOMPARE(fFenster->fBrett[34], 0);
        QVERIFY(fen().startsWith(QStringLiteral("2R5/8/8/8/3r4/8/2K5/k7 b")));
        profi(false);
    }

    // An engine result without a move, in a position with legal moves, is reported in the
    // message line; in a position without one the game's own verdict stands.
    void keinZugGemeldet() {
        // What the second engine answers for a position it cannot set up.
        const QString keinZug = ThrQuandel::rechne(
            QByteArray(), QStringLiteral("4k3/8/8/8/8/8/8/4K w - - 0 1"), 0, nullptr, 2);
        QVERIFY(keinZug.startsWith(QStringLiteral("00|00|D|0|")));
        importiere(QStringLiteral("4k3/8/8/8/8/8/8/4K2R w K - 0 1"));
        fFenster->zeigeMeldung(QString());
        const QString vorher = fen();
        fFenster->onBerechneKmZugFertig(keinZug);
        QCOMPARE(meldezeile(), QStringLiteral("Die Zugberechnung hat keinen Zug geliefert!"));
        QCOMPARE(fen(), vorher);
        QVERIFY(ruhig());

        importiere(QStringLiteral("7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1")); // white is mated
        fFenster->zeigeMeldung(QString());
        fFenster->onBerechneKmZugFertig(keinZug);
        QVERIFY(meldezeile() != QStringLiteral("Die Zugberechnung hat keinen Zug geliefert!"));
    }
};

QTEST_MAIN(TestHauptfensterFen)
#include "tst_hauptfenster_fen.moc"
