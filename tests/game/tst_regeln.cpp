// The laws of chess as the Controller applies them, against the verdicts of chess.js
// (tests/data/regeln.tsv, written by tools/erzeuge_regeltabelle.js).
#include "controller.h"
#include "globals.h"
#include "history.h"
#include "meldedialog.h"
#include "notation.h"
#include "testhilfen.h"

#include <QtTest>
#include <limits>

namespace {

struct Gespielt {
    bool ok = false;
    Zug zug;
    bool ende = false;
};

Gespielt spiele(Controller& c, const QString& text, bool schwarz) {
    Gespielt g;
    g.zug.von = qint8(feld(text.mid(0, 2)));
    g.zug.nach = quint8(feld(text.mid(2, 2)));
    g.zug.flags = schwarz ? quint32(ZugFlag::Schwarz) : 0u;
    const int figur = text.size() == 5 ? figurWert(text.at(4).toUpper().toLatin1()) : 1100;
    QString meldung, protokoll;
    g.ok = c.bewegeFigur(g.zug, figur, 0, meldung, protokoll, g.ende);
    return g;
}

// The verdict after a move in the words of the table.
QString urteil(const Controller& c, const Gespielt& g) {
    if (g.zug.flags & ZugFlag::Matt) return QStringLiteral("checkmate");
    if (g.zug.flags & ZugFlag::Patt) return QStringLiteral("stalemate");
    if (g.zug.flags & ZugFlag::Remis) {
        switch (c.remisArt()) {
        case Controller::RemisArt::Material:
            return QStringLiteral("draw-material");
        case Controller::RemisArt::FuenfzigZuege:
            return QStringLiteral("draw-fifty");
        case Controller::RemisArt::Wiederholung:
            return QStringLiteral("draw-repetition");
        case Controller::RemisArt::Keine:
            return QStringLiteral("draw without a reason");
        }
    }
    return gWiederholungDroht ? QStringLiteral("ongoing*") : QStringLiteral("ongoing");
}

bool starte(Controller& c, const QString& fen) {
    c.setStartFen(QString());
    if (!fen.isEmpty() && c.setFen(fen) != 0) return false;
    c.neuesSpiel(0);
    return true;
}

} // namespace

class TestRegeln : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tabelle_data();
    void tabelle();
    void warnungImMeldetext();
    void wuerdeWiederholen_data();
    void wuerdeWiederholen();
    void zaehlerAmLimit_data();
    void zaehlerAmLimit();
    void playBefehl_data();
    void playBefehl();

private:
    QTemporaryDir fHome;
    Controller* fC = nullptr;
};

void TestRegeln::initTestCase() {
    QVERIFY(fHome.isValid());
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    fC = new Controller(this);
    gComputerGegenComputer = false;
}

void TestRegeln::tabelle_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QStringList>("zuege");
    QTest::addColumn<QStringList>("urteile");
    QFile f(QStringLiteral(KORMETA_REGELN));
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), KORMETA_REGELN);
    int zeilen = 0;
    while (!f.atEnd()) {
        const QString zeile = QString::fromUtf8(f.readLine()).trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#'))) continue;
        const QStringList t = zeile.split(QLatin1Char('\t'));
        QCOMPARE(t.size(), 4);
        QTest::newRow(qPrintable(t.at(0)))
            << (t.at(1) == QStringLiteral("-") ? QString() : t.at(1))
            << t.at(2).split(QLatin1Char(' ')) << t.at(3).split(QLatin1Char(' '));
        ++zeilen;
    }
    QVERIFY(zeilen >= 30);
}

// Every move of a row is played; the verdict after each must be chess.js's, the game ends
// exactly with the last one when that is no "ongoing", and every position of the game
// can be browsed back to.
void TestRegeln::tabelle() {
    QFETCH(QString, fen);
    QFETCH(QStringList, zuege);
    QFETCH(QStringList, urteile);
    QCOMPARE(zuege.size(), urteile.size());
    QVERIFY(starte(*fC, fen));
    bool schwarz = fC->getAmZug() != 0;
    for (int i = 0; i < zuege.size(); ++i) {
        const Gespielt g = spiele(*fC, zuege.at(i), schwarz);
        QVERIFY2(g.ok, qPrintable(zuege.at(i)));
        QCOMPARE(urteil(*fC, g) + QStringLiteral(" after ") + zuege.at(i),
                 urteile.at(i) + QStringLiteral(" after ") + zuege.at(i));
        QCOMPARE(g.ende, !urteile.at(i).startsWith(QStringLiteral("ongoing")));
        schwarz = !schwarz;
    }

    const QList<HistorieEintrag> liste = fC->getHistorie()->getListe();
    QCOMPARE(liste.size(), zuege.size() + 1);
    for (int i = 0; i < liste.size(); ++i) {
        gHistorienIndex = i;
        Zug z;
        int zeile = 0;
        QString meldung;
        fC->geheZuZug(&z, &zeile, &meldung);
        QString jetzt;
        fC->getFen(fC->getAmZug() != 0, jetzt);
        QCOMPARE(jetzt, liste.at(i).fen);
    }
}

// The message line of a move warns of the repetition exactly when the threat stands.
void TestRegeln::warnungImMeldetext() {
    QVERIFY(starte(*fC, QString()));
    const QStringList zuege{"g1f3", "g8f6", "f3g1", "f6g8", "g1f3"};
    bool schwarz = false;
    for (int i = 0; i < zuege.size(); ++i) {
        const Gespielt g = spiele(*fC, zuege.at(i), schwarz);
        QVERIFY(g.ok);
        const QString m = fC->getHistorie()->getEintrag(i + 1).meldung;
        QCOMPARE(m == QStringLiteral("Es droht Remis wenn drei gleiche Züge!"), i + 1 >= 4);
        schwarz = !schwarz;
    }
}

void TestRegeln::wuerdeWiederholen_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("kandidat");
    QTest::addColumn<bool>("droht");
    // The knights have gone out and back once; Nf3 would reach a position for the second
    // time, Nc3 one never seen.
    QTest::newRow("second time") << QString() << "g1f3 g8f6 f3g1 f6g8" << "g1f3" << true;
    QTest::newRow("new position") << QString() << "g1f3 g8f6 f3g1 f6g8" << "b1c3" << false;
    // The kings went out and back: with the rights gone, Ke7 would reach a position of the
    // game for the second time; Ke2 one whose placement stood before, but with Black's rights.
    QTest::newRow("kings without rights")
        << QString() << "e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2" << "e8e7" << true;
    QTest::newRow("placement only, the rights differ")
        << QString() << "e2e4 e7e5 e1e2 e8e7 e2e1 e7e8" << "e1e2" << false;
    // After the double step Black could take en passant; the same placement without that
    // capture is another position, and it threatens only once it stood before.
    QTest::newRow("en passant possible before, not now")
        << "4k3/8/8/8/1p6/8/P7/4K3 w - - 0 1" << "a2a4 e8d8 e1d1 d8e8" << "d1e1" << false;
    QTest::newRow("the same without en passant")
        << "4k3/8/8/8/1p6/8/P7/4K3 w - - 0 1" << "a2a4 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8"
        << "d1e1" << true;
}

// Whether a candidate move of the engine would bring a repetition threat: the candidate is
// tried as the game would play it, and the position stays as it was.
void TestRegeln::wuerdeWiederholen() {
    QFETCH(QString, fen);
    QFETCH(QString, vorher);
    QFETCH(QString, kandidat);
    QFETCH(bool, droht);
    QVERIFY(starte(*fC, fen));
    bool schwarz = fC->getAmZug() != 0;
    for (const QString& z : vorher.split(QLatin1Char(' '))) {
        QVERIFY(spiele(*fC, z, schwarz).ok);
        schwarz = !schwarz;
    }
    QString fenVorher;
    fC->getFen(schwarz, fenVorher);
    const int wort = feld(kandidat.mid(0, 2)) | feld(kandidat.mid(2, 2)) << 8;
    QCOMPARE(fC->wuerdeWiederholen(wort, schwarz ? 1 : 0), droht);
    QString fenNachher;
    fC->getFen(schwarz, fenNachher);
    QCOMPARE(fenNachher, fenVorher);
}

void TestRegeln::zaehlerAmLimit_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QStringList>("zuege");
    QTest::addColumn<QString>("ende");
    const QString m = QString::number(std::numeric_limits<int>::max());
    QTest::newRow("both at the limit, a quiet black move")
        << "4k3/8/8/8/8/8/P7/4K3 b - - " + m + " " + m << QStringList{"e8d8"}
        << "3k4/8/8/8/8/8/P7/4K3 w - - " + m + " " + m;
    QTest::newRow("both at the limit, moves after a pawn move")
        << "4k3/8/8/8/8/8/P7/4K3 w - - " + m + " " + m << QStringList{"a2a3", "e8d8", "e1d1"}
        << "3k4/8/8/8/8/P7/8/3K4 b - - 2 " + m;
    QTest::newRow("the lowest clock")
        << "4k3/8/8/8/8/8/P7/4K3 b - - -2147483648 -2147483648" << QStringList{"e8d8", "e1d1"}
        << "3k4/8/8/8/8/8/P7/3K4 b - - -2147483646 -2147483647";
}

// Move counters a FEN sets at the int limit (from the clipboard or a game file's FEN tag)
// stay there instead of overflowing, in the history as in the FEN written.
void TestRegeln::zaehlerAmLimit() {
    QFETCH(QString, fen);
    QFETCH(QStringList, zuege);
    QFETCH(QString, ende);
    QVERIFY(starte(*fC, fen));
    bool schwarz = fC->getAmZug() != 0;
    for (const QString& z : zuege) {
        QVERIFY(spiele(*fC, z, schwarz).ok);
        schwarz = !schwarz;
    }
    QString jetzt;
    fC->getFen(schwarz, jetzt);
    QCOMPARE(jetzt, ende);
    QCOMPARE(fC->getHistorie()->getListe().last().fen, ende);
}

void TestRegeln::playBefehl_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("ausgabe");
    QTest::addColumn<int>("code");
    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
    QTest::newRow("no move") << QStringList{} << "moves 0\nstate ongoing\nfen " + start + "0 1\n"
                             << 0;
    // The FEN written names the passed square after every double step, in capitals.
    QTest::newRow("two moves")
        << QStringList{"e2e4", "e7e5"}
        << "moves 2\nstate ongoing\n"
           "fen rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq E6 0 2\n"
        << 0;
    QTest::newRow("a move after the draw is refused")
        << QStringList{"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3"}
        << "moves 8\nstate draw-repetition\nfen " + start + "8 5\nrefused 9\n" << 1;
    QTest::newRow("mate on the hundredth")
        << QStringList{"--fen", "7k/8/6K1/8/8/8/8/R7 w - - 99 80", "a1a8"}
        << "moves 1\nstate checkmate\nfen R6k/8/6K1/8/8/8/8/8 b - - 100 80\n" << 0;
    QTest::newRow("stalemate at the start")
        << QStringList{"--fen", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}
        << "moves 0\nstate stalemate\nfen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\n" << 0;
    QTest::newRow("under-promotion to a knight, dead position")
        << QStringList{"--fen", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", "e8e7"}
        << "moves 1\nstate draw-material\nfen 1N2k3/8/8/8/8/8/8/4K3 b - - 0 1\nrefused 2\n"
        << 1;
    QTest::newRow("rook")
        << QStringList{"--fen", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8r"}
        << "moves 1\nstate ongoing\nfen 1R2k3/8/8/8/8/8/8/4K3 b - - 0 1\n" << 0;
    QTest::newRow("illegal move")
        << QStringList{"e2e4", "e7e4"}
        << "moves 1\nstate ongoing\n"
           "fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq E3 0 1\nrefused 2\n"
        << 1;
    QTest::newRow("promotion letter on a plain move")
        << QStringList{"e2e4q"} << "moves 0\nstate ongoing\nfen " + start + "0 1\nrefused 1\n"
        << 1;
    QTest::newRow("no move text") << QStringList{"e2"}
                                  << "moves 0\nstate ongoing\nfen " + start + "0 1\nrefused 1\n"
                                  << 1;
}

// The bench command plays through the Controller as a game does.
void TestRegeln::playBefehl() {
    QFETCH(QStringList, args);
    QFETCH(QString, ausgabe);
    QFETCH(int, code);
    QProcess p;
    p.start(QStringLiteral(KORMETA_BENCH), QStringList{QStringLiteral("play")} + args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), ausgabe);
    QCOMPARE(p.exitCode(), code);
}

QTEST_MAIN(TestRegeln)
#include "tst_regeln.moc"
