// The laws of chess in the main window: promoted pieces beyond a kind's two images on the
// board, and the repetition warning and draw as two people playing see them.
#include "brettitems.h"
#include "controller.h"
#include "fensterpruefstand.h"
#include "globals.h"
#include "mainwindow.h"
#include "meldedialog.h"
#include "ui_mainwindow.h"
#include "wandlungdialog.h"

#include <QtTest>

class TestHauptfensterRegeln : public FensterPruefstand {
    Q_OBJECT

private:
    void ziehe(int von, int nach) {
        klicke(von);
        klicke(nach);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
    }
    // Every occupied square shows one visible item with the picture of its piece.
    void brettZeigtStellung() {
        int sichtbar = 0;
        for (PictureItem* f : fFenster->fFiguren) sichtbar += f->isVisible() ? 1 : 0;
        int figuren = 0;
        for (int s = 22; s <= 99; ++s) {
            const int code = fFenster->fBrett[s];
            if (code == 0 || code == Figur::Rand) continue;
            ++figuren;
            const int item = fFenster->fFigurIndex.value(s, -1);
            QVERIFY2(item >= 0, qPrintable(QString::number(s)));
            QVERIFY(fFenster->fFiguren[item]->isVisible());
            QCOMPARE(fFenster->fFiguren[item]->pos(), MainWindow::feldEcke(s, gWeissUnten));
            QCOMPARE(fFenster->fFiguren[item]->pixmap().toImage(), bild(code).toImage());
        }
        QCOMPARE(sichtbar, figuren);
    }
    static QPixmap bild(int code) {
        QString art;
        switch (qAbs(code)) {
        case Figur::Bauer:
            art = QStringLiteral("Bauer");
            break;
        case Figur::Springer:
            art = QStringLiteral("Pferd");
            break;
        case Figur::Laeufer:
            art = QStringLiteral("Laeufer");
            break;
        case Figur::Turm:
            art = QStringLiteral("Turm");
            break;
        case Figur::Dame:
            art = QStringLiteral("Dame");
            break;
        default:
            art = QStringLiteral("Koenig");
            break;
        }
        return QPixmap(QStringLiteral(":/Figuren/") + art +
                       (code > 0 ? QStringLiteral("SW2") : QStringLiteral("WS2")));
    }

private slots:
    void initTestCase() {
        sammleMeldungen();
        starte();
        if (QTest::currentTestFailed()) return;
        fFenster->onHotkeyMenschgegenMensch();
        QVERIFY(gMenschGegenMensch);
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
    }

    void cleanupTestCase() {
        delete fFenster;
        MeldeDialog::sTestAntwort = nullptr;
        WandlungDialog::sTestAntwort = nullptr;
    }

    // A position with three queens of a side shows all three.
    void dreiDamenAusFen() {
        importiere(QStringLiteral("4k3/8/8/8/8/8/8/QQQ1K3 w - - 0 1"));
        QCOMPARE(fFenster->fBrett[94], -Figur::Dame);
        brettZeigtStellung();
    }

    // A person promotes to a third queen while both queen images are on the board; the
    // game browses back to the pawn and forward to the three queens.
    void dritteDameDurchWandlung() {
        bool dialogGefragt = false;
        bool dameWaehlbar = false;
        WandlungDialog::sTestAntwort = [&](WandlungDialog& d) {
            dialogGefragt = true;
            auto* dame = d.findChild<QAbstractButton*>(QStringLiteral("dameButton"));
            dameWaehlbar = dame && dame->isEnabled();
            if (dame) dame->click();
            return 1;
        };
        importiere(QStringLiteral("4k3/P7/8/8/8/8/8/QQ2K3 w - - 0 1"));
        ziehe(32, 22); // a7-a8=Q+
        QVERIFY(dialogGefragt);
        QVERIFY(dameWaehlbar);
        QCOMPARE(fFenster->fBrett[22], -Figur::Dame);
        brettZeigtStellung();
        ziehe(26, 36); // Ke8-e7
        QCOMPARE(gHistorienLaenge, 2);
        brettZeigtStellung();

        fFenster->onButtonZugZurueckClick();
        fFenster->onButtonZugZurueckClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienIndex, 0);
        QCOMPARE(fFenster->fBrett[32], -Figur::Bauer);
        brettZeigtStellung();
        fFenster->onButtonZugVorClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QCOMPARE(gHistorienIndex, 1);
        QCOMPARE(fFenster->fBrett[22], -Figur::Dame);
        brettZeigtStellung();
        WandlungDialog::sTestAntwort = nullptr;
    }

    // Knights out and back: the message line warns from the fourth half-move on (the start
    // position stands for the second time), the eighth draws and ends the game.
    void wiederholungImFenster() {
        fFenster->onButtonNeuesSpielClick();
        QTRY_VERIFY_WITH_TIMEOUT(ruhig(), 60000);
        QVERIFY(gMenschGegenMensch);
        // Ng1-f3 Ng8-f6 Nf3-g1 Nf6-g8, twice
        const int zuege[8][2] = {{98, 77}, {28, 47}, {77, 98}, {47, 28},
                                 {98, 77}, {28, 47}, {77, 98}, {47, 28}};
        const QString warnung = QStringLiteral("Es droht Remis wenn drei gleiche Züge!");
        for (int i = 0; i < 8; ++i) {
            ziehe(zuege[i][0], zuege[i][1]);
            QCOMPARE(gHistorienLaenge, i + 1);
            const QString m = fFenster->ui->tEdit_Meldezeile->text();
            if (i < 3)
                QVERIFY2(m != warnung, qPrintable(m));
            else if (i < 7)
                QCOMPARE(m, warnung);
        }
        QVERIFY(fFenster->fSpielEnde);
        const QListWidget* liste = fFenster->ui->listWidget;
        QVERIFY(liste->item(liste->count() - 1)->text().contains(QStringLiteral("Remis"),
                                                                  Qt::CaseInsensitive));
        ziehe(98, 77); // no move after the end
        QCOMPARE(gHistorienLaenge, 8);
    }
};

QTEST_MAIN(TestHauptfensterRegeln)
#include "tst_hauptfenster_regeln.moc"
