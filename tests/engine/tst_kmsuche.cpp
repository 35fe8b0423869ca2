// Evaluation set-up, evaluation terms and the search of the own engine.
#include "fenstellung.h"
#include "kmengine.h"
#include "notation.h"
#include "testhilfen.h"

#include <QtTest>
#include <memory>

namespace {
struct Stellung {
    std::unique_ptr<KmEngine> engine = std::make_unique<KmEngine>();
    bool schwarz = false;
    Zug letzter;
};

// Engine prepared as the search driver does for one pass.
Stellung vorbereitet(const QString& fen, bool phase1 = false, bool phase2 = false) {
    Stellung s;
    FenStellung f;
    if (f.leseFen(&s.schwarz, fen) != 0) qFatal("bad FEN in test: %s", qPrintable(fen));
    Brett b;
    f.holeBrett(b);
    s.letzter = f.letzterZug();
    s.engine->setzePhase(phase1, phase2);
    s.engine->setzeRochaden(f.rochaden());
    s.engine->setzeBrett(b);
    s.engine->bereiteBewertungVor();
    return s;
}

struct Suchergebnis {
    QVector<Zug> wurzel;
    bool matt = false;
    int wert = 0;
};

Suchergebnis suche(Stellung& s, int tiefe, int zeitMs = 1 << 30, int schnitt = 3) {
    s.engine->setzeTiefe(tiefe);
    s.engine->init(s.letzter, zeitMs, schnitt);
    Suchergebnis e;
    s.engine->suche(s.schwarz, 0, &e.matt, &e.wert, -20000);
    Zug liste[kZuglisteGroesse];
    s.engine->getZugliste(liste);
    for (int i = 0; liste[i].von != 0; ++i) e.wurzel.append(liste[i]);
    return e;
}

const Zug* finde(const QVector<Zug>& liste, const char* von, const char* nach) {
    for (const Zug& z : liste)
        if (zugVon(z) == feld(von) && z.nach == feld(nach)) return &z;
    return nullptr;
}

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
} // namespace

class TestKmSuche : public QObject {
    Q_OBJECT
private slots:
    void startTabelle();
    void phasen_data();
    void phasen();
    void eroeffnungswerte();
    void feldAbstand_data();
    void feldAbstand();
    void stauchenUndWeichen_data();
    void stauchenUndWeichen();
    void bauernStruktur_data();
    void bauernStruktur();
    void tauschWertNurTausch();
    void koenigAmRand();
    void koenigInsSchach();
    void phase1OhneKoenigsterme();
    void rauschen_data();
    void rauschen();
    void besterZug_data();
    void besterZug();
    void mattInEins();
    void pattWert();
    void keinLegalerZug();
    void zeitabbruch();
    void zeitabbruchImSchach();
    void uhrImBaum_data();
    void uhrImBaum();
    void abbruchSenktTiefe();
    void schnittAnDerAntwort();
};

void TestKmSuche::startTabelle() {
    Stellung s = vorbereitet(kStart);
    QCOMPARE(s.engine->getPhase(), Spielphase(Phase::Mittelphase));
    QCOMPARE(s.engine->material(), 0);
    QCOMPARE(s.engine->figuren(true), 7);
    QCOMPARE(s.engine->figuren(false), 7);
    QCOMPARE(s.engine->koenigsfeld(true), feld("e8"));
    QCOMPARE(s.engine->koenigsfeld(false), feld("e1"));
    const int weiss[8][8] = {
        {18, 26, 34, 42, 50, 42, 34, 26}, {17, 24, 32, 38, 42, 38, 32, 24},
        {14, 21, 31, 36, 38, 36, 27, 21}, {10, 16, 25, 32, 34, 28, 21, 16},
        {4, 10, 18, 25, 26, 21, 14, 10},  {-3, 0, 4, 4, 4, 4, 0, -3},
        {-3, 0, 0, 0, 0, 0, 0, -3},       {-10, -10, -10, -10, -10, -10, -10, -10},
    };
    for (int rang = 0; rang < 8; ++rang)
        for (int linie = 0; linie < 8; ++linie) {
            const int f = (rang + 2) * 10 + linie + 2;
            const int gespiegelt = (9 - rang) * 10 + linie + 2;
            QCOMPARE(s.engine->feldwert(false, f), weiss[rang][linie]);
            QCOMPARE(s.engine->feldwert(true, gespiegelt), weiss[rang][linie]);
        }
}

void TestKmSuche::phasen_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("basis");
    QTest::addColumn<int>("rand");
    // Six rooks, queens, bishops and knights: end game, edge entries -3.
    QTest::newRow("six pieces") << "rnb1k3/8/8/8/8/8/8/RNB1K3 w - - 0 1" << 3 << 2 << -3;
    QTest::newRow("seven pieces") << "rnb1k3/8/8/8/8/8/8/RNBQK3 w - - 0 1" << 2 << 0 << -10;
}

void TestKmSuche::phasen() {
    QFETCH(QString, fen);
    QFETCH(int, phase);
    QFETCH(int, basis);
    QFETCH(int, rand);
    Stellung s = vorbereitet(fen);
    QCOMPARE(s.engine->getPhase(), phase);
    QCOMPARE(s.engine->bauernzugBasis(), basis);
    // h1 lies outside the black king's box and off the centre.
    QCOMPARE(s.engine->feldwert(false, feld("h1")), rand);
    QString name;
    QCOMPARE(s.engine->phasenText(name), phase == 3 ? QStringLiteral("F") : QStringLiteral("M"));
    QCOMPARE(name, phase == 3 ? QStringLiteral("Finale") : QStringLiteral("Mittelphase"));
}

void TestKmSuche::eroeffnungswerte() {
    Stellung s = vorbereitet(kStart, true, false);
    QCOMPARE(s.engine->getPhase(), Spielphase(Phase::Startphase1));
    QCOMPARE(s.engine->bauernzugVierte(), 0);
    QCOMPARE(s.engine->bauernzugDritte(), 0);
    QCOMPARE(s.engine->bauernwert3(), 120);
    QCOMPARE(s.engine->bauernwert2(), 130);
    QCOMPARE(s.engine->feldwert(false, feld("b3")), 12);
    QCOMPARE(s.engine->feldwert(false, feld("a3")), -7);
    QCOMPARE(s.engine->feldwert(false, feld("e5")), -25);
    QCOMPARE(s.engine->feldwert(true, feld("b6")), 12);
    QCOMPARE(s.engine->feldwert(true, feld("e4")), -25);
    Stellung t = vorbereitet(kStart, false, true);
    QCOMPARE(t.engine->feldwert(false, feld("e4")), 8);
    QCOMPARE(t.engine->bauernzugVierte(), 10);
    QString name;
    QCOMPARE(t.engine->phasenText(name), QStringLiteral("T"));
    QCOMPARE(name, QStringLiteral("Startphase 2"));
}

void TestKmSuche::feldAbstand_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("abstand");
    QTest::newRow("a8-h1") << "a8"
                           << "h1" << 39;
    QTest::newRow("d5-e5") << "d5"
                           << "e5" << 4;
    QTest::newRow("d5-e4") << "d5"
                           << "e4" << 5;
    QTest::newRow("d5-e3") << "d5"
                           << "e3" << 8;
    QTest::newRow("d5-d3") << "d5"
                           << "d3" << 8;
}

void TestKmSuche::feldAbstand() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, abstand);
    QCOMPARE(KmEngine::feldAbstand(feld(a.toLatin1().constData()), feld(b.toLatin1().constData())),
             abstand);
}

void TestKmSuche::stauchenUndWeichen_data() {
    QTest::addColumn<bool>("stauchen");
    QTest::addColumn<int>("ein");
    QTest::addColumn<int>("aus");
    QTest::newRow("sum 50") << true << 50 << 48;
    QTest::newRow("sum 60") << true << 60 << 52;
    QTest::newRow("sum -50") << true << -50 << -48;
    QTest::newRow("sum -60") << true << -60 << -52;
    QTest::newRow("sum 48") << true << 48 << 48;
    QTest::newRow("sum -20") << true << -20 << -20;
    QTest::newRow("mobility 33") << false << 33 << 27;
    QTest::newRow("mobility -33") << false << -33 << -27;
    QTest::newRow("mobility 24") << false << 24 << 24;
    QTest::newRow("mobility -24") << false << -24 << -24;
}

void TestKmSuche::stauchenUndWeichen() {
    QFETCH(bool, stauchen);
    QFETCH(int, ein);
    QFETCH(int, aus);
    QCOMPARE(stauchen ? KmEngine::stauche(ein) : KmEngine::weiche(ein), aus);
}

void TestKmSuche::bauernStruktur_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("schwarz");
    QTest::addColumn<int>("wert");
    QTest::newRow("start white") << kStart << false << 0;
    QTest::newRow("start black") << kStart << true << 0;
    QTest::newRow("a2 b3 c4") << "4k3/8/8/8/2P5/1P6/P7/4K3 w - - 0 1" << false << 30;
    QTest::newRow("f4 g3 h2") << "4k3/8/8/8/5P2/6P1/7P/4K3 w - - 0 1" << false << 30;
    // The falling half is lost: the first pass clears the d-file entry.
    QTest::newRow("a2 b3 c4 d3 e2") << "4k3/8/8/8/2P5/1P1P4/P3P3/4K3 w - - 0 1" << false << 30;
    QTest::newRow("black a7 b6 c5") << "4k3/p7/1p6/2p5/8/8/8/4K3 w - - 0 1" << true << 30;
}

void TestKmSuche::bauernStruktur() {
    QFETCH(QString, fen);
    QFETCH(bool, schwarz);
    QFETCH(int, wert);
    Stellung s = vorbereitet(fen);
    QCOMPARE(s.engine->bauernStruktur(schwarz), wert);
}

void TestKmSuche::tauschWertNurTausch() {
    // Nd2xf3 next to the own king; the pawn on e4 takes back and stands safe there.
    Stellung s = vorbereitet("4k3/8/8/8/4p3/5n2/3N4/6K1 w - - 0 1");
    s.engine->init(s.letzter, 1000, 3);
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    s.engine->erzeugeZuege(false, 1, &schach, &kk, liste, true);
    int i = 0;
    while (liste[i].von != 0 && !(zugVon(liste[i]) == feld("d2") && liste[i].nach == feld("f3")))
        ++i;
    QVERIFY(liste[i].von != 0);
    QCOMPARE(int(liste[i].wert), 360);
    s.engine->macheZug(i, liste);
    s.engine->koenigsZonen(false);
    s.engine->koenigsZonen(true);
    BewerteterZug bz;
    s.engine->bewerteZug(false, &liste[i], 360, &bz);
    QCOMPARE(bz.terme[Term::ta], 20);
    QCOMPARE(int(liste[i].wert), 380);
    for (int t = 1; t < 25; ++t)
        if (t != Term::ta) QCOMPARE(bz.terme[t], 0);
}

void TestKmSuche::koenigAmRand() {
    // Black king h8; g8 (knight), g7 and h7 (rook, king) are all attacked.
    Stellung s = vorbereitet("7k/R3N3/5K2/8/8/8/8/8 w - - 0 1");
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    s.engine->erzeugeZuege(true, 6, &schach, &kk, liste, true);
    QCOMPARE(s.engine->gegnerKoenigAmRand(false, liste), 20);
}

void TestKmSuche::koenigInsSchach() {
    // Ke1-e2 walks into the rook's rank: no neighbourhood term, the edge request stays 1.
    Stellung s = vorbereitet("4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
    s.engine->init(s.letzter, 1000, 3);
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    s.engine->erzeugeZuege(false, 1, &schach, &kk, liste, true);
    int i = 0;
    while (liste[i].von != 0 && !(zugVon(liste[i]) == feld("e1") && liste[i].nach == feld("e2")))
        ++i;
    QVERIFY(liste[i].von != 0);
    s.engine->macheZug(i, liste);
    s.engine->koenigsZonen(false);
    s.engine->koenigsZonen(true);
    BewerteterZug bz;
    s.engine->bewerteZug(false, &liste[i], 0, &bz);
    QCOMPARE(bz.terme[Term::nek], 0);
    QCOMPARE(bz.terme[Term::gkr], 1);
}

void TestKmSuche::phase1OhneKoenigsterme() {
    Stellung s = vorbereitet("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
                             false, true);
    suche(s, 3);
    const auto folgen = s.engine->getZugfolgen();
    QCOMPARE(folgen.size(), 27);
    for (const auto& f : folgen) {
        QCOMPARE(f.first().terme[Term::ngk], 0);
        QCOMPARE(f.first().terme[Term::nek], 0);
        QCOMPARE(f.first().terme[Term::gkr], 0);
    }
}

void TestKmSuche::rauschen_data() {
    QTest::addColumn<int>("zufall");
    QTest::addColumn<int>("spanne");
    QTest::newRow("randomness 0") << 0 << 0;
    QTest::newRow("randomness 30") << 30 << 4;
}

void TestKmSuche::rauschen() {
    QFETCH(int, zufall);
    QFETCH(int, spanne);
    // Rd1xd5 cannot be answered on d5, so its trade term is 0 and it gets 40 on top.
    Stellung s = vorbereitet("4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1");
    s.engine->setzeZufall(zufall);
    suche(s, 3);
    const auto folgen = s.engine->getZugfolgen();
    QVERIFY(!folgen.isEmpty());
    bool schlag = false;
    for (const auto& f : folgen) {
        const BewerteterZug& b = f.first();
        const int basis = (b.zug.flags & ZugFlag::Schlag) ? 40 : 0;
        if (basis) schlag = true;
        QVERIFY(b.terme[Term::zu] >= basis - spanne && b.terme[Term::zu] <= basis + spanne);
    }
    QVERIFY(schlag);
}

void TestKmSuche::besterZug_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("zug");
    // Material decides in each: a free queen, a mate, a free rook for black, a promotion
    // (the queen copy is valued 740 above the knight copy), a free knight for a pawn, a queen
    // that escapes by taking its attacker, and a mate for black.
    QTest::newRow("free queen") << "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1"
                                << "D1-D5";
    QTest::newRow("back rank mate") << "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"
                                    << "A1-A8";
    QTest::newRow("black takes rook") << "r3k3/8/8/8/8/8/8/R3K3 b - - 0 1"
                                      << "A8-A1";
    QTest::newRow("promotion") << "8/P7/8/8/8/8/k7/4K3 w - - 0 1"
                               << "A7-A8";
    QTest::newRow("pawn takes knight") << "4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1"
                                       << "E4-D5";
    QTest::newRow("queen takes attacker") << "4k3/8/8/8/2p5/3Q4/8/4K3 w - - 0 1"
                                          << "D3-C4";
    QTest::newRow("black mates") << "1r5k/8/8/8/8/8/5PPP/6K1 b - - 0 1"
                                 << "B8-B1";
}

void TestKmSuche::besterZug() {
    QFETCH(QString, fen);
    QFETCH(QString, zug);
    Stellung s = vorbereitet(fen);
    const Suchergebnis e = suche(s, 3);
    QVERIFY(!e.wurzel.isEmpty());
    QCOMPARE(zugText(zugWort(e.wurzel.first()), 0), zug);
    QVERIFY(!(e.wurzel.first().flags & ZugFlag::SpringerWandlung));
    // The best three are the sorted root list's first three.
    for (int i = 0; i < 3 && i < e.wurzel.size(); ++i)
        QCOMPARE(zugWort(s.engine->getBesterZug(i)), zugWort(e.wurzel.at(i)));
}

void TestKmSuche::mattInEins() {
    const char* fen = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";
    Stellung s3 = vorbereitet(fen);
    const Suchergebnis e3 = suche(s3, 3);
    Stellung s4 = vorbereitet(fen);
    const Suchergebnis e4 = suche(s4, 4);
    const Zug* m3 = finde(e3.wurzel, "a1", "a8");
    const Zug* m4 = finde(e4.wurzel, "a1", "a8");
    QVERIFY(m3 && m4);
    const quint32 marke = ZugFlag::Matt | ZugFlag::Schach;
    QCOMPARE(m3->flags & marke, marke);
    QCOMPARE(m4->flags & marke, marke);
    QVERIFY(e3.matt);
    // The bonus is (depth - 1) x 1800: one more ply adds 1800 to the same evaluation.
    QCOMPARE(int(m4->wert) - int(m3->wert), 1800);
}

void TestKmSuche::pattWert() {
    // Qc7 stalemates; white to move gets the material sum 1800 - 1800 - 1100.
    Stellung s = vorbereitet("k7/8/1K6/8/8/8/8/2Q5 w - - 0 1");
    const Suchergebnis e = suche(s, 3);
    const Zug* m = finde(e.wurzel, "c1", "c7");
    QVERIFY(m);
    QVERIFY(m->flags & ZugFlag::Patt);
    QCOMPARE(int(m->wert), -1100);
}

void TestKmSuche::keinLegalerZug() {
    Stellung s = vorbereitet("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    const Suchergebnis e = suche(s, 4);
    QCOMPARE(e.wert, 0);
    QVERIFY(e.wurzel.isEmpty());
    QVERIFY(!e.matt);
}

void TestKmSuche::zeitabbruch() {
    // A limit that is over from the start: the pass still completes three root moves.
    Stellung s = vorbereitet(kStart);
    suche(s, 4, -1);
    QCOMPARE(s.engine->getZeitAbbruch(), 3);
    QCOMPARE(s.engine->getZugzahlen().size(), 3);
    // A deeper pass, which starts with the best move of the pass before, may stop after
    // its first root move, so it overruns the limit by that one move at most.
    Stellung t = vorbereitet(kStart);
    t.engine->setzeZeitMindestzuege(1);
    suche(t, 4, -1);
    QCOMPARE(t.engine->getZeitAbbruch(), 1);
    QCOMPARE(t.engine->getZugzahlen().size(), 1);
}

void TestKmSuche::zeitabbruchImSchach() {
    // In check, the three highest-valued root moves (Qxg7, Qxb6, Qxd7) leave the king in
    // check. A limit that is over from the start must still leave a legal move to play.
    Stellung s = vorbereitet("4r2k/3p2b1/1n6/8/3Q4/8/8/4K3 w - - 0 1");
    const Suchergebnis e = suche(s, 4, -1);
    QVERIFY(!e.wurzel.isEmpty());
    QVERIFY(s.engine->getZeitAbbruch() >= 4);
    QCOMPARE(s.engine->getZugzahlen().size(), 1);
}

namespace {
// A clock that stands still for its first `still` readings and then jumps far ahead, and
// counts how often it was read.
struct SprungUhr {
    int gelesen = 0;
    int still = 1 << 30;
    KmUhr uhr() {
        return [this]() -> qint64 { return gelesen++ < still ? 0 : 1000000; };
    }
};

// The pass at depth 5, then the deeper pass at depth 6 as the driver runs it (the clock may
// end it anywhere) with the given clock.
Suchergebnis zweiDurchgaenge(Stellung& s, SprungUhr& u, Suchergebnis* erster = nullptr) {
    const Suchergebnis e = suche(s, 5);
    if (erster) *erster = e;
    s.engine->setzeZeitMindestzuege(0);
    s.engine->setzeUhr(u.uhr());
    u.gelesen = 0;
    return suche(s, 6, 1000);
}

bool gleich(const QVector<Zug>& a, const QVector<Zug>& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (zugWort(a.at(i)) != zugWort(b.at(i)) || a.at(i).wert != b.at(i).wert) return false;
    return true;
}
} // namespace

void TestKmSuche::uhrImBaum_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("teil");
    // The clock jumps after `teil` per cent of the readings a full pass takes: at once, so
    // that it ends the pass inside its first root move, or later.
    const char* mitte = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
    QTest::newRow("start, at once") << kStart << 0;
    QTest::newRow("start, a third") << kStart << 33;
    QTest::newRow("start, two thirds") << kStart << 67;
    QTest::newRow("middlegame, at once") << mitte << 0;
    QTest::newRow("middlegame, half") << mitte << 50;
}

void TestKmSuche::uhrImBaum() {
    QFETCH(QString, fen);
    QFETCH(int, teil);
    // The full deeper pass, with a clock that never jumps.
    Stellung voll = vorbereitet(fen);
    SprungUhr nie;
    Suchergebnis vorher;
    const Suchergebnis ganz = zweiDurchgaenge(voll, nie, &vorher);
    QVERIFY(!voll.engine->getZeitAus());
    QVERIFY(nie.gelesen > 20);
    const QList<QList<int>> reihenfolge = voll.engine->getZugzahlen();

    Stellung s = vorbereitet(fen);
    SprungUhr u;
    u.still = 1 + nie.gelesen * teil / 100;
    const Suchergebnis e = zweiDurchgaenge(s, u);
    QVERIFY(s.engine->getZeitAus());
    const int fertig = s.engine->getZeitAbbruch();
    QCOMPARE(s.engine->getZugzahlen().size(), fertig);
    QVERIFY(fertig < reihenfolge.size());
    if (teil == 0) {
        // Not one root move done at depth 6: the list of the pass at depth 5 stands.
        QCOMPARE(fertig, 0);
        QVERIFY(gleich(e.wurzel, vorher.wurzel));
        QCOMPARE(e.wert, int(vorher.wurzel.first().wert));
        return;
    }
    QVERIFY(fertig > 0);
    // The moves done, with the values the full pass gave them at depth 6, best first.
    auto suchen = [](const QVector<Zug>& liste, int von, int nach) -> const Zug* {
        for (const Zug& z : liste)
            if (zugVon(z) == von && z.nach == nach) return &z;
        return nullptr;
    };
    QVector<Zug> erwartet;
    for (int j = 0; j < fertig; ++j) {
        const Zug* z = suchen(ganz.wurzel, reihenfolge.at(j).at(0), reihenfolge.at(j).at(1));
        QVERIFY(z);
        erwartet.append(*z);
    }
    QCOMPARE(e.wurzel.size(), erwartet.size());
    for (const Zug& z : e.wurzel) {
        const Zug* w = suchen(erwartet, zugVon(z), z.nach);
        QVERIFY(w);
        QCOMPARE(z.wert, w->wert);
    }
    for (int j = 1; j < e.wurzel.size(); ++j)
        QVERIFY(e.wurzel.at(j - 1).wert >= e.wurzel.at(j).wert);
}

void TestKmSuche::abbruchSenktTiefe() {
    std::atomic<bool> abbruch{true};
    Stellung s = vorbereitet(kStart);
    s.engine->setzeAbbruchFlag(&abbruch);
    const Suchergebnis e = suche(s, 6);
    QCOMPARE(s.engine->getTiefe(), 4);
    QCOMPARE(e.wurzel.size(), 20);
}

void TestKmSuche::schnittAnDerAntwort() {
    Stellung s = vorbereitet("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    const Suchergebnis e = suche(s, 4, 1 << 30, 2);
    const auto zahlen = s.engine->getZugzahlen();
    const auto folgen = s.engine->getZugfolgen();
    // Every legal root move is counted once; those refuted at the reply have no line.
    QCOMPARE(zahlen.size(), 27);
    QCOMPARE(folgen.size(), e.wurzel.size());
    QVERIFY(e.wurzel.size() < zahlen.size());
    // A pass at pruning level 2 leaves the best three alone.
    QCOMPARE(int(s.engine->getBesterZug(0).von), 0);
}

QTEST_GUILESS_MAIN(TestKmSuche)
#include "tst_kmsuche.moc"
