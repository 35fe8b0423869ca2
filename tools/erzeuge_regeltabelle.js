#!/usr/bin/env node
// Writes tests/data/regeln.tsv: move sequences with the verdict of chess.js after every
// half-move, for the rule tests of the Controller.
//
//   mkdir -p /tmp/regeln && (cd /tmp/regeln && npm install chess.js@1.4.0)
//   NODE_PATH=/tmp/regeln/node_modules node tools/erzeuge_regeltabelle.js > tests/data/regeln.tsv
//
// Each line: name, start FEN ("-" for the initial position), the moves in coordinate form
// and the verdicts, one per move: ongoing, checkmate, stalemate, draw-material, draw-fifty
// or draw-repetition, in that order of precedence; "*" marks a position that stands for the
// second time (a repetition threatens). A sequence is cut at the move that ends the game.
// En passant counts for the repetition as chess.js has it: possible when a pawn of the side
// to move stands beside the pawn that made the double step; no case here has that pawn pinned.
'use strict';
const { Chess } = require('chess.js');

const faelle = [
    // Repetition.
    ['knight shuffle', '-', 'g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3'],
    ['two knight cycles', '-', 'g1f3 g8f6 f3g1 f6g8 b1c3 b8c6 c3b1 c6b8 b1c3'],
    ['rook round a square', '4k3/8/8/8/8/8/8/R3K3 w - - 0 1',
     'a1a2 e8d8 a2b2 d8e8 b2b1 e8d8 b1a1 d8e8 a1a2 e8d8 a2b2 d8e8 b2b1 e8d8 b1a1 d8e8 a1a2'],
    ['kings walk, castling rights lost', '-',
     'e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1'],
    ['kings walk, stopped before the third time', '-',
     'e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8 e1e2'],
    ['rooks out and back', '-',
     'g1f3 g8f6 h1g1 h8g8 g1h1 g8h8 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3'],
    ['white rook out and back', '-',
     'g1f3 g8f6 h1g1 f6g8 g1h1 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3'],
    ['castling right kept by the king side knight', '-',
     'b1c3 b8c6 c3b1 c6b8 b1c3 b8c6 c3b1 c6b8'],
    ['en passant possible once', '4k3/8/8/8/1p6/8/P7/4K3 w - - 0 1',
     'a2a4 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8'],
    ['double step without a taker', '4k3/8/8/8/8/8/P7/4K3 w - - 0 1',
     'a2a4 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8'],
    ['black double step, white may take', '4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1',
     'd7d5 e1d1 e8d8 d1e1 d8e8 e1d1 e8d8 d1e1 d8e8 e1d1 e8d8 d1e1 d8e8 e1d1'],
    // Fifty moves.
    ['hundredth quiet half-move', '4k3/8/8/8/8/8/4P3/4K1N1 w - - 98 80', 'g1f3 e8d8'],
    ['pawn move as the hundredth', '4k3/8/8/8/8/8/4P3/4K1N1 w - - 99 80', 'e2e3 e8d8'],
    ['capture as the hundredth', '4k3/3r4/8/8/8/8/3n4/3RK3 w - - 99 80', 'd1d2 d7d6'],
    ['mate on the hundredth', '7k/8/6K1/8/8/8/8/R7 w - - 99 80', 'a1a8'],
    ['stalemate on the hundredth', '7k/8/6K1/8/8/8/8/5Q2 w - - 99 80', 'f1f7'],
    ['clock beyond 100 from the FEN', '4k3/8/8/8/8/8/8/R3K3 w - - 150 90', 'a1a2'],
    ['clock at the int limit, a pawn move', '4k3/8/8/8/8/8/P7/4K3 w - - 2147483647 2147483647',
     'a2a3 e8d8 e1d1'],
    ['clock at the int limit, a quiet move', '4k3/8/8/8/8/8/P7/4K3 b - - 2147483647 2147483647',
     'e8d8'],
    // Insufficient material.
    ['bare kings after a capture', '4k3/8/8/8/8/8/3q4/4K3 w - - 0 1', 'e1d2'],
    ['king and knight', '4k3/8/8/8/8/8/8/4K1N1 w - - 0 1', 'e1d2'],
    ['king and bishop', '4k3/8/8/8/8/8/8/4KB2 w - - 0 1', 'e1d2'],
    ['king and bishop after a capture', '4k3/8/8/8/8/8/3r4/4KB2 w - - 0 1', 'e1d2'],
    ['knight against knight', '4kn2/8/8/8/8/8/8/4KN2 w - - 0 1', 'e1d2'],
    ['two knights', '4k3/8/8/8/8/8/8/3NK1N1 w - - 0 1', 'e1d2'],
    ['knight against bishop', '4kb2/8/8/8/8/8/8/4KN2 w - - 0 1', 'e1d2'],
    ['bishops on opposite colours', '4kb2/8/8/8/8/8/8/4KB2 w - - 0 1', 'e1d2'],
    ['bishops on one colour', '2b1k3/8/8/8/8/8/8/4KB2 w - - 0 1', 'e1d2'],
    ['two bishops on one colour', '4k3/8/8/8/8/8/8/2B1K1B1 w - - 0 1', 'e1d2'],
    ['two bishops on both colours', '4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1', 'e1d2'],
    ['three bishops, all on one colour', '4k3/8/8/2b5/8/8/8/2B1K1B1 w - - 0 1', 'e1d2'],
    ['bishop and knight', '4k3/8/8/8/8/8/8/4KBN1 w - - 0 1', 'e1d2'],
    ['king and pawn', '4k3/8/8/8/8/8/4P3/4K3 w - - 0 1', 'e1d2'],
    // Promotions: three queens and a third rook, from the initial position.
    ['three white queens', '-',
     'a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8q d8b8 h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6 ' +
     'g7h8q f6g8 e2e4 c6d4 h8g8'],
    ['third black rook', '-',
     'g1f3 a7a5 f3g1 a5a4 g1f3 a4a3 f3g1 a3b2 g1f3 b2a1r f3g1 a1b1 g1f3 b1c1 d1c1'],
];

function zustand(c) {
    if (c.isCheckmate()) return 'checkmate';
    if (c.isStalemate()) return 'stalemate';
    if (c.isInsufficientMaterial()) return 'draw-material';
    if (c.isDrawByFiftyMoves()) return 'draw-fifty';
    if (c.isThreefoldRepetition()) return 'draw-repetition';
    return 'ongoing';
}

const zeilen = [];
for (const [name, fen, folge] of faelle) {
    const c = fen === '-' ? new Chess() : new Chess(fen);
    const gespielt = [];
    const urteile = [];
    for (const z of folge.split(' ')) {
        try {
            c.move({ from: z.slice(0, 2), to: z.slice(2, 4), promotion: z[4] });
        } catch (e) {
            throw new Error(name + ': ' + z + ' is no legal move');
        }
        gespielt.push(z);
        const u = zustand(c);
        urteile.push(u === 'ongoing' && c._getPositionCount(c._hash) === 2 ? u + '*' : u);
        if (u !== 'ongoing') break;
    }
    zeilen.push([name, fen, gespielt.join(' '), urteile.join(' ')].join('\t'));
}
process.stdout.write('# name\tstart FEN\tmoves\tverdict after each move (chess.js 1.4.0)\n');
process.stdout.write(zeilen.join('\n') + '\n');
