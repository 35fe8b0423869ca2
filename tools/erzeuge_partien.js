#!/usr/bin/env node
// Writes tests/data/partien.pgn: stockfish plays itself at a fixed node count
// from varied openings, chess.js turns the moves into SAN, and pgn-extract
// re-reads the result as a second opinion.
//
//   mkdir -p /tmp/korpus && (cd /tmp/korpus && npm install chess.js@1.4.0)
//   NODE_PATH=/tmp/korpus/node_modules node tools/erzeuge_partien.js
//
// Options: --seed N, --spiele N (self-play games), --knoten N (nodes per move),
// --jobs N, --aus FILE, --stockfish PATH, --pgn-extract PATH.
//
// Counts printed for the committed file (seed 20261219, 10000 nodes,
// Stockfish 15.1, chess.js 1.4.0, checked with pgn-extract 19.04). Linie, Reihe
// and Feld are moves disambiguated by file, by rank and by both; "Wiederholung
// nur ohne e.p.-Recht" are threefold repetitions that only count because an
// en passant square after a double step was void (no pawn could take).
//   Partien: 388
//   mit FEN: 48
//   Halbzuege: 56440
//   O-O weiss: 223
//   O-O-O weiss: 45
//   O-O schwarz: 231
//   O-O-O schwarz: 30
//   en passant: 31
//   =Q: 171
//   =R: 61
//   =B: 39
//   =N: 49
//   Umwandlung mit Schlag: 9
//   Umwandlung mit Schach/Matt: 72
//   Linie (Nbd2): 1094
//   Reihe (R1e2): 105
//   Feld (Qa1b2): 2
//   Schach: 4981
//   Matt: 188
//   Wiederholung nur ohne e.p.-Recht: 2
//   Ende: 50 Zuege: 18
//   Ende: Material: 61
//   Ende: Matt: 188
//   Ende: Patt: 5
//   Ende: Wiederholung: 108
//   Ende: Zuggrenze: 8
//   Bytes: 422293

'use strict';

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
let Chess;
try {
    ({ Chess } = require('chess.js'));
} catch {
    process.stderr.write(
        'chess.js not found: install it in a scratch folder and set NODE_PATH (see the top of this file)\n',
    );
    process.exit(2);
}

const START_FEN = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
const PLY_GRENZE = 300;

function optionen(argv) {
    const o = {
        seed: 20261219,
        spiele: 340,
        knoten: 10000,
        jobs: Math.max(1, Math.min(12, require('os').cpus().length - 1)),
        aus: path.join(__dirname, '..', 'tests', 'data', 'partien.pgn'),
        stockfish: '/usr/games/stockfish',
        pgnExtract: '/usr/games/pgn-extract',
    };
    for (let i = 2; i < argv.length; i += 2) {
        const wert = argv[i + 1];
        switch (argv[i]) {
            case '--seed':
                o.seed = Number(wert);
                break;
            case '--spiele':
                o.spiele = Number(wert);
                break;
            case '--knoten':
                o.knoten = Number(wert);
                break;
            case '--jobs':
                o.jobs = Number(wert);
                break;
            case '--aus':
                o.aus = wert;
                break;
            case '--stockfish':
                o.stockfish = wert;
                break;
            case '--pgn-extract':
                o.pgnExtract = wert;
                break;
            default:
                process.stderr.write(`unknown option ${argv[i]}\n`);
                process.exit(2);
        }
        if (wert === undefined) {
            process.stderr.write(`${argv[i]} needs a value\n`);
            process.exit(2);
        }
    }
    return o;
}

// Small seeded generator so each game depends only on (seed, game number),
// not on which worker happened to play it.
function mulberry32(a) {
    return function () {
        a |= 0;
        a = (a + 0x6d2b79f5) | 0;
        let t = Math.imul(a ^ (a >>> 15), 1 | a);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}
function zufallFuer(seed, nummer) {
    const r = mulberry32((seed * 2654435761 + nummer * 40503) >>> 0);
    for (let i = 0; i < 8; ++i) r();
    return r;
}
const wahl = (r, liste) => liste[Math.floor(r() * liste.length)];

class Engine {
    constructor(pfad) {
        this.proc = spawn(pfad, [], { stdio: ['pipe', 'pipe', 'inherit'] });
        this.rest = '';
        this.zeilen = [];
        this.warter = null;
        this.proc.stdout.setEncoding('utf8');
        this.proc.stdout.on('data', (d) => {
            this.rest += d;
            let n;
            while ((n = this.rest.indexOf('\n')) >= 0) {
                this.zeilen.push(this.rest.slice(0, n).trim());
                this.rest = this.rest.slice(n + 1);
            }
            this.pruefe();
        });
        this.proc.on('exit', (code) => {
            if (this.warter) this.warter.fehler(new Error(`stockfish exited (${code})`));
        });
    }
    pruefe() {
        if (!this.warter) return;
        while (this.zeilen.length) {
            const z = this.zeilen.shift();
            this.warter.gesammelt.push(z);
            if (z.startsWith(this.warter.praefix)) {
                const w = this.warter;
                this.warter = null;
                w.ok(w.gesammelt);
                return;
            }
        }
    }
    sende(text) {
        this.proc.stdin.write(text + '\n');
    }
    bis(praefix) {
        return new Promise((ok, fehler) => {
            this.warter = { praefix, ok, fehler, gesammelt: [] };
            this.pruefe();
        });
    }
    async start() {
        this.sende('uci');
        const z = await this.bis('uciok');
        const id = z.find((l) => l.startsWith('id name '));
        this.name = id ? id.slice(8) : 'Stockfish';
        this.sende('setoption name Threads value 1');
        this.sende('setoption name Hash value 16');
        this.multiPv = 1;
        this.sende('isready');
        await this.bis('readyok');
    }
    async neuesSpiel() {
        this.sende('ucinewgame');
        this.sende('isready');
        await this.bis('readyok');
    }
    // Returns the best move, or with mehrere > 1 the first moves of the top lines.
    async suche(fen, zuege, knoten, mehrere) {
        if (mehrere !== this.multiPv) {
            this.sende(`setoption name MultiPV value ${mehrere}`);
            this.multiPv = mehrere;
        }
        const pos = `position fen ${fen}` + (zuege.length ? ' moves ' + zuege.join(' ') : '');
        this.sende(pos);
        this.sende(`go nodes ${knoten}`);
        const z = await this.bis('bestmove');
        const best = z[z.length - 1].split(/\s+/)[1];
        if (mehrere === 1) return [best];
        const linien = new Map();
        for (const l of z) {
            const m = /\bmultipv (\d+)\b.*\bpv (\S+)/.exec(l);
            if (m && !/\b(lowerbound|upperbound)\b/.test(l)) linien.set(Number(m[1]), m[2]);
        }
        const erg = [...linien.keys()].sort((a, b) => a - b).map((k) => linien.get(k));
        return erg.length ? erg : [best];
    }
    beende() {
        this.sende('quit');
        this.proc.stdin.end();
    }
}

// Positions where a promotion is close. `erzwinge` makes the first promotion of
// each side an under-promotion; `erster` is an opening move in UCI form.
const FEST = [
    // Saavedra: only c8=R wins.
    { fen: '8/8/1KP5/3r4/8/8/8/k7 w - - 0 1' },
    // f8=N+ forks king and queen.
    { fen: '8/3q1P1k/8/8/8/8/8/K7 w - - 0 1' },
    // Under-promotion with capture and check.
    { fen: '3r4/4Pk2/8/8/8/8/6K1/8 w - - 0 1', erster: 'e7d8n' },
    { fen: '2k5/8/8/8/8/8/p7/4K2R b K - 0 1', erster: 'a2a1r' },
    { fen: '8/8/8/8/8/2k5/4p3/2K5 b - - 0 1', erster: 'e2e1b' },
    { fen: '1n4k1/P7/8/8/8/8/8/4K3 w - - 0 1', erster: 'a7b8b' },
    // Three queens on one target square: full square disambiguation.
    { fen: '8/7k/8/8/8/Q7/8/Q1Q1K3 w - - 0 1', erster: 'a1b2' },
    { fen: 'q1q1k3/8/q7/8/8/8/7K/8 b - - 0 1', erster: 'a8b7' },
    // En passant straight from the FEN target square, both colours.
    { fen: 'rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3', erster: 'e5f6' },
    { fen: 'rnbqkbnr/pp1ppppp/8/8/2pPP3/5N2/PPP2PPP/RNBQKB1R b KQkq d3 0 3', erster: 'c4d3' },
    // Castling rights from the FEN.
    { fen: 'r3k2r/pppq1ppp/2n1bn2/2bpp3/2BPP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 8', erster: 'e1c1' },
    { fen: 'r3k2r/pppq1ppp/2n1bn2/2bpp3/2BPP3/2N1BN2/PPPQ1PPP/2KR3R b kq - 1 8', erster: 'e8g8' },
];

function koenigeSicher(c) {
    // Side not to move must not be in check.
    const gegner = c.turn() === 'w' ? 'b' : 'w';
    const brett = c.board();
    for (const reihe of brett)
        for (const f of reihe)
            if (f && f.type === 'k' && f.color === gegner) return !c.isAttacked(f.square, c.turn());
    return false;
}

// A random legal position with pawns about to promote.
function zufallsStellung(r) {
    for (;;) {
        const brett = Array.from({ length: 8 }, () => Array(8).fill(null));
        const frei = (x, y) => brett[y][x] === null;
        const setze = (stein, yMin, yMax) => {
            for (let t = 0; t < 50; ++t) {
                const x = Math.floor(r() * 8);
                const y = yMin + Math.floor(r() * (yMax - yMin + 1));
                if (frei(x, y)) {
                    brett[y][x] = stein;
                    return;
                }
            }
        };
        // y = 0 is rank 8.
        setze('K', 0, 7);
        setze('k', 0, 7);
        const weisseBauern = 1 + Math.floor(r() * 2);
        const schwarzeBauern = Math.floor(r() * 3);
        for (let i = 0; i < weisseBauern; ++i) setze('P', 1, 2);
        for (let i = 0; i < schwarzeBauern; ++i) setze('p', 5, 6);
        const figuren = 'NBRQ';
        for (let i = Math.floor(r() * 3); i > 0; --i) setze(wahl(r, figuren), 0, 7);
        for (let i = Math.floor(r() * 3); i > 0; --i) setze(wahl(r, figuren).toLowerCase(), 0, 7);
        const zeilen = brett.map((reihe) => {
            let s = '',
                leer = 0;
            for (const f of reihe) {
                if (f === null) {
                    ++leer;
                    continue;
                }
                if (leer) {
                    s += leer;
                    leer = 0;
                }
                s += f;
            }
            return leer ? s + leer : s;
        });
        const fen = `${zeilen.join('/')} ${r() < 0.7 ? 'w' : 'b'} - - 0 1`;
        let c;
        try {
            c = new Chess(fen);
        } catch {
            continue;
        }
        if (!koenigeSicher(c) || c.isGameOver() || c.isCheck()) continue;
        return fen;
    }
}

// Mate is tested first: a mate on the hundredth quiet half-move still counts.
function spielEnde(c) {
    if (c.isCheckmate()) return [c.turn() === 'w' ? '0-1' : '1-0', 'Matt'];
    if (c.isStalemate()) return ['1/2-1/2', 'Patt'];
    if (c.isInsufficientMaterial()) return ['1/2-1/2', 'Material'];
    if (c.isThreefoldRepetition()) return ['1/2-1/2', 'Wiederholung'];
    if (c.isDrawByFiftyMoves()) return ['1/2-1/2', '50 Zuege'];
    return null;
}

function umwandlungsZug(zug) {
    return zug.length === 5 ? zug[4] : null;
}

async function spiele(engine, aufgabe, o) {
    const r = zufallFuer(o.seed, aufgabe.nummer + 100003 * (aufgabe.versuch || 0));
    const c = new Chess(aufgabe.fen);
    const uci = [];
    const spiel = { aufgabe, zuege: [], ergebnis: '*', ende: 'Zuggrenze' };
    await engine.neuesSpiel();

    // Under-promotion pieces are dealt round-robin so all three show up.
    const erzwungen = { w: aufgabe.erzwinge, b: aufgabe.erzwinge };
    // Repetitions as pgn-extract counts them: a double step always leaves an
    // en passant square, even when no pawn can take.
    const roh = new Map();
    spiel.rohWiederholung = false;
    const zaehleRoh = (schluessel) => {
        const n = (roh.get(schluessel) || 0) + 1;
        roh.set(schluessel, n);
        if (n >= 3) spiel.rohWiederholung = true;
    };
    zaehleRoh(aufgabe.fen.split(' ').slice(0, 4).join(' '));
    const ausfuehren = (zug) => {
        const m = c.move({
            from: zug.slice(0, 2),
            to: zug.slice(2, 4),
            promotion: umwandlungsZug(zug) || undefined,
        });
        uci.push(zug);
        spiel.zuege.push(m);
        const teile = c.fen().split(' ');
        if (m.flags.includes('b')) teile[3] = m.to[0] + (m.color === 'w' ? '3' : '6');
        zaehleRoh(teile.slice(0, 4).join(' '));
    };

    if (aufgabe.erster) ausfuehren(aufgabe.erster);
    for (let i = 0; i < aufgabe.zufallsZuege && !c.isGameOver(); ++i) {
        const m = wahl(r, c.moves({ verbose: true }));
        ausfuehren(m.from + m.to + (m.promotion || ''));
    }

    for (;;) {
        const e = spielEnde(c);
        if (e) {
            [spiel.ergebnis, spiel.ende] = e;
            break;
        }
        if (spiel.zuege.length >= PLY_GRENZE) break;

        const breite = spiel.zuege.length < aufgabe.breitZuege ? 3 : 1;
        const kandidaten = await engine.suche(aufgabe.fen, uci, o.knoten, breite);
        let zug = breite > 1 ? wahl(r, kandidaten) : kandidaten[0];
        const stueck = umwandlungsZug(zug);
        if (stueck) {
            const seite = c.turn();
            if (erzwungen[seite]) {
                zug = zug.slice(0, 4) + 'rbn'[aufgabe.nummer % 3];
                erzwungen[seite] = false;
            } else if (stueck === 'q' && r() < o.unterAnteil) {
                zug = zug.slice(0, 4) + wahl(r, 'rbn');
            }
        }
        ausfuehren(zug);
    }
    spiel.uci = uci;
    return spiel;
}

function aufgaben(o) {
    const liste = [];
    let nummer = 0;
    for (let i = 0; i < o.spiele; ++i) {
        const r = zufallFuer(o.seed, 1000000 + i);
        // Half start with random legal plies, half with random picks among the top lines.
        const zufall = i % 2 === 0;
        liste.push({
            nummer: ++nummer,
            fen: START_FEN,
            setUp: false,
            zufallsZuege: zufall ? 2 + Math.floor(r() * 7) : 0,
            breitZuege: zufall ? 0 : 4 + Math.floor(r() * 7),
            erzwinge: false,
        });
    }
    for (const f of FEST)
        liste.push({
            nummer: ++nummer,
            fen: f.fen,
            setUp: true,
            erster: f.erster,
            zufallsZuege: 0,
            breitZuege: 0,
            erzwinge: false,
        });
    const r = zufallFuer(o.seed, 2000000);
    for (let i = 0; i < 36; ++i)
        liste.push({
            nummer: ++nummer,
            fen: zufallsStellung(r),
            setUp: true,
            zufallsZuege: 0,
            breitZuege: 0,
            erzwinge: true,
        });
    return liste;
}

function pgnText(spiel, engineName, o) {
    const a = spiel.aufgabe;
    const tags = [
        ['Event', 'Kormeta test games'],
        ['Site', 'Stockfish self-play'],
        ['Date', '2026.12.19'],
        ['Round', String(a.nummer)],
        ['White', `${engineName}, ${o.knoten} nodes`],
        ['Black', `${engineName}, ${o.knoten} nodes`],
        ['Result', spiel.ergebnis],
    ];
    if (a.setUp) tags.push(['SetUp', '1'], ['FEN', a.fen]);
    let s = tags
        .map(([k, v]) => `[${k} "${v.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"]`)
        .join('\n');
    s += '\n\n';

    const teile = a.fen.split(' ');
    let zugNr = Number(teile[5]);
    let weiss = teile[1] === 'w';
    const woerter = [];
    spiel.zuege.forEach((m, i) => {
        if (weiss) woerter.push(`${zugNr}.`);
        else if (i === 0) woerter.push(`${zugNr}...`);
        woerter.push(m.san);
        if (!weiss) ++zugNr;
        weiss = !weiss;
    });
    woerter.push(spiel.ergebnis);
    let zeile = '';
    const zeilen = [];
    for (const w of woerter) {
        if (zeile.length && zeile.length + 1 + w.length > 79) {
            zeilen.push(zeile);
            zeile = w;
        } else zeile = zeile.length ? zeile + ' ' + w : w;
    }
    zeilen.push(zeile);
    return s + zeilen.join('\n') + '\n\n';
}

function zaehle(spiele) {
    const z = {
        Partien: spiele.length,
        'mit FEN': 0,
        Halbzuege: 0,
        'O-O weiss': 0,
        'O-O-O weiss': 0,
        'O-O schwarz': 0,
        'O-O-O schwarz': 0,
        'en passant': 0,
        '=Q': 0,
        '=R': 0,
        '=B': 0,
        '=N': 0,
        'Umwandlung mit Schlag': 0,
        'Umwandlung mit Schach/Matt': 0,
        'Linie (Nbd2)': 0,
        'Reihe (R1e2)': 0,
        'Feld (Qa1b2)': 0,
        Schach: 0,
        Matt: 0,
        'Wiederholung nur ohne e.p.-Recht': 0,
    };
    const enden = {};
    for (const s of spiele) {
        if (s.aufgabe.setUp) ++z['mit FEN'];
        enden[s.ende] = (enden[s.ende] || 0) + 1;
        if (s.ende === 'Wiederholung' && !s.rohWiederholung)
            ++z['Wiederholung nur ohne e.p.-Recht'];
        for (const m of s.zuege) {
            ++z.Halbzuege;
            const farbe = m.color === 'w' ? 'weiss' : 'schwarz';
            if (m.flags.includes('k')) ++z[`O-O ${farbe}`];
            if (m.flags.includes('q')) ++z[`O-O-O ${farbe}`];
            if (m.flags.includes('e')) ++z['en passant'];
            if (m.promotion) {
                ++z['=' + m.promotion.toUpperCase()];
                if (m.captured) ++z['Umwandlung mit Schlag'];
                if (/[+#]$/.test(m.san)) ++z['Umwandlung mit Schach/Matt'];
            }
            const d = /^[NBRQK]([a-h]?)([1-8]?)x?[a-h][1-8]/.exec(m.san);
            if (d && d[1] && d[2]) ++z['Feld (Qa1b2)'];
            else if (d && d[1]) ++z['Linie (Nbd2)'];
            else if (d && d[2]) ++z['Reihe (R1e2)'];
            if (m.san.endsWith('+')) ++z.Schach;
            if (m.san.endsWith('#')) ++z.Matt;
        }
    }
    for (const [k, v] of Object.entries(enden).sort()) z[`Ende: ${k}`] = v;
    return z;
}

// pgn-extract reads the file on its own: it must accept every game, write the
// same SAN back, and its UCI moves must be the ones the engine played.
function gegenpruefen(o, spiele) {
    const fehler = [];
    const lauf = (args) => spawnSync(o.pgnExtract, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
    // Silent mode prints nothing at all unless a game fails to read.
    const bericht = lauf(['-s', '-r', o.aus]);
    if (bericht.status !== 0) fehler.push(`pgn-extract -r exit ${bericht.status}`);
    const meldung = (bericht.stderr + bericht.stdout).trim();
    if (meldung) fehler.push(`pgn-extract -r: ${meldung.slice(0, 2000)}`);

    const zuegeAus = (text) =>
        text
            .split(/\n\n(?=\[)/)
            .map((block) => {
                const koerper = block
                    .split('\n')
                    .filter((l) => !l.startsWith('['))
                    .join(' ');
                return koerper
                    .split(/\s+/)
                    .filter((w) => w && !/^\d+\.+$/.test(w) && !/^(1-0|0-1|1\/2-1\/2|\*)$/.test(w));
            })
            .filter((z, i, alle) => z.length || i < alle.length - 1);

    const san = zuegeAus(lauf(['-s', '-Wsan', '-w1000', '--nocomments', o.aus]).stdout);
    const uci = zuegeAus(lauf(['-s', '-Wuci', '-w1000', '--nocomments', o.aus]).stdout);
    if (san.length !== spiele.length)
        fehler.push(`pgn-extract -Wsan gave ${san.length} games, expected ${spiele.length}`);
    if (uci.length !== spiele.length)
        fehler.push(`pgn-extract -Wuci gave ${uci.length} games, expected ${spiele.length}`);
    spiele.forEach((s, i) => {
        const unsere = s.zuege.map((m) => m.san).join(' ');
        if (san[i] && san[i].join(' ') !== unsere)
            fehler.push(
                `game ${i + 1}: SAN differs\n  ours ${unsere}\n  pgn-extract ${san[i].join(' ')}`,
            );
        // pgn-extract writes the promotion piece in upper case.
        if (uci[i] && uci[i].join(' ').toLowerCase() !== s.uci.join(' '))
            fehler.push(
                `game ${i + 1}: UCI differs\n  ours ${s.uci.join(' ')}\n  pgn-extract ${uci[i].join(' ')}`,
            );
    });

    // Its own view of how games ended: mate and stalemate must match exactly,
    // and every game we stopped for repetition or fifty moves must show one.
    const runden = (args) =>
        new Set(
            [...lauf(['-s', ...args, o.aus]).stdout.matchAll(/\[Round "(\d+)"\]/g)].map((m) =>
                Number(m[1]),
            ),
        );
    const unsere = (ende) =>
        new Set(spiele.filter((s) => s.ende === ende).map((s) => s.aufgabe.nummer));
    const gleich = (a, b) => a.size === b.size && [...a].every((x) => b.has(x));
    const teil = (a, b) => [...a].every((x) => b.has(x));
    if (!gleich(runden(['--checkmate']), unsere('Matt')))
        fehler.push('pgn-extract sees other games ending in mate');
    if (!gleich(runden(['--stalemate']), unsere('Patt')))
        fehler.push('pgn-extract sees other games ending in stalemate');
    const wiederholt = runden(['--repetition']);
    for (const s of spiele) {
        if (s.ende === 'Wiederholung' && !wiederholt.has(s.aufgabe.nummer) && s.rohWiederholung)
            fehler.push(`game ${s.aufgabe.nummer}: pgn-extract misses the threefold repetition`);
    }
    const ergebnisse = [
        ...lauf(['-s', '--fixresulttags', o.aus]).stdout.matchAll(/\[Result "([^"]*)"\]/g),
    ].map((m) => m[1]);
    if (ergebnisse.join(' ') !== spiele.map((s) => s.ergebnis).join(' '))
        fehler.push('pgn-extract would change a Result tag');
    if (!teil(unsere('50 Zuege'), runden(['--fifty'])))
        fehler.push('pgn-extract misses a fifty-move draw');
    return fehler;
}

async function main() {
    const o = optionen(process.argv);
    o.unterAnteil = 0.3;
    const liste = aufgaben(o);
    const engines = [];
    for (let i = 0; i < o.jobs; ++i) {
        const e = new Engine(o.stockfish);
        await e.start();
        engines.push(e);
    }
    const ergebnisse = new Array(liste.length);
    let offen = liste.map((_, i) => i);
    let fertig = 0;
    while (offen.length) {
        let naechste = 0;
        await Promise.all(
            engines.map(async (e) => {
                while (naechste < offen.length) {
                    const i = offen[naechste++];
                    ergebnisse[i] = await spiele(e, liste[i], o);
                    if (++fertig % 25 === 0) process.stderr.write(`${fertig} games played\n`);
                }
            }),
        );
        // Random picks among the top lines sometimes land on the same game;
        // the later copy is played again with other random choices.
        const gesehen = new Set();
        offen = [];
        ergebnisse.forEach((s, i) => {
            const schluessel = s.aufgabe.fen + '|' + s.uci.join(' ');
            if (gesehen.has(schluessel)) {
                liste[i].versuch = (liste[i].versuch || 0) + 1;
                offen.push(i);
            }
            gesehen.add(schluessel);
        });
    }
    engines.forEach((e) => e.beende());

    const text = ergebnisse.map((s) => pgnText(s, engines[0].name, o)).join('');
    fs.mkdirSync(path.dirname(o.aus), { recursive: true });
    fs.writeFileSync(o.aus, text);

    const z = zaehle(ergebnisse);
    z.Bytes = Buffer.byteLength(text);
    for (const [k, v] of Object.entries(z)) process.stdout.write(`${k}: ${v}\n`);

    const fehler = gegenpruefen(o, ergebnisse);
    if (fehler.length) {
        process.stderr.write(fehler.slice(0, 20).join('\n') + '\n');
        process.stderr.write(`${fehler.length} problem(s) found by pgn-extract\n`);
        process.exit(1);
    }
    process.stdout.write('pgn-extract: all games read back identically\n');
}

main().catch((e) => {
    process.stderr.write(String(e && e.stack ? e.stack : e) + '\n');
    process.exit(1);
});
