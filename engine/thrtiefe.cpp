/*
 * Computes one move in the background and returns it as text. The static rechne does the work: it
 * unpacks and checks the position, then lets a fresh KmEngine search one depth after another until
 * time, level, a stop request, a mate or a lack of choice ends the loop. The lists of the last
 * pass become the optional report and sixteen fields joined by '|': three moves of four fields
 * each, then info, time, phase and mate position. The helpers format or sort these parts and keep
 * no state.
 */
#include "thrtiefe.h"
#include "htmlbewertung.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrent>
#include <memory>

namespace {
constexpr int kPaketGroesse = 500;

// Border squares must hold 1 and playing squares a piece code or 0, or the engine's walks
// would leave the board.
bool brettGueltig(const Brett& b) {
    for (int f = 0; f < int(b.size()); ++f) {
        const int v = b[f];
        if (!istSpielfeld(f)) {
            if (v != Figur::Rand) return false;
            continue;
        }
        if (v != Figur::Leer && figurArt(v) < 0) return false;
    }
    return true;
}

bool gleicheFelder(const Zug& a, const Zug& b) {
    return a.von == b.von && a.nach == b.nach;
}
} // namespace

QFuture<QString> ThrTiefe::berechneKmZug(const bool& schwarz, const bool& vorschlag,
                                         const QByteArray& stellung, const KmVorgaben& vorgaben) {
    // rechne is static, so the task needs no living ThrTiefe. Its arguments are copies, but the
    // flag behind vorgaben.abbruch must outlive the task.
    return QtConcurrent::run(QThreadPool::globalInstance(), &ThrTiefe::rechne, bool(schwarz),
                             bool(vorschlag), QByteArray(stellung), KmVorgaben(vorgaben),
                             static_cast<QList<int>*>(nullptr));
}

// Raw memory images without a length prefix, which rechne reads back in the same order. Writer and
// reader must agree on type layout and byte order.
QByteArray ThrTiefe::paket(const Brett& brett, const Zug& letzterZug, quint32 rochaden) {
    QByteArray p;
    QDataStream aus(&p, QIODevice::WriteOnly);
    aus.writeRawData(reinterpret_cast<const char*>(brett.data()), int(sizeof(Brett)));
    aus.writeRawData(reinterpret_cast<const char*>(&letzterZug), int(sizeof(Zug)));
    aus.writeRawData(reinterpret_cast<const char*>(&rochaden), int(sizeof(quint32)));
    return p;
}

void ThrTiefe::sortiereZugfolgen(QList<QList<BewerteterZug>>& zugfolgen) {
    for (int i = 0; i < zugfolgen.size(); ++i) {
        int best = i;
        // Empty lines never beat the starting -100000 and so gather at the end.
        int bestWert = -100000;
        for (int j = i; j < zugfolgen.size(); ++j) {
            const int w = zugfolgen.at(j).isEmpty() ? -100000 : zugfolgen.at(j).first().zug.wert;
            if (w > bestWert) {
                bestWert = w;
                best = j;
            }
        }
        if (best != i) zugfolgen.swapItemsAt(i, best);
    }
}

// Returns a position counted from 1, or 0 for no mate. Only the first line is searched, so the
// lines must be sorted before.
int ThrTiefe::indexErsterMattzug(const QList<QList<BewerteterZug>>& zugfolgen) {
    if (zugfolgen.isEmpty()) return 0;
    const QList<BewerteterZug>& folge = zugfolgen.first();
    for (int i = 0; i < folge.size(); ++i) {
        const Zug& z = folge.at(i).zug;
        if ((z.von != 0 || z.nach != 0 || z.wert != 0) && (z.flags & ZugFlag::Matt)) return i + 1;
    }
    return 0;
}

// Depth 5 cut after 7 root moves with 31 playable gives "T5 07/31", uncut "T5 31"; " Z" marks a
// replaced choice.
QString ThrTiefe::infoText(int tiefe, int zeitAbbruch, int spielbar, bool ersetzt, bool zeitAus) {
    QString s = QStringLiteral("T") + QString::number(tiefe) + QLatin1Char(' ');
    if (zeitAbbruch != 0 || zeitAus)
        s += QStringLiteral("%1/").arg(zeitAbbruch, 2, 10, QLatin1Char('0'));
    s += QStringLiteral("%1").arg(spielbar, 2, 10, QLatin1Char('0'));
    if (ersetzt) s += QStringLiteral(" Z");
    return s;
}

QString ThrTiefe::zugFelder(const Zug& zug, bool gueltig) {
    if (!gueltig || zug.von == 0) return QStringLiteral("00|00|D|0");
    return QString::number(zugVon(zug)) + QLatin1Char('|') + QString::number(zug.nach) +
           QLatin1Char('|') +
           ((zug.flags & ZugFlag::SpringerWandlung) ? QStringLiteral("P") : QStringLiteral("D")) +
           QLatin1Char('|') + QString::number(zug.wert);
}

// When the choice was the second or third move, the best move takes its slot. If neither matches,
// both stay as they are.
void ThrTiefe::ersetzeDoppelte(const Zug& gewaehlt, const Zug& bester, Zug& zweiter, Zug& dritter) {
    if (gleicheFelder(gewaehlt, zweiter))
        zweiter = bester;
    else if (gleicheFelder(gewaehlt, dritter))
        dritter = bester;
}

QString ThrTiefe::rechne(bool schwarz, bool vorschlag, const QByteArray& stellung,
                         const KmVorgaben& vorgaben, QList<int>* tiefen) {
    QElapsedTimer echteUhr;
    echteUhr.start();
    const qint64 beginn = vorgaben.uhr ? vorgaben.uhr() : 0;
    auto verstrichen = [&]() -> qint64 {
        return vorgaben.uhr ? vorgaben.uhr() - beginn : echteUhr.elapsed();
    };

    Brett brett;
    Zug letzter;
    quint32 rochaden = 0;
    // The exact size is tested first because the raw reads fill the objects whatever the bytes
    // mean; the board check follows them.
    bool gueltig = stellung.size() == kPaketGroesse;
    if (gueltig) {
        QDataStream ein(stellung);
        ein.readRawData(reinterpret_cast<char*>(brett.data()), int(sizeof(Brett)));
        ein.readRawData(reinterpret_cast<char*>(&letzter), int(sizeof(Zug)));
        ein.readRawData(reinterpret_cast<char*>(&rochaden), int(sizeof(quint32)));
        gueltig = ein.status() == QDataStream::Ok && brettGueltig(brett);
    }
    if (!gueltig) {
        // A damaged package is answered like a position without a playable move.
        const QString kein = zugFelder(Zug(), false);
        return QStringList{kein,
                           kein,
                           kein,
                           infoText(0, 0, 0, false),
                           QString::number(verstrichen()),
                           QStringLiteral("-"),
                           QStringLiteral("0")}
            .join(QLatin1Char('|'));
    }

    const int stufe = vorgaben.schwierigkeit;
    // After a check the search starts one ply deeper. The loop raises d before its first pass, so
    // level 2 searches depth 4, or 5 in check, and levels 3 to 5 begin at 5.
    const int basis = (letzter.flags & ZugFlag::Schach) ? 3 : 2;
    int d = basis;
    int zeit = 5000;
    if (stufe == 2) {
        d = basis + 1;
        zeit = 5000;
    } else if (stufe == 3 || vorgaben.startphase1) {
        // startphase1 brings this short time to every level but 2, which was handled above.
        d = 4;
        zeit = 2000;
    } else if (stufe == 4) {
        d = 4;
        zeit = 8000;
    } else if (stufe == 5) {
        d = 4;
        zeit = 30000;
    }

    auto engine = std::make_unique<KmEngine>();
    engine->setzePhase(vorgaben.startphase1, vorgaben.startphase2);
    engine->setzeZufall(vorgaben.zufall);
    engine->setzeAbbruchFlag(vorgaben.abbruch);
    engine->setzeUhr(vorgaben.uhr);
    auto abbruch = [&] { return vorgaben.abbruch && vorgaben.abbruch->load(); };

    Zug liste[kZuglisteGroesse];
    int spielbar = 0;
    int stops = 0;
    bool zeitAus = false;
    bool ersterDurchgang = true;
    bool letzterFinal = false;
    // Lines and counts of the pass before, for the report and for a pass the clock ends
    // before it completes a root move.
    QList<QList<BewerteterZug>> vorige;
    QList<QList<int>> vorigeZahlen;
    for (;;) {
        ++d;
        engine->setzeRochaden(rochaden);
        engine->setzeBrett(brett);
        engine->setzeTiefe(d);
        if (ersterDurchgang) engine->bereiteBewertungVor();
        // The time the tables of the pass before take to free is this pass's time.
        engine->leereTabellen();
        int rest = zeit - int(verstrichen());
        bool final = false;
        if (rest < 1) {
            rest = 1;
            final = true;
        } else if (zeit * 1000 / rest > 1150) {
            // More than about 13 percent of the time is used, so this pass is the last: of 8000
            // ms, 6950 left gives 8000000 / 6950 = 1151, above 1150.
            final = true;
        }
        vorige = engine->getZugfolgen();
        vorigeZahlen = engine->getZugzahlen();
        engine->init(letzter, rest, final ? 2 : 3);
        // The first pass must try three root moves before the clock counts; later ones have an
        // earlier list to fall back on.
        engine->setzeZeitMindestzuege(ersterDurchgang ? 3 : 0);
        bool matt = false;
        int wert = 0;
        engine->suche(schwarz, 0, &matt, &wert, -20000);
        if (tiefen) tiefen->append(d);
        stops = engine->getZeitAbbruch();
        zeitAus = engine->getZeitAus();
        // Counted in the first pass only, since a later one may be cut and hold fewer moves.
        if (ersterDurchgang) spielbar = engine->getZugliste(liste);
        ersterDurchgang = false;
        letzterFinal = final;
        // Levels 1 and 2 make a single pass. A mate, or fewer than two playable moves, is answered
        // without going deeper.
        if (final || stufe <= 2 || zeitAus || abbruch() || matt || spielbar < 2) break;
    }
    // A pass the clock ended keeps the best of the root moves it completed; the engine gives
    // back the list of the pass before when it completed none.
    engine->getZugliste(liste);
    // The move list is then the one from the pass before, so lines and counts must come from there
    // too.
    const bool ohneWurzelzug = zeitAus && engine->getZugzahlen().isEmpty();

    QString phasenName;
    const QString phase = engine->phasenText(phasenName);
    QList<QList<BewerteterZug>> folgen = ohneWurzelzug ? vorige : engine->getZugfolgen();
    sortiereZugfolgen(folgen);
    const QList<QList<int>> zahlen = ohneWurzelzug ? vorigeZahlen : engine->getZugzahlen();
    int mattIndex = indexErsterMattzug(folgen);
    // Kept to one digit: positions from 10 on are reported as 0.
    if (mattIndex >= 10) mattIndex = 0;

    if (!abbruch() && spielbar != 0 && vorgaben.htmlWertetabelle) {
        HtmlBewertung bericht(schwarz, vorschlag, phasenName, vorgaben.arbeitsverzeichnis);
        QString seite = bericht.kopf() + bericht.tabelleMinimax2(folgen);
        if (letzterFinal && !ohneWurzelzug) {
            sortiereZugfolgen(vorige);
            seite += bericht.tabelleMinimax2(vorige);
        }
        seite += QStringLiteral("<p></p>") + bericht.tabelleTiefen(zahlen);
        bericht.speichern(seite);
    }

    Zug gewaehlt = liste[0];
    bool ersetzt = false;
    // At level 1 about one choice in seven is weakened: the last entry within 361 of the best is
    // taken. Among 100, 40, -200 and -300 the limit is -261, so -200 is chosen. The early break
    // relies on the list running from high to low.
    if (stufe == 1 && !vorschlag && zufallsZahl(0, 6) == 3) {
        ersetzt = true;
        for (int i = 1; liste[i].von != 0; ++i) {
            if (liste[i].wert < liste[0].wert - 361) break;
            gewaehlt = liste[i];
        }
    }
    Zug zweiter = engine->getBesterZug(1);
    Zug dritter = engine->getBesterZug(2);
    ersetzeDoppelte(gewaehlt, engine->getBesterZug(0), zweiter, dritter);

    const bool spielbarGefunden = spielbar != 0;
    QStringList felder;
    felder << zugFelder(gewaehlt, spielbarGefunden) << zugFelder(zweiter, spielbarGefunden)
           << zugFelder(dritter, spielbarGefunden) << infoText(d, stops, spielbar, ersetzt, zeitAus)
           << QString::number(verstrichen()) << phase << QString::number(mattIndex);
    return felder.join(QLatin1Char('|'));
}
