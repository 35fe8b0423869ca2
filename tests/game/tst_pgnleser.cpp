/*
 * Tests the PGN reader and writer by comparing what they produce with fixed expectations and, for
 * whole games, with the external program pgn-extract. The smaller tests feed single moves, move
 * texts, tag lines and game collections to one shared Pgn object and check the records, moves or
 * error texts that come back. The larger ones go a full circle: moves are played through the
 * Controller, taken from its history, written as PGN, split and read again, then replayed to a
 * final FEN. Controller and Pgn are set up once in initTestCase() and reused by the rows, so a
 * replay has to start its game afresh through starte().
 */
#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "history.h"
#include "languages.h"
#include "meldedialog.h"
#include "notation.h"
#include "pgn.h"
#include "testhilfen.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

// Lets a PgnKopf travel through QVariant, which the "partie" column of echtePartien_data() and its
// QFETCH need. The macro has to stand outside the anonymous namespace and ahead of that use.
Q_DECLARE_METATYPE(PgnKopf)

namespace {

// The final position of every game of a file as pgn-extract sees it, in file order; every
// diagnostic it prints lands in fehler.
QStringList endstellungenVonPgnExtract(const QString& datei, QString& fehler) {
    // The directory goes away with this object on return, so the output has to be read completely
    // inside this function.
    QTemporaryDir ordner;
    const QString aus = ordner.filePath(QStringLiteral("aus.pgn"));
    QProcess p;
    // "-F" makes pgn-extract append the final position to each game as a comment, "-s" silences
    // its progress reports. The output path is joined to "-o" because both form a single argument.
    p.start(pgnExtract(), {"-s", "-F", "--notags", "-o" + aus, datei});
    p.waitForFinished(60000);
    // The callers compare this with an empty string, so anything printed on either channel fails
    // their test, even when an output file was written.
    fehler =
        QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput());
    QFile ergebnis(aus);
    // If the program did not start or wrote nothing, the list is empty, and the callers notice it
    // by their check of the number of positions.
    if (!ergebnis.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(ergebnis.readAll());
    QStringList fens;
    // Matches only comments whose whole content is one quoted string, as in { "8/8/... w - - 0 1"
    // }. The capture leaves out braces and quotes, so the FEN can be compared directly.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("\\{ \"([^\"]+)\" \\}")).globalMatch(text);
    while (it.hasNext()) fens << it.next().captured(1);
    return fens;
}

// A FEN without its en-passant field: pgn-extract names the square only when a capture
// there is possible, the program after every double step.
QString ohneEnPassant(const QString& fen) {
    // The fields are placement, side, castling, en passant and the two counters, so index 3 is the
    // square: "... b KQkq e3 0 1" becomes "... b KQkq 0 1". Both sides of a comparison must go
    // through here, or their field counts differ.
    QStringList f = fen.split(QLatin1Char(' '));
    if (f.size() > 3) f.removeAt(3);
    return f.join(QLatin1Char(' '));
}

// Latin-1 gives one byte per character, which is why the number of bytes written can be compared
// with the length of the string. The file is opened without text translation, so line ends and
// offsets stay as they are in the string.
bool schreibeDatei(const QString& pfad, const QString& text) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(text.toLatin1()) == text.size();
}

// A file that cannot be opened yields a marker text instead of an empty string, so a comparison
// fails visibly and is not mistaken for an emptied file.
QString liesDatei(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromLatin1(f.readAll());
}

// A record that holds only the move text, as the splitting leaves it (one blank after).
PgnKopf mitZugtext(const QString& text) {
    PgnKopf kopf;
    Pgn::resetKopf(kopf, 0);
    kopf.zugtext = text + QLatin1Char(' ');
    return kopf;
}

// Sets the game's start position; false when the Controller refuses it.
bool starte(Controller& c, const QString& fen) {
    // The Controller is shared between rows, so a start position left by an earlier game is
    // cleared first. With an empty fen it stays cleared and the game begins from the normal setup;
    // otherwise setFen() must return 0 before the new game is begun.
    c.setStartFen(QString());
    if (!fen.isEmpty() && c.setFen(fen) != 0) return false;
    c.neuesSpiel(0);
    return true;
}

// Result of spieleNach(). When ok is false, fehler holds the reason and fen is still empty, so
// callers check ok before they compare positions.
struct Wiedergabe {
    bool ok = false;
    QString fehler;
    // Counts accepted half-moves only; the refused one is therefore number halbzuege + 1 in the
    // error text.
    int halbzuege = 0;
    // Holds the move as it stands after bewegeFigur(), so its flags can tell more than the reader
    // knew. It keeps its default value if there was no move to play.
    Zug letzter;
    QString fen; // after the last move
};

// Replays moves as the reader gives them, the way the game is loaded: each move gets its
// side, Black's castling moves to the eighth rank.
Wiedergabe spieleNach(Controller& c, const QString& startFen, const QList<Zug>& zuege) {
    Wiedergabe w;
    if (!starte(c, startFen)) {
        w.fehler = QStringLiteral("start position refused: ") + startFen;
        return w;
    }
    // The side comes from the position just set, not from an assumed White, so a FEN with Black to
    // move starts with the right colour.
    bool schwarz = c.getAmZug() != 0;
    for (Zug gelesen : zuege) {
        // The reader does not know whose move it is: "O-O" comes out as a king move to g1 for
        // either colour. Without this step Black's castling would be sent to White's back rank.
        Zug z = Pgn::zugFuerSeite(gelesen, schwarz);
        QString meldung;
        QString protokoll;
        bool ende = false;
        // 1100 is the queen's value and is the same for every move here. The piece of an
        // under-promotion is in the move itself: "e8=N" is read with wert 360, not 1100.
        if (!c.bewegeFigur(z, 1100, 0, meldung, protokoll, ende)) {
            w.fehler = QStringLiteral("half-move %1: %2").arg(w.halbzuege + 1).arg(meldung);
            return w;
        }
        // Copied after the call because the mate test in echtePartien() looks at the flags of the
        // move once it has been played.
        w.letzter = z;
        ++w.halbzuege;
        schwarz = !schwarz;
    }
    // After the loop schwarz has been flipped once per accepted move, so it names the side to move
    // next, which is what the FEN has to show.
    c.getFen(schwarz, w.fen);
    w.ok = true;
    return w;
}

// Plays coordinate moves ("e2e4 e7e5 e7e8n") from the given start; "" on success.
QString spieleKoordinaten(Controller& c, const QString& startFen, const QString& folge) {
    // Unlike spieleNach(), this builds each move from two complete squares, so nothing about piece
    // or origin has to be worked out from notation. That makes it an independent way to set up the
    // game which rundreise() then writes.
    if (!starte(c, startFen)) return QStringLiteral("start position refused: ") + startFen;
    bool schwarz = c.getAmZug() != 0;
    for (const QString& t : folge.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Zug z;
        z.von = qint8(feld(t.mid(0, 2)));
        z.nach = quint8(feld(t.mid(2, 2)));
        // The side must be in the flags before the move is played; the coordinates alone do not
        // tell it.
        z.flags = schwarz ? quint32(ZugFlag::Schwarz) : 0u;
        // A fifth character names the promotion piece: "e7e8n" gives 'N' and so the knight's
        // value. Four characters pass the queen's value, so a promotion to a queen without its
        // letter would also be accepted as input here.
        const int figur = t.size() == 5 ? figurWert(t.at(4).toUpper().toLatin1()) : 1100;
        QString meldung;
        QString protokoll;
        bool ende = false;
        // The refused token leads the message, so a failing row shows at once which move of the
        // sequence was rejected.
        if (!c.bewegeFigur(z, figur, 0, meldung, protokoll, ende)) return t + ": " + meldung;
        schwarz = !schwarz;
    }
    return QString();
}

} // namespace

// QtTest calls the private slots by name: initTestCase() once at the start, then for each test its
// _data() slot once, followed by init() and the test body for every row. The _data() slots run
// after initTestCase(), so echtePartien_data() can already use fPgn.
class TestPgnLeser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void zeichen_data();
    void zeichen();
    void zugtexte_data();
    void zugtexte();
    void zugfolgen_data();
    void zugfolgen();
    void kommentare_data();
    void kommentare();
    void tagZeilen_data();
    void tagZeilen();
    void aufteilen_data();
    void aufteilen();
    void loeschen_data();
    void loeschen();
    void loeschenOhneOrdner();
    void rundreise_data();
    void rundreise();
    void echtePartien_data();
    void echtePartien();

private:
    // Stands in for the user's data directory and is deleted, with whatever was stored in it, when
    // the test object is destroyed.
    QTemporaryDir fHome;
    Controller* fC = nullptr;
    // Obtained from fC and not deleted here; null until initTestCase() has run.
    Pgn* fPgn = nullptr;
};

void TestPgnLeser::initTestCase() {
    QVERIFY(fHome.isValid());
    // Checked at the very start because a failure in initTestCase() makes QtTest skip the tests,
    // which gives one clear message instead of many failed position comparisons.
    QVERIFY2(!pgnExtract().isEmpty(), "pgn-extract not found (scripts/setup.sh installs it)");
    // Has to be set before the Controller is created, so that paths looked up during its
    // construction already lead to the temporary directory and not to the real user data.
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
    // Answers a message dialog with 1 in place of a user, so that a test does not wait for a
    // click.
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    // Has to precede the code that prints the message. QtTest also counts an announced message
    // that never arrives as a failure, so this line and the debug output must be changed together.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    fC = new Controller(this);
    gEinstellungen.Sprache = 0;
    // ladeSprache() reports trouble as text, so an empty string means the language was loaded.
    QCOMPARE(Languages::instance()->ladeSprache(0), QString());
    fPgn = fC->getPgn();
}

void TestPgnLeser::init() {
    // Both are globals and survive from one row to the next; clearing them here keeps the outcome
    // of a row independent of the order in which rows run.
    gComputerGegenComputer = false;
    gMenschGegenMensch = false;
}

// One move text with one move: what the reader makes of it.
void TestPgnLeser::zeichen_data() {
    QTest::addColumn<QString>("text");
    // The from-hint is 0 if the text gives none, a file as 2 to 9 (a = 2, so e = 6), a rank as
    // tens (rank 1 = 90), or a whole square as the sum of both: h4 is 60 + 9 = 69, e2 is 80 + 6 =
    // 86.
    QTest::addColumn<int>("von");
    QTest::addColumn<QString>("nach");
    // The rows use 120 for a pawn, 360 knight, 361 bishop, 600 rook, 1100 queen and 1800 king. For
    // a promotion this is the new piece, not the pawn: "e8=N+" expects 360.
    QTest::addColumn<int>("figur");
    // Every row expects 0x800; a promotion adds 2 (0x802) and castling adds 4 (0x804). Captures,
    // "+" and "#" leave no trace in the flags, nor does Black's "1...", since side and mate are
    // settled only when the move is played.
    QTest::addColumn<uint>("flags");
    QTest::newRow("e4") << "1. e4 *" << 0 << "e4" << 120 << 0x800u;
    QTest::newRow("Nf3") << "1. Nf3 *" << 0 << "f3" << 360 << 0x800u;
    QTest::newRow("exd5: file e") << "1. exd5 *" << 6 << "d5" << 120 << 0x800u;
    QTest::newRow("Nbd7: file b") << "1. Nbd7 *" << 3 << "d7" << 360 << 0x800u;
    QTest::newRow("R1e2: rank 1") << "1. R1e2 *" << 90 << "e2" << 600 << 0x800u;
    QTest::newRow("Qh4xe1: whole square") << "1. Qh4xe1 *" << 69 << "e1" << 1100 << 0x800u;
    QTest::newRow("e8=Q") << "1. e8=Q *" << 0 << "e8" << 1100 << 0x802u;
    QTest::newRow("e8=N+") << "1. e8=N+ *" << 0 << "e8" << 360 << 0x802u;
    QTest::newRow("dxc1=R: file d") << "1... dxc1=R *" << 5 << "c1" << 600 << 0x802u;
    QTest::newRow("Bxf7#") << "1. Bxf7# 1-0" << 0 << "f7" << 361 << 0x800u;
    // The target is White's g1 or c1 whichever side castles, and letters and zeros are read alike.
    // Pgn::zugFuerSeite() later moves it to the eighth rank for Black.
    QTest::newRow("O-O") << "1. O-O *" << 0 << "g1" << 1800 << 0x804u;
    QTest::newRow("0-0") << "1. 0-0 *" << 0 << "g1" << 1800 << 0x804u;
    QTest::newRow("O-O+") << "1. O-O+ *" << 0 << "g1" << 1800 << 0x804u;
    QTest::newRow("O-O-O") << "1. O-O-O *" << 0 << "c1" << 1800 << 0x804u;
    QTest::newRow("0-0-0") << "1. 0-0-0 *" << 0 << "c1" << 1800 << 0x804u;
    // With a dash the origin is dropped and the hint is 0, while the same kind of move without a
    // dash, "e2e4" below, keeps its square as 86.
    QTest::newRow("Ng1-f3: no hint") << "1. Ng1-f3 *" << 0 << "f3" << 360 << 0x800u;
    QTest::newRow("e2-e4: no hint") << "1. e2-e4 *" << 0 << "e4" << 120 << 0x800u;
    QTest::newRow("e2e4: whole square") << "1. e2e4 *" << 86 << "e4" << 120 << 0x800u;
    QTest::newRow("1... Nf6: Black's move after the dots")
        << "1... Nf6 *" << 0 << "f6" << 360 << 0x800u;
    QTest::newRow("number, line feed, move") << "1.\ne4 *" << 0 << "e4" << 120 << 0x800u;
}
void TestPgnLeser::zeichen() {
    QFETCH(QString, text);
    QFETCH(int, von);
    QFETCH(QString, nach);
    QFETCH(int, figur);
    QFETCH(uint, flags);
    const PgnKopf kopf = mitZugtext(text);
    QList<Zug> zuege;
    // An empty return value means success. It is compared before the list is touched, because
    // at(0) needs an entry.
    QCOMPARE(fPgn->ZuglisteAusPgn(kopf, zuege), QString());
    QCOMPARE(zuege.size(), 1);
    QCOMPARE(zugVon(zuege.at(0)), von);
    QCOMPARE(int(zuege.at(0).nach), feld(nach));
    QCOMPARE(int(zuege.at(0).wert), figur);
    QCOMPARE(uint(zuege.at(0).flags), flags);
}

// Whole move texts: how many moves are read and the error text.
void TestPgnLeser::zugtexte_data() {
    QTest::addColumn<QString>("text");
    // Moves read before an error stay in the list, so this is also checked in rows that expect an
    // error: "1. e4 $1 e5" leaves one move.
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QString>("fehler");
    const QString keine = QStringLiteral("Pgn.ZuglisteAusPgn(): Keine Züge gefunden");
    QTest::newRow("result removed") << "1. e4 e5 2. Nf3 Nc6 1-0" << 4 << "";
    QTest::newRow("draw removed") << "1. d4 d5 1/2-1/2" << 2 << "";
    // The message quotes the refused token in capitals. The number agrees with its offset once the
    // blank after a move number is dropped: in "1.e4 $1 e5" the "$1" stands at 5, here without any
    // number "e5!" stands at 3.
    QTest::newRow("annotation") << "e4 e5!" << 1 << "Pgn.ZuglisteAusPgn():Error E5!; 3";
    QTest::newRow("two blanks after the number") << "1. e4 e5 2.  Nf3" << 3 << "";
    QTest::newRow("two blanks as the first") << "1.  e4" << 1 << "";
    QTest::newRow("blank and line end after the number")
        << "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. \nc3 O-O *"
        << 16 << "";
    QTest::newRow("tabs") << "1.\te4\te5\t2.\tNf3" << 3 << "";
    QTest::newRow("line ends as CR LF") << "1. e4 e5\r\n2. Nf3 Nc6\r\n*" << 4 << "";
    QTest::newRow("number at the end") << "1. e4 e5 2." << 2 << "";
    QTest::newRow("variation refused")
        << "1. e4 (1. d4) e5" << 1 << "Pgn.ZuglisteAusPgn():Error (1.; 5";
    QTest::newRow("annotation symbol refused")
        << "1. e4 $1 e5" << 1 << "Pgn.ZuglisteAusPgn():Error $1; 5";
    QTest::newRow("mark after a number refused")
        << "1. e4 e5 2. Nf3! Nc6" << 2 << "Pgn.ZuglisteAusPgn():Error NF3!; 8";
    // A text without a single move is an error of its own, not an empty success. A number with no
    // move after it, as in "1. e4 e5 2." above, is passed over.
    QTest::newRow("only a result") << "*" << 0 << keine;
    QTest::newRow("lines") << "1. e4 e5 2.\nNf3 Nc6\n3. Bb5 a6 *" << 6 << "";
}
void TestPgnLeser::zugtexte() {
    QFETCH(QString, text);
    QFETCH(int, anzahl);
    QFETCH(QString, fehler);
    const PgnKopf kopf = mitZugtext(text);
    QList<Zug> zuege;
    QCOMPARE(fPgn->ZuglisteAusPgn(kopf, zuege), fehler);
    QCOMPARE(zuege.size(), anzahl);
}

// Move texts as other programs write them: each move read as from-hint, to-square and
// piece ("6 d5 120": a pawn of file e to d5), and how the file wrote it with its number.
void TestPgnLeser::zugfolgen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("zuege");
    // Each move is expected with its own number even if the text has none there: "1. e4 e5" gives
    // "1. e4" and "1... e5".
    QTest::addColumn<QStringList>("geschrieben");
    QTest::newRow("two blanks") << "1.  e4  e5" << QStringList{"0 e4 120", "0 e5 120"}
                                << QStringList{"1. e4", "1... e5"};
    QTest::newRow("blank and line end after the number")
        << "1. e4 e5 2. \nNf3" << QStringList{"0 e4 120", "0 e5 120", "0 f3 360"}
        << QStringList{"1. e4", "1... e5", "2. Nf3"};
    QTest::newRow("tabs") << "1. e4\te5\t2.\tNf3" << QStringList{"0 e4 120", "0 e5 120", "0 f3 360"}
                          << QStringList{"1. e4", "1... e5", "2. Nf3"};
    QTest::newRow("CR LF") << "1. e4 e5\r\n2. Nf3\r\n"
                           << QStringList{"0 e4 120", "0 e5 120", "0 f3 360"}
                           << QStringList{"1. e4", "1... e5", "2. Nf3"};
    QTest::newRow("1... apart") << "1. e4 1... e5 2. Nf3"
                                << QStringList{"0 e4 120", "0 e5 120", "0 f3 360"}
                                << QStringList{"1. e4", "1... e5", "2. Nf3"};
    // The count starts from the number found in the text, not from 1, and the three dots make the
    // first move Black's. The following "13." is then White's.
    QTest::newRow("1... joined, Black first")
        << "12...Nf6 13. Nf3" << QStringList{"0 f6 360", "0 f3 360"}
        << QStringList{"12... Nf6", "13. Nf3"};
    // "e.p." is neither a move nor part of one: it adds no entry to the list and is missing from
    // the written form, whether it stands apart or is joined to the move.
    QTest::newRow("e.p. apart") << "1. e4 d5 2. e5 f5 3. exf6 e.p. Nxf6"
                                << QStringList{"0 e4 120", "0 d5 120", "0 e5 120",
                                               "0 f5 120", "6 f6 120", "0 f6 360"}
                                << QStringList{"1. e4",   "1... d5", "2. e5",
                                               "2... f5", "3. exf6", "3... Nxf6"};
    QTest::newRow("e.p. joined") << "3. exf6e.p. Nxf6" << QStringList{"6 f6 120", "0 f6 360"}
                                 << QStringList{"3. exf6", "3... Nxf6"};
    // Check and mate signs survive in the written text although the move itself has no trace of
    // them.
    QTest::newRow("marks kept as written")
        << "5. Bxf7+ Kxf7 6. Qh5#" << QStringList{"0 f7 361", "0 f7 1800", "0 h5 1100"}
        << QStringList{"5. Bxf7+", "5... Kxf7", "6. Qh5#"};
}
void TestPgnLeser::zugfolgen() {
    QFETCH(QString, text);
    QFETCH(QStringList, zuege);
    QFETCH(QStringList, geschrieben);
    const PgnKopf kopf = mitZugtext(text);
    QList<Zug> gelesen;
    QStringList texte;
    // The optional third argument is filled in step with the moves, so entry i of both lists
    // belongs to the same half-move. The other tests leave it out.
    QCOMPARE(fPgn->ZuglisteAusPgn(kopf, gelesen, &texte), QString());
    QStringList ist;
    // Turns each move into the short form of the table, for example "6 f6 120" for exf6. Lower
    // case is forced so that the comparison does not hinge on how feldName() writes a square.
    for (const Zug& z : gelesen)
        ist << QStringLiteral("%1 %2 %3")
                   .arg(zugVon(z))
                   .arg(feldName(z.nach).toLower())
                   .arg(int(z.wert));
    QCOMPARE(ist, zuege);
    QCOMPARE(texte, geschrieben);
}

// Comments do not nest, and a "}" before the first "{" ends their removal.
void TestPgnLeser::kommentare_data() {
    QTest::addColumn<QString>("zugtext");
    QTest::addColumn<QString>("erwartet");
    // Only the braces and what they enclose go; the blanks on both sides stay, hence two in a row.
    // The blank at the end comes from the line feed that kommentare() appends.
    QTest::newRow("removed") << "1. e4 {best} e5 {book} *"
                             << "1. e4  e5  * ";
    // The comment ends at the first "}", so "{a {b}" is cut and " c}" remains as part of the move
    // text.
    QTest::newRow("no nesting") << "1. e4 {a {b} c} e5 *"
                                << "1. e4  c} e5 * ";
    QTest::newRow("} first keeps all") << "1. e4 } e5 {c} *"
                                       << "1. e4 } e5 {c} * ";
    QTest::newRow("unclosed stays") << "1. e4 {open e5 *"
                                    << "1. e4 {open e5 * ";
}
void TestPgnLeser::kommentare() {
    QFETCH(QString, zugtext);
    QFETCH(QString, erwartet);
    // a comment before the first tag may hold a "[" of its own
    QString text = QStringLiteral("{see [Event \"y\"]}\n[Event \"x\"]\n") + zugtext + "\n";
    // The text is kept for comparison because start and ende of a record are offsets into it:
    // reading must leave it unchanged, although comments are missing from the extracted move text.
    const QString vorher = text;
    QList<PgnKopf> partien;
    QVERIFY(fPgn->PartienAusPgn(text, partien));
    QCOMPARE(text, vorher);
    QCOMPARE(partien.size(), 1);
    QCOMPARE(partien.at(0).spielort, QStringLiteral("x"));
    // The start is the first real tag, not the "[" inside the leading comment, so that comment
    // does not belong to the game.
    QCOMPARE(partien.at(0).start, int(vorher.indexOf(QLatin1String("[Event \"x\""))));
    QCOMPARE(partien.at(0).zugtext, erwartet);
    // listed by the tags alone, the chosen game's move text is read the same way
    QList<PgnKopf> koepfe;
    // With false only the tags are collected and zugtext stays empty. Pgn::zugtextAus() fetches it
    // later from the same text by means of the record, so that text must not have changed in
    // between.
    QVERIFY(fPgn->PartienAusPgn(text, koepfe, false));
    QCOMPARE(koepfe.size(), 1);
    QCOMPARE(koepfe.at(0).zugtext, QString());
    QCOMPARE(koepfe.at(0).start, partien.at(0).start);
    QCOMPARE(Pgn::zugtextAus(text, koepfe.at(0)), erwartet);
}

// Each row: one tag line as the reader hands it over, and "field=value" checks on a
// record that held the defaults before.
void TestPgnLeser::tagZeilen_data() {
    // The line comes without its brackets and without the closing quote, so a value runs to the
    // end of the string.
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("Event") << "Event \"Open" << QStringList{"spielort=Open"};
    QTest::newRow("Site") << "Site \"Kormeta" << QStringList{"bezeichnung=Kormeta"};
    QTest::newRow("Date") << "Date \"2023.11.26" << QStringList{"datum=2023-11-26"};
    // A date with unknown parts is not completed by guesswork; datum becomes invalid, which the
    // test shows as an empty string.
    QTest::newRow("Date unknown") << "Date \"2023.??.??" << QStringList{"datum="};
    // Other programs' exports: only a tag's whole name selects a field.
    QTest::newRow("EventDate is neither place nor date")
        << "EventDate \"2023.05.01" << QStringList{"spielort=www.kormeta.example"};
    QTest::newRow("TimeControl is no ECO") << "TimeControl \"300+0" << QStringList{"eco="};
    QTest::newRow("EventRounds is no round") << "EventRounds \"9" << QStringList{"runde=0"};
    QTest::newRow("SiteCountry is no site") << "SiteCountry \"NOR" << QStringList{"bezeichnung="};
    QTest::newRow("WhiteFideId is no name")
        << "WhiteFideId \"1503014" << QStringList{"weiss=Weiss"};
    QTest::newRow("BlackTeam is no name") << "BlackTeam \"Club" << QStringList{"schwarz=Schwarz"};
    QTest::newRow("FENComment is no position") << "FENComment \"x" << QStringList{"fen="};
    QTest::newRow("eco, any case") << "eco \"B01" << QStringList{"eco=B01"};
    // Only the part before the first dot counts, so "3.2.1" gives 3. Values that do not begin with
    // a number, "?" or "-", give 0.
    QTest::newRow("Round of a board") << "Round \"1.1" << QStringList{"runde=1"};
    QTest::newRow("Round of a board and game") << "Round \"3.2.1" << QStringList{"runde=3"};
    QTest::newRow("Round unknown") << "Round \"?" << QStringList{"runde=0"};
    QTest::newRow("Round") << "Round \"12" << QStringList{"runde=12"};
    QTest::newRow("Round no number") << "Round \"-" << QStringList{"runde=0"};
    QTest::newRow("White") << "White \"Anna" << QStringList{"weiss=Anna"};
    QTest::newRow("white, any case") << "white \"anna" << QStringList{"weiss=anna"};
    QTest::newRow("Black") << "Black \"Bob" << QStringList{"schwarz=Bob"};
    QTest::newRow("WhiteElo keeps White")
        << "WhiteElo \"2100" << QStringList{"weissElo=2100", "weiss=Weiss"};
    QTest::newRow("BlackElo keeps Black")
        << "BlackElo \"1950" << QStringList{"schwarzElo=1950", "schwarz=Schwarz"};
    QTest::newRow("WhiteTitle") << "WhiteTitle \"GM" << QStringList{"weiss=Weiss"};
    QTest::newRow("BlackTitle") << "BlackTitle \"IM" << QStringList{"schwarz=Schwarz"};
    QTest::newRow("ECO") << "ECO \"C84" << QStringList{"eco=C84"};
    QTest::newRow("Result") << "Result \"1-0" << QStringList{"ergebnis=1-0"};
    QTest::newRow("Result empty") << "Result \"" << QStringList{"ergebnis=*"};
    QTest::newRow("FEN") << "FEN \"8/8/8/8/8/8/8/K1k5 w - - 0 1"
                         << QStringList{"fen=8/8/8/8/8/8/8/K1k5 w - - 0 1"};
    QTest::newRow("escaped value")
        << "White \"Anna \\\"A\\\" \\\\ B" << QStringList{"weiss=Anna \"A\" \\ B"};
    // The own tag is a list of items split at ";", each a key letter followed by its value: "S3"
    // sets schwierigkeit to 3. "H" has two meanings: a number goes to hilfen, while "HX" in the
    // next row switches strengesSpiel on.
    QTest::newRow("own tag")
        << "KORMETA \"H2;V2.40;S3;P1;A0;"
        << QStringList{
               "eigenerTag=1",           "hilfen=2",     "strengesSpiel=0", "version=2.40",
               "schwierigkeit=3",        "weissUnten=1", "aufgabe=0",       "menschGegenMensch=0",
               "computerGegenComputer=0"};
    QTest::newRow("own tag: strict, White resigned, computers")
        << "KORMETA \"HX;V2.39;S6;P0;AW;TC;"
        << QStringList{"eigenerTag=1",        "strengesSpiel=1",        "version=2.39",
                       "schwierigkeit=6",     "weissUnten=0",           "aufgabe=W",
                       "menschGegenMensch=0", "computerGegenComputer=1"};
    // Empty and unknown items are skipped without stopping the rest. Keys are case-sensitive, so
    // "s5" leaves schwierigkeit at 0, and the last item is read even without a closing ";".
    QTest::newRow("own tag: humans, empty and unknown items")
        << "KORMETA \"H0;;TM;s5;Z9;AS"
        << QStringList{"menschGegenMensch=1", "schwierigkeit=0", "aufgabe=S"};
    QTest::newRow("no own tag") << "Annotator \"x" << QStringList{"eigenerTag=0"};
}
void TestPgnLeser::tagZeilen() {
    QFETCH(QString, zeile);
    QFETCH(QStringList, erwartet);
    PgnKopf k;
    // The defaults matter to the rows that expect a tag to be ignored: "WhiteFideId" must leave
    // weiss at the value set here.
    Pgn::resetKopf(k, 0);
    fPgn->leseTagZeile(zeile, k);
    // Brings every field into text form so that a row can name any of them; flags appear as 0 or
    // 1.
    const QMap<QString, QString> felder{
        {"spielort", k.spielort},
        {"bezeichnung", k.bezeichnung},
        {"datum", k.datum.isValid() ? k.datum.date().toString(Qt::ISODate) : QString()},
        {"runde", QString::number(k.runde)},
        {"weiss", k.weiss},
        {"schwarz", k.schwarz},
        {"weissElo", QString::number(k.weissElo)},
        {"schwarzElo", QString::number(k.schwarzElo)},
        {"eco", k.eco},
        {"ergebnis", k.ergebnis},
        {"fen", k.fen},
        {"eigenerTag", QString::number(k.eigenerTag)},
        {"version", k.version},
        {"hilfen", QString::number(k.hilfen)},
        {"strengesSpiel", QString::number(k.strengesSpiel)},
        {"schwierigkeit", QString::number(k.schwierigkeit)},
        {"weissUnten", QString::number(k.weissUnten)},
        {"aufgabe", k.aufgabe},
        {"menschGegenMensch", QString::number(k.menschGegenMensch)},
        {"computerGegenComputer", QString::number(k.computerGegenComputer)},
    };
    for (const QString& e : erwartet) {
        // Only the first "=" separates, so an expected value may contain further ones.
        const int gleich = e.indexOf(QLatin1Char('='));
        const QString name = e.left(gleich);
        // Guards against a misspelt name in the table: value() would return an empty string for
        // it, and a check such as "eco=" would then pass without testing anything.
        QVERIFY2(felder.contains(name), qPrintable(name));
        QCOMPARE(felder.value(name), e.mid(gleich + 1));
    }
}

// Splitting a text into games: the result, each game's White and where it starts (the
// text each marker begins with).
void TestPgnLeser::aufteilen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ergebnis");
    QTest::addColumn<QStringList>("weisse");
    QTest::addColumn<QStringList>("anfaenge");
    QTest::newRow("no [") << "1. e4 e5 *\n" << false << QStringList{} << QStringList{};
    QTest::newRow("empty") << "" << false << QStringList{} << QStringList{};
    // The result is false only if no game was found before the trouble; a malformed tag after a
    // complete game, further down, still gives true.
    QTest::newRow("first tag malformed") << "[White Anna]\n1. e4 *\n"
                                         << false << QStringList{} << QStringList{};
    QTest::newRow("two games")
        << "[White \"A\"]\n[Black \"X\"]\n1. e4 *\n\n[White \"B\"]\n1. d4 *\n"
        << true << QStringList{"A", "B"} << QStringList{"[White \"A\"", "[White \"B\""};
    QTest::newRow("text before the first game")
        << "Sammlung\n[White \"A\"]\n1. e4 *\n"
        << true << QStringList{"A"} << QStringList{"[White \"A\""};
    // A game without moves gets no record of its own. The next record takes over its start, so
    // White is "B" while the offset points to the tag of "A".
    QTest::newRow("only * merges into the next game")
        << "[White \"A\"]\n*\n\n[White \"B\"]\n1. e4 *\n"
        << true << QStringList{"B"} << QStringList{"[White \"A\""};
    QTest::newRow("tags without moves at the end")
        << "[White \"A\"]\n1. e4 *\n\n[White \"B\"]\n"
        << true << QStringList{"A"} << QStringList{"[White \"A\""};
    // Nothing after the malformed tag is listed, not even the well-formed game of "C".
    QTest::newRow("malformed later tag ends the listing")
        << "[White \"A\"]\n1. e4 *\n\n[White B]\n1. d4 *\n\n[White \"C\"]\n1. c4 *\n"
        << true << QStringList{"A"} << QStringList{"[White \"A\""};
    QTest::newRow("] inside a value")
        << "[Site \"Partie [2]\"]\n[White \"A\"]\n1. e4 *\n\n[White \"B\"]\n1. d4 *\n"
        << true << QStringList{"A", "B"} << QStringList{"[Site", "[White \"B\""};
    QTest::newRow("quote and ] inside a value, as other programs leave them")
        << "[White \"Anna \"Kat\" [x]\"]\n1. e4 *\n"
        << true << QStringList{"Anna \"Kat\" [x]"} << QStringList{"[White"};
}
void TestPgnLeser::aufteilen() {
    QFETCH(QString, text);
    QFETCH(bool, ergebnis);
    QFETCH(QStringList, weisse);
    QFETCH(QStringList, anfaenge);
    const QString vorher = text;
    QList<PgnKopf> partien;
    PgnKopf alt;
    Pgn::resetKopf(alt, 0);
    alt.weiss = QStringLiteral("old");
    partien << alt; // the list is not cleared
    QCOMPARE(fPgn->PartienAusPgn(text, partien), ergebnis);
    QCOMPARE(text, vorher);
    // One more than expected, because the entry put in beforehand must still be at the front.
    QCOMPARE(partien.size(), weisse.size() + 1);
    QCOMPARE(partien.at(0).weiss, QStringLiteral("old"));
    for (int i = 0; i < weisse.size(); ++i) {
        QCOMPARE(partien.at(i + 1).weiss, weisse.at(i));
        // indexOf() finds the first occurrence, so the marker texts in the table must not appear
        // earlier in the text than the game they stand for.
        QCOMPARE(partien.at(i + 1).start, int(vorher.indexOf(anfaenge.at(i))));
    }
}

// Deleting listed games (by their index in the list, last first) from a file.
void TestPgnLeser::loeschen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gelistet");
    // The order runs from the back because removing a range shifts only what follows it; the
    // offsets of ranges further ahead stay valid. An index of -1 picks the last game and leaves
    // its end open.
    QTest::addColumn<QList<int>>("loeschen");
    QTest::addColumn<QString>("erwartet");
    // Stands before the first tag and thus outside the range of every game, so it is still there
    // even after all games have been deleted.
    const QString vor = QStringLiteral("{Sammlung 2023}\n");
    const QString a = QStringLiteral("[White \"A\"]\n{Eroeffnung} 1. e4 {gut} e5 *\n\n");
    // The comment after the "*" and the blank lines belong to this game, since its range reaches
    // to the start of the next one; deleting it leaves no remnant between "A" and "C".
    const QString b =
        QStringLiteral("[White \"B\"]\n[Site \"Partie [2]\"]\n1. d4 d5 *\n{danach}\n\n");
    const QString c = QStringLiteral("[White \"C\"]\n1. c4 {Ende} *\n");
    const QString kaputt = QStringLiteral("[White D]\n1. Nf3 *\n");
    const QString nurTags = QStringLiteral("[White \"E\"]\n[Black \"F\"]\n");
    QTest::newRow("only game") << vor + a << 1 << QList<int>{0} << vor;
    QTest::newRow("middle game") << vor + a + b + c << 3 << QList<int>{1} << vor + a + c;
    QTest::newRow("first and last") << vor + a + b + c << 3 << QList<int>{2, 0} << vor + b;
    QTest::newRow("all") << vor + a + b + c << 3 << QList<int>{2, 1, 0} << vor;
    // -1 as the end of a range stands for the end of the text
    QTest::newRow("last game up to -1") << vor + a + b << 2 << QList<int>{-1} << vor + a;
    // The end of the last listed game lies before the unreadable rest, so that rest is kept. An
    // open end of -1 would remove it as well.
    QTest::newRow("last listed, a malformed game after it")
        << vor + a + b + kaputt << 2 << QList<int>{1} << vor + a + kaputt;
    QTest::newRow("last listed, tags after it")
        << vor + a + b + nurTags << 2 << QList<int>{1} << vor + a + nurTags;
}
void TestPgnLeser::loeschen() {
    QFETCH(QString, text);
    QFETCH(int, gelistet);
    QFETCH(QList<int>, loeschen);
    QFETCH(QString, erwartet);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Partien.pgn"));
    QVERIFY(schreibeDatei(datei, text));
    // The offsets are taken from the text as read back from the file, the same string that is
    // later passed to loeschePartien().
    QString dateitext = liesDatei(datei);
    QList<PgnKopf> partien;
    QVERIFY(fPgn->PartienAusPgn(dateitext, partien));
    QCOMPARE(partien.size(), gelistet);
    QList<QPair<int, int>> bereiche;
    for (int i : loeschen) {
        if (i < 0)
            bereiche << qMakePair(partien.last().start, -1);
        else
            bereiche << qMakePair(partien.at(i).start, partien.at(i).ende);
    }
    // Filled beforehand to show that a successful call also empties an old error text.
    QString fehler = QStringLiteral("old");
    QVERIFY(Pgn::loeschePartien(dateitext, bereiche, datei, fehler));
    QCOMPARE(fehler, QString());
    // File and string must both hold the shortened text, otherwise offsets taken from one would no
    // longer fit the other.
    QCOMPARE(liesDatei(datei), erwartet);
    QCOMPARE(dateitext, erwartet);
}

void TestPgnLeser::loeschenOhneOrdner() {
    QTemporaryDir ordner;
    // The subdirectory does not exist, so the file cannot be opened for writing. The call must
    // then return false and leave the caller's text as it was.
    const QString datei = ordner.filePath(QStringLiteral("fehlt/Partien.pgn"));
    const QString text = QStringLiteral("[White \"A\"]\n1. e4 *\n");
    QString dateitext = text;
    QString fehler;
    QVERIFY(!Pgn::loeschePartien(dateitext, {qMakePair(0, -1)}, datei, fehler));
    // Only the beginning with the path is compared; whatever follows the line feed is left open.
    QVERIFY2(fehler.startsWith(QStringLiteral("Error deleting game (open)\n\n") + datei +
                               QLatin1Char('\n')),
             qPrintable(fehler));
    QCOMPARE(dateitext, text);
    QVERIFY(!QFile::exists(datei));
}

// Games played through the Controller, written, read back and replayed: the same final
// position, which pgn-extract confirms from the written text.
void TestPgnLeser::rundreise_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("zuege");
    QTest::newRow("short castling, then long for Black")
        << ""
        << "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 d7d6 d2d3 c8g4 b1c3 d8d7 c1e3 e8c8";
    QTest::newRow("long castling, then short for Black")
        << ""
        << "d2d4 d7d5 b1c3 g8f6 c1f4 e7e6 d1d2 f8e7 e1c1 e8g8 f2f3 c7c5";
    // After e8g8 the rook on f8 faces the king on f1 along the open file, so castling itself gives
    // check and the check sign has to survive writing and reading.
    QTest::newRow("castling with check") << "r3k2r/8/8/8/8/8/8/R4K1R b kq - 0 1"
                                         << "e8g8 f1g1 a8a2 h1h2 a2a1";
    QTest::newRow("promotions and under-promotions")
        << "7k/P1P5/8/8/8/7K/1p3p2/8 w - - 0 1"
        << "a7a8n b2b1r c7c8b f2f1q h3g4 f1g2 g4f4 b1f1";
    QTest::newRow("capturing promotions") << "1n1r3k/2P1P3/8/8/8/8/3p1p2/2R1BK2 w - - 0 1"
                                          << "e7d8q h8h7 c7b8r d2c1n f1f2 c1d3";
    // Knights on b1 and f1 can both go to d2, so the notation needs the file: Nfd2 first, later
    // Nbd2.
    QTest::newRow("by file") << "4k3/8/8/8/8/8/8/1N1K1N2 w - - 0 1"
                             << "f1d2 e8e7 d2f1 e7e8 b1d2";
    // Both rooks stand on the a-file, so the file cannot tell them apart and the rank has to:
    // R1a3, later R5a3.
    QTest::newRow("by rank") << "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1"
                             << "a1a3 e8e7 a3a1 e7e8 a5a3";
    // the third queen comes from a promotion; Qh4-d4 then needs the file and the rank
    QTest::newRow("by file and rank") << "2k5/7P/8/8/Q6Q/8/8/1K6 w - - 0 1"
                                      << "h7h8q c8b7 h4d4 b7c7";
    QTest::newRow("black knights by file") << "1n2k3/8/5n2/8/8/8/8/4K3 b - - 0 1"
                                           << "f6d7 e1e2 b8c6 e2e1 d7b8 e1e2 c6d4 e2e1 b8c6";
    QTest::newRow("en passant and mate")
        << ""
        << "e2e4 a7a6 e4e5 d7d5 e5d6 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7";
}
void TestPgnLeser::rundreise() {
    QFETCH(QString, fen);
    QFETCH(QString, zuege);
    QString fehler = spieleKoordinaten(*fC, fen, zuege);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    // Taken as a copy before the replay, because spieleNach() starts a new game on the same
    // Controller.
    const QList<HistorieEintrag> eintraege = fC->getHistorie()->getListe();
    const QString endFen = eintraege.last().fen;

    // names that need escaping and a "]" inside a value
    Pgn schreiber;
    PgnKopf kopf;
    Pgn::resetKopf(kopf, 0);
    kopf.fen = fen;
    kopf.weiss = QStringLiteral("Anna \"A\" \\ B");
    kopf.bezeichnung = QStringLiteral("Partie [2]");
    schreiber.setKopf(kopf);
    // The result is passed as the text of the last move in the history.
    schreiber.setErgebnis(eintraege.last().zug);
    QString text;
    schreiber.PgnAusZugliste(eintraege, text);

    QList<PgnKopf> partien;
    QVERIFY(fPgn->PartienAusPgn(text, partien));
    QCOMPARE(partien.size(), 1);
    QCOMPARE(partien.at(0).weiss, kopf.weiss);
    QCOMPARE(partien.at(0).bezeichnung, kopf.bezeichnung);
    QCOMPARE(partien.at(0).fen, fen);
    QList<Zug> gelesen;
    QCOMPARE(fPgn->ZuglisteAusPgn(partien.at(0), gelesen), QString());
    // The history has one entry more than there are half-moves, hence the minus one.
    QCOMPARE(gelesen.size(), eintraege.size() - 1);

    const Wiedergabe w = spieleNach(*fC, partien.at(0).fen, gelesen);
    QVERIFY2(w.ok, qPrintable(w.fehler + "\n" + text));
    // Both FENs come from the program, so they must agree in full. Only the comparison with
    // pgn-extract below leaves out the en-passant field.
    QCOMPARE(w.fen, endFen);

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("rund.pgn"));
    QVERIFY(schreibeDatei(datei, text));
    const QStringList oracle = endstellungenVonPgnExtract(datei, fehler);
    QCOMPARE(fehler, QString());
    QCOMPARE(oracle.size(), 1);
    QCOMPARE(ohneEnPassant(w.fen), ohneEnPassant(oracle.at(0)));
}

// Real games of other origin: every game replays to its end and to the position
// pgn-extract reaches; a game ending in "#" ends with a mating move. KORMETA_PARTIEN_TEIL
// "k/n" keeps every n-th game from the k-th on, so the file can be spread over runs.
void TestPgnLeser::echtePartien_data() {
    QTest::addColumn<PgnKopf>("partie");
    QTest::addColumn<QString>("endFen");
    const QString datei = QStringLiteral(KORMETA_PARTIEN);
    QFile f(datei);
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(datei));
    QString text = QString::fromLatin1(f.readAll());
    QString fehler;
    const QStringList oracle = endstellungenVonPgnExtract(datei, fehler);
    QCOMPARE(fehler, QString());
    // Keeps a shortened file or a failed run of pgn-extract from passing as a test with few or no
    // rows.
    QVERIFY(oracle.size() >= 300);
    QList<PgnKopf> partien;
    QVERIFY(fPgn->PartienAusPgn(text, partien));
    // Game and final position are paired by their index alone, so the counts have to match before
    // rows are built.
    QCOMPARE(partien.size(), oracle.size());

    int teil = 0;
    int teile = 1;
    // Without the variable, splitting the empty string gives one element, and the defaults 0 and 1
    // keep every game.
    const QStringList t = qEnvironmentVariable("KORMETA_PARTIEN_TEIL").split(QLatin1Char('/'));
    // Text that is not a number converts to 0 and is rejected with it, since a step of 0 would
    // never end the loop below.
    if (t.size() == 2 && t.at(1).toInt() > 0) {
        teil = t.at(0).toInt();
        teile = t.at(1).toInt();
    }
    // The index counts from 0: "1/4" takes the indexes 1, 5, 9 and so on, shown as game 2, 6, 10.
    // The runs "0/4" to "3/4" together cover the file once, and a game keeps its name in any
    // split.
    for (int i = teil; i < partien.size(); i += teile)
        QTest::addRow("game %d", i + 1) << partien.at(i) << oracle.at(i);
}
void TestPgnLeser::echtePartien() {
    QFETCH(PgnKopf, partie);
    QFETCH(QString, endFen);
    QList<Zug> zuege;
    const QString f = fPgn->ZuglisteAusPgn(partie, zuege);
    QVERIFY2(f.isEmpty(), qPrintable(f));
    const Wiedergabe w = spieleNach(*fC, partie.fen, zuege);
    QVERIFY2(w.ok, qPrintable(w.fehler));
    QCOMPARE(ohneEnPassant(w.fen), ohneEnPassant(endFen));
    // Works in both directions: a "#" without mate fails, and so does a mate without "#". The sign
    // is looked up in zugtext, from which comments have already been removed.
    QCOMPARE(bool(w.letzter.flags & ZugFlag::Matt), partie.zugtext.contains(QLatin1Char('#')));
}

// Supplies main() and runs the class. The moc output is included after it because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(TestPgnLeser)
#include "tst_pgnleser.moc"
