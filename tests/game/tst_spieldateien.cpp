/*
 * Drives one Controller through saving, auto-saving, choosing, loading and deleting PGN games,
 * using real files below a temporary data folder. Moves are played as coordinate strings, written
 * to disk, loaded again, replayed with nachspielen and compared as text with gespielteZuege;
 * pgn-extract serves as a second, independent reader. Dialogs are answered by static hooks that
 * fill in fields and click buttons. Controller, settings and hooks are shared by the tests, so
 * init puts them back to a known state before a test or data row runs.
 */
#include "controller.h"
#include "custom_textbrowser.h"
#include "einstellungen.h"
#include "globals.h"
#include "history.h"
#include "meldedialog.h"
#include "notation.h"
#include "pgnladendialog.h"
#include "pgnspeicherndialog.h"
#include "testhilfen.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Plays "e2e4 e7e5 ..." (a fifth letter names the promotion piece) from the current position.
bool spiele(Controller& c, const QString& folge, bool schwarz) {
    // Empty parts are skipped, so an empty folge plays nothing and returns true; init relies on
    // that to set up a game without moves.
    for (const QString& t : folge.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Zug z;
        z.von = qint8(feld(t.mid(0, 2)));
        z.nach = quint8(feld(t.mid(2, 2)));
        z.flags = schwarz ? quint32(ZugFlag::Schwarz) : 0u;
        // "b7b8n" has five characters, so its last letter goes as 'N' to figurWert; a four-letter
        // move passes 1100, the same value nachspielen uses when there is no promotion.
        const int figur = t.size() == 5 ? figurWert(t.at(4).toUpper().toLatin1()) : 1100;
        QString meldung, protokoll;
        bool ende = false;
        // The first refused move ends the run, and the moves before it stay played.
        if (!c.bewegeFigur(z, figur, 0, meldung, protokoll, ende)) return false;
        // The colour is tracked here and not asked from the controller, so the caller must pass
        // the side that really moves first.
        schwarz = !schwarz;
    }
    return true;
}

// Starts a game from fen (empty: the standard start) and plays folge.
bool neuePartie(Controller& c, const QString& fen, const QString& folge) {
    const QString start = fen.isEmpty() ? gStartFen : fen;
    // setFen reports success with 0. The position has to be set before neuesSpiel starts a game
    // from it.
    if (c.setFen(start) != 0) return false;
    c.neuesSpiel(0);
    c.initPgnKopf(0, 0, false, false);
    // getAmZug() is 1 when Black is to move, so a FEN with "b" gets the Schwarz flag on its first
    // move.
    return spiele(c, folge, c.getAmZug() == 1);
}

// Replays a loaded game the way the main window does: from the record's start position,
// the side bit added for Black, Black's castling moved to the eighth rank.
int nachspielen(Controller& c) {
    // Header and move list are copied into locals first, so the loop does not depend on what
    // setFen and neuesSpiel do to the controller's own data.
    const PgnKopf kopf = c.getPgnKopf();
    const QList<Zug> zuege = c.getZugliste();
    c.setFen(kopf.fen.isEmpty() ? gStartFen : kopf.fen);
    bool schwarz = c.getAmZug() == 1;
    c.neuesSpiel(1);
    int gespielt = 0;
    for (Zug gelesen : zuege) {
        // The moves in the list do not carry their side yet; zugFuerSeite adapts a copy, which
        // leaves the list as it was loaded.
        Zug z = Pgn::zugFuerSeite(gelesen, schwarz);
        // For a promotion the piece to place comes from the move's wert field.
        const int figur = (z.flags & ZugFlag::Wandlung) ? z.wert : 1100;
        QString meldung, protokoll;
        bool ende = false;
        // Refused moves are not counted, but the side still changes. Callers compare the result
        // with the expected number of half-moves, so one refusal shows up as a smaller count.
        if (c.bewegeFigur(z, figur, 0, meldung, protokoll, ende)) ++gespielt;
        schwarz = !schwarz;
    }
    return gespielt;
}

// The recorded half-moves as "e2e4 e7e5 ...", a promotion with its piece letter.
QString gespielteZuege(Controller& c) {
    QStringList s;
    const QList<HistorieEintrag> liste = c.getHistorie()->getListe();
    // Entry 0 holds the position before the first move and has no move to print, so the list
    // starts at 1.
    for (int i = 1; i < liste.size(); ++i) {
        const HistorieEintrag& e = liste.at(i);
        QString t = (feldName(zugVon(e.zug)) + feldName(e.zug.nach)).toLower();
        // qAbs drops the sign of the piece value and the letter is lowered, so the text matches
        // the notation spiele reads, such as "b7b8n" or "g2g1q".
        if (e.zug.flags & ZugFlag::Wandlung) t += figurBuchstabe(qAbs(e.wandlungsFigur)).toLower();
        s << t;
    }
    return s.join(QLatin1Char(' '));
}

// The path is built anew on each call because gArbeitsverzeichnis is filled in during the run and
// emptied in ohneArbeitsordner. No separator is inserted, so the folder string has to bring its
// own.
QString spieldatei() {
    return gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn");
}
QString autodatei() {
    return gArbeitsverzeichnis + QStringLiteral("Kom-Auto.pgn");
}

// Builds a complete game: tags, blank line, moves, blank line. Games can thus be joined with +
// into a file, and tests can compare the remaining bytes exactly after appending or deleting.
QByteArray partie(const char* weiss, const char* zuege) {
    return QByteArray("[Event \"Ort\"]\n[Site \"Abend\"]\n[Date \"2023.11.26\"]\n[Round \"1\"]\n"
                      "[White \"") +
           weiss + "\"]\n[Black \"Gegner\"]\n[Result \"*\"]\n\n" + zuege + "\n\n";
}
// The three games differ in White's name and first moves, so a test can tell which one it got.
// They have 4, 4 and 2 half-moves; the braces hold comments and do not count.
const QByteArray kPartie1 = partie("Erste", "1. e4 {gut} e5 2. Nf3 Nc6 *");
const QByteArray kPartie2 = partie("Zweite", "1. d4 d5 2. c4 {Damengambit} e6 *");
const QByteArray kPartie3 = partie("Dritte", "1. c4 e5 *");

// The moves of the games in a file as pgn-extract reads them, as UCI moves.
QString uciMitPgnExtract(const QString& datei, QString& fehler) {
    // The output goes to a folder that disappears on return, so the file is read completely before
    // that.
    QTemporaryDir ordner;
    const QString aus = ordner.filePath(QStringLiteral("aus.pgn"));
    QProcess p;
    p.start(pgnExtract(), {"-s", "-Wuci", "-o" + aus, datei});
    p.waitForFinished(30000);
    // Both output channels are collected for the failure text. If no output file can be opened the
    // result is empty, the caller's search fails, and fehler then says why.
    fehler = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    QFile ergebnis(aus);
    return ergebnis.open(QIODevice::ReadOnly) ? QString::fromUtf8(ergebnis.readAll()) : QString();
}

// The name must be the button's object name, since callers click the result directly.
QToolButton* knopf(QDialog& d, const char* name) {
    return d.findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace

// Functions ending in _data supply the rows for the test of the same name. Qt Test runs
// initTestCase once and init before each test function and each data row.
class TestSpieldateien : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void datenverlust_data();
    void datenverlust();
    void speichernUndLaden_data();
    void speichernUndLaden();
    void anhaengenBehaeltAlte();
    void speichernOhneDatei();
    void speichernAbgebrochen_data();
    void speichernAbgebrochen();
    void autoSpeichern_data();
    void autoSpeichern();
    void autoLaden_data();
    void autoLaden();
    void dateiwahl_data();
    void dateiwahl();
    void dateiNichtLesbar();
    void keinSpielInDatei();
    void ohneZugtext();
    void ladenAbgebrochen();
    void datenverlustAbgelehnt();
    void zugtextFehler();
    void loeschen();
    void quelleGewechselt();
    void ohneArbeitsordner();

private:
    QTemporaryDir fHome;
    // Created once in initTestCase and owned by this object through its parent; what one test does
    // to it is still there when the next init runs.
    Controller* fC = nullptr;
    QStringList fMeldungen; // texts of the message dialogs shown
    // First character of the symbol label of each message dialog, parallel to fMeldungen: '?' for
    // a question, 'X' for an error.
    QList<QChar> fArten;
    // Result handed back for a message dialog: 1 means yes, 0 means no.
    int fMeldeAntwort = 1;
    // Counts how often the file dialog was asked for, so a test can also prove that it was not.
    int fDateiwahlen = 0;
    // Path the file dialog hook returns; empty stands for a cancelled dialog.
    QString fDateiwahl;
};

void TestSpieldateien::initTestCase() {
    QVERIFY(fHome.isValid());
    // Must be set before the Controller is constructed, so that the working folder is looked up
    // below the temporary directory and not in the user's own data.
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
    // The expectation has to be registered before the message is printed, and Qt Test fails the
    // function if the message does not come.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    // A plain answer for messages during construction; without it a modal dialog would wait for a
    // user. init later installs the recording version.
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    fC = new Controller(this);
    QVERIFY(!gArbeitsverzeichnis.isEmpty());
}

void TestSpieldateien::init() {
    fMeldungen.clear();
    fArten.clear();
    fMeldeAntwort = 1;
    fDateiwahlen = 0;
    fDateiwahl.clear();
    // Records text and symbol of the dialog instead of showing it, then gives the answer the test
    // has chosen. fMeldeAntwort is read at call time, so a test may change it between two loads.
    MeldeDialog::sTestAntwort = [this](MeldeDialog& m) {
        fMeldungen << m.findChild<Custom_TextBrowser*>()->toPlainText().trimmed();
        fArten << m.findChild<QLabel*>(QStringLiteral("zeichenLabel"))->text().at(0);
        return fMeldeAntwort;
    };
    PgnLadenDialog::sTestDateiwahl = [this](QWidget*) {
        ++fDateiwahlen;
        return fDateiwahl;
    };
    // Hooks of earlier tests capture local variables by reference, which no longer exist once that
    // test has returned, so they must not stay installed.
    PgnSpeichernDialog::sTestAntwort = nullptr;
    PgnLadenDialog::sTestAntwort = nullptr;
    QFile::remove(spieldatei());
    // speichernOhneDatei leaves a folder with the game file's name, which QFile::remove does not
    // delete.
    QDir(spieldatei()).removeRecursively();
    QFile::remove(autodatei());
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
    gEinstellungen.PgnLadeDateiname.clear();
    gEinstellungen.HinweisDatenverlust = true;
    gPgnStartDatei.clear();
    gEcoText.clear();
    // The controller outlives the test, so an empty game from the standard position replaces
    // whatever was played before.
    QVERIFY(neuePartie(*fC, QString(), QString()));
}

// The question comes when the game is unsaved, the hint is switched on and at least two half-moves
// were played: "e2e4" alone passes silently, "e2e4 e7e5" asks. Rows without a question use answer
// 0 and still expect true, which shows that the answer had no influence.
void TestSpieldateien::datenverlust_data() {
    QTest::addColumn<bool>("ungesichert");
    QTest::addColumn<QString>("zuege");
    QTest::addColumn<bool>("hinweis");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("gefragt");
    QTest::addColumn<bool>("ergebnis");
    QTest::newRow("saved game") << false << "e2e4 e7e5" << true << 0 << false << true;
    QTest::newRow("no move") << true << "" << true << 0 << false << true;
    QTest::newRow("one half-move") << true << "e2e4" << true << 0 << false << true;
    QTest::newRow("question off") << true << "e2e4 e7e5" << false << 0 << false << true;
    QTest::newRow("yes") << true << "e2e4 e7e5" << true << 1 << true << true;
    QTest::newRow("no") << true << "e2e4 e7e5" << true << 0 << true << false;
}
void TestSpieldateien::datenverlust() {
    QFETCH(bool, ungesichert);
    QFETCH(QString, zuege);
    QFETCH(bool, hinweis);
    QFETCH(int, antwort);
    QFETCH(bool, gefragt);
    QFETCH(bool, ergebnis);
    // init has set up the standard position, so White begins and false is the right side.
    QVERIFY(spiele(*fC, zuege, false));
    gEinstellungen.HinweisDatenverlust = hinweis;
    fMeldeAntwort = antwort;
    QCOMPARE(fC->pruefeDatenverlust(ungesichert, nullptr), ergebnis);
    QCOMPARE(fMeldungen.size(), gefragt ? 1 : 0);
    if (gefragt) {
        QCOMPARE(fMeldungen.first(),
                 QStringLiteral("Achtung: Datenverlust!\n\nSie haben Ihr laufendes "
                                "Spiel nicht gespeichert!\nTrotzdem fortfahren?"));
        QCOMPARE(fArten.first(), QLatin1Char('?'));
    }
}

void TestSpieldateien::speichernUndLaden_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("zuege");
    QTest::newRow("castling and captures")
        << ""
        << "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5c6 d7c6 e1g1 f7f6 d2d4 e5d4";
    // Black moves first here, so both the FEN and the move numbering must survive the file; the
    // pawn on b7 becomes a knight.
    QTest::newRow("black first, castles, under-promotion") << "4k2r/1P6/8/8/8/8/8/4K3 b k - 0 1"
                                                           << "e8g8 b7b8n g8h8 e1e2";
    // b4c3 takes the pawn that has just gone from c2 to c4, so the captured piece does not stand
    // on the target square.
    QTest::newRow("en passant and queen promotion") << "4k3/8/8/8/1p6/8/P1P3p1/4K3 w - - 0 1"
                                                    << "c2c4 b4c3 a2a4 g2g1q";
    // The a-pawn captures its way to a8 and the h-pawn to h8. With the queen still on d1, White
    // then has three of them.
    QTest::newRow("three white queens")
        << ""
        << "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8q d8b8 h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 "
           "h6g7 g8f6 g7h8q f6g8 e2e4 c6d4";
}
void TestSpieldateien::speichernUndLaden() {
    QFETCH(QString, fen);
    QFETCH(QString, zuege);
    QVERIFY(neuePartie(*fC, fen, zuege));
    // Set to the opposite of the expected value, so the later check proves that a successful save
    // switches loading to the game file.
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    // The hook works on the real dialog: it types a name, presses OK and returns the result that
    // the click has set.
    PgnSpeichernDialog::sTestAntwort = [](PgnSpeichernDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("NameWeissL_Edit"))->setText(QStringLiteral("Anna"));
        knopf(d, "okButton")->click();
        return d.result();
    };
    QString meldung;
    QCOMPARE(fC->speicherePartie(meldung), 1);
    QCOMPARE(meldung, QStringLiteral("Partie gespeichert!"));
    QVERIFY(QFile::exists(spieldatei()));
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, true);
    QCOMPARE(fC->getPgn()->getKopf().weiss, QStringLiteral("Anna"));
    // an outside reader finds the same moves in the file
    QString fehler;
    const QString uci = uciMitPgnExtract(spieldatei(), fehler);
    // simplified() turns line breaks into single blanks, so a long game matches as one string;
    // letter case is ignored because the promotion letter may be written in capitals.
    QVERIFY2(uci.simplified().contains(zuege, Qt::CaseInsensitive), qPrintable(uci + fehler));

    // -1 can be no row count, so it would reveal that the dialog was not opened.
    int zeilen = -1;
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        zeilen = d.findChild<QTableWidget*>()->rowCount();
        knopf(d, "okButton")->click(); // the only game is selected already
        return d.result();
    };
    // A new empty game goes in between, so the moves found later must come from the file and not
    // from the game just played.
    QVERIFY(neuePartie(*fC, QString(), QString()));
    // The second argument turns the question about an unsaved game on or off;
    // datenverlustAbgelehnt passes true.
    QVERIFY(fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(zeilen, 1);
    QCOMPARE(meldung, QStringLiteral("Partie geladen"));
    QVERIFY(fC->getTitel(true).endsWith(spieldatei()));
    QCOMPARE(fC->getPgnKopf().weiss, QStringLiteral("Anna"));
    const QString startFen = fC->getPgnKopf().fen;
    // An empty FEN in the header means the standard start, so both sides are brought to the same
    // form before comparing.
    QCOMPARE(startFen.isEmpty() ? gStartFen : startFen, fen.isEmpty() ? gStartFen : fen);
    QCOMPARE(fC->getPgn()->getKopf().weiss, QStringLiteral("Anna"));

    // Counting by single blanks gives 12 for the castling row; a double blank in the data would
    // count one move too many.
    const int n = zuege.split(QLatin1Char(' ')).size();
    QCOMPARE(nachspielen(*fC), n);
    QCOMPARE(gespielteZuege(*fC), zuege);
    QVERIFY(fMeldungen.isEmpty());

    // every position of the loaded game can be browsed back to
    const QList<HistorieEintrag> liste = fC->getHistorie()->getListe();
    for (int i = liste.size() - 1; i >= 0; --i) {
        // The target entry is passed through the global gHistorienIndex, so it must be set before
        // geheZuZug. Going from the last entry down to 0 includes the start position.
        gHistorienIndex = i;
        Zug z;
        int zeile = 0;
        fC->geheZuZug(&z, &zeile, &meldung);
        QString jetzt;
        fC->getFen(fC->getAmZug() != 0, jetzt);
        QCOMPARE(jetzt, liste.at(i).fen);
    }
}

void TestSpieldateien::anhaengenBehaeltAlte() {
    QVERIFY(schreibe(spieldatei(), kPartie1 + kPartie2));
    QVERIFY(neuePartie(*fC, QString(), QStringLiteral("g1f3 d7d5")));
    PgnSpeichernDialog::sTestAntwort = [](PgnSpeichernDialog& d) {
        knopf(d, "okButton")->click();
        return d.result();
    };
    QString meldung;
    QCOMPARE(fC->speicherePartie(meldung), 1);
    const QByteArray danach = lies(spieldatei());
    // The old games must remain byte for byte at the start of the file; a reformatted header would
    // already fail here.
    QVERIFY(danach.startsWith(kPartie1 + kPartie2));
    QVERIFY(danach.size() > kPartie1.size() + kPartie2.size());
    QString fehler;
    const QString uci = uciMitPgnExtract(spieldatei(), fehler);
    QCOMPARE(uci.count(QStringLiteral("[Event ")), 3);
    QVERIFY2(uci.contains(QStringLiteral("g1f3 d7d5")), qPrintable(uci + fehler));

    QStringList weisse;
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        auto* t = d.findChild<QTableWidget*>();
        // Column 6 shows White's name, and the cell text begins with a blank, hence " Erste" in
        // the comparison below.
        for (int i = 0; i < t->rowCount(); ++i) weisse << t->item(i, 6)->text();
        // Rows follow the order in the file, so row 2 is the game that was just appended.
        t->selectRow(2);
        knopf(d, "okButton")->click();
        return d.result();
    };
    QVERIFY(fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(weisse.size(), 3);
    QCOMPARE(weisse.mid(0, 2), QStringList({" Erste", " Zweite"}));
    QCOMPARE(nachspielen(*fC), 2);
    QCOMPARE(gespielteZuege(*fC), QStringLiteral("g1f3 d7d5"));
}

void TestSpieldateien::speichernOhneDatei() {
    // a folder in the game file's place: nothing is written, and the game is not saved
    QVERIFY(QDir().mkpath(spieldatei()));
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    QVERIFY(spiele(*fC, QStringLiteral("e2e4"), false));
    PgnSpeichernDialog::sTestAntwort = [](PgnSpeichernDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("NameSchwarzL_Edit"))
            ->setText(QStringLiteral("Cora"));
        knopf(d, "okButton")->click();
        return d.result();
    };
    QString meldung;
    QCOMPARE(fC->speicherePartie(meldung), 0);
    // the message names the file and the system's reason after it
    const QString anfang =
        QStringLiteral("Partie wurde nicht gespeichert! ") + spieldatei() + QStringLiteral(": ");
    QVERIFY2(meldung.startsWith(anfang), qPrintable(meldung));
    // The system's wording depends on platform and language, so the test asks just for some text
    // after the file name.
    QVERIFY2(meldung.size() > anfang.size() + 3, qPrintable(meldung));
    // The switch to the game file happens on success; after a failed save the setting keeps its
    // value.
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, false);
    // The names typed in the dialog stay in the header even though writing failed, so the user
    // need not enter them again.
    QCOMPARE(fC->getPgn()->getKopf().schwarz, QStringLiteral("Cora"));
    QVERIFY(QFileInfo(spieldatei()).isDir());
}

void TestSpieldateien::speichernAbgebrochen_data() {
    QTest::addColumn<QString>("knopfName");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QString>("text");
    QTest::newRow("cancel") << "cancelButton" << 0 << "Partie wurde nicht gespeichert!";
    // 5 is the result by which the caller learns that the user wants to load a game instead; it
    // comes without a message.
    QTest::newRow("load instead") << "ladenButton" << 5 << "";
}
void TestSpieldateien::speichernAbgebrochen() {
    QFETCH(QString, knopfName);
    QFETCH(int, ergebnis);
    QFETCH(QString, text);
    QVERIFY(spiele(*fC, QStringLiteral("e2e4 e7e5"), false));
    gEcoText = QStringLiteral("C20 Königsbauernspiel");
    const PgnKopf vorher = fC->getPgn()->getKopf();
    QString gezeigtesEco;
    PgnSpeichernDialog::sTestAntwort = [&](PgnSpeichernDialog& d) {
        gezeigtesEco = d.findChild<QLineEdit*>(QStringLiteral("EcoL_Edit"))->text();
        // This change must be thrown away, because the dialog is left without OK.
        d.findChild<QLineEdit*>(QStringLiteral("NameWeissL_Edit"))->setText(QStringLiteral("X"));
        d.findChild<QToolButton*>(knopfName)->click();
        return d.result();
    };
    // The old text shows that speicherePartie overwrites the message, even with an empty one in
    // the "load instead" row.
    QString meldung = QStringLiteral("alt");
    QCOMPARE(fC->speicherePartie(meldung), ergebnis);
    QCOMPARE(meldung, text);
    // The dialog gets just the code from gEcoText: "C20 Königsbauernspiel" becomes "C20". The
    // header's own eco field stays unchanged after leaving without OK.
    QCOMPARE(gezeigtesEco, QStringLiteral("C20"));
    const PgnKopf nachher = fC->getPgn()->getKopf();
    QCOMPARE(nachher.eco, vorher.eco);
    QCOMPARE(nachher.weiss, vorher.weiss);
    QVERIFY(!QFile::exists(spieldatei()));
}

// The file name is added to the description after "; " unless it is already contained. The search
// respects case, so "kom-auto.pgn" does not count and becomes "kom-auto.pgn; Kom-Auto.pgn".
void TestSpieldateien::autoSpeichern_data() {
    QTest::addColumn<QString>("bezeichnung");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("empty") << ""
                           << "Kom-Auto.pgn";
    QTest::newRow("with text") << "Kormeta"
                               << "Kormeta; Kom-Auto.pgn";
    QTest::newRow("already there") << "Blitz; Kom-Auto.pgn"
                                   << "Blitz; Kom-Auto.pgn";
    QTest::newRow("other case") << "kom-auto.pgn"
                                << "kom-auto.pgn; Kom-Auto.pgn";
}
void TestSpieldateien::autoSpeichern() {
    QFETCH(QString, bezeichnung);
    QFETCH(QString, erwartet);
    QVERIFY(spiele(*fC, QStringLiteral("d2d4 g8f6 c2c4 e7e6 b1c3"), false));
    // The header is changed in a local variable and handed back with setKopf.
    PgnKopf k = fC->getPgn()->getKopf();
    k.bezeichnung = bezeichnung;
    fC->getPgn()->setKopf(k);
    QVERIFY(schreibe(autodatei(), kPartie1 + kPartie2)); // replaced, not appended to
    fC->autoSpeichern();
    fC->autoSpeichern(); // twice: the name is added once
    QCOMPARE(fC->getPgn()->getKopf().bezeichnung, erwartet);

    QString text = QString::fromLocal8Bit(lies(autodatei()));
    QList<PgnKopf> partien;
    QVERIFY(fC->getPgn()->PartienAusPgn(text, partien));
    // One game is left although the file held two before, so the auto-save file was replaced.
    QCOMPARE(partien.size(), 1);
    QCOMPARE(partien.first().bezeichnung, erwartet);

    // Clears the running game, so that description and moves checked below can come from the file
    // alone.
    QVERIFY(neuePartie(*fC, QString(), QString()));
    QVERIFY(fC->autoLaden());
    // The controller and its Pgn object each give out a header; loading must fill both.
    QCOMPARE(fC->getPgnKopf().bezeichnung, erwartet);
    QCOMPARE(fC->getPgn()->getKopf().bezeichnung, erwartet);
    QCOMPARE(nachspielen(*fC), 5);
    QCOMPARE(gespielteZuege(*fC), QStringLiteral("d2d4 g8f6 c2c4 e7e6 b1c3"));
}

// A load fails for a missing file, an empty one, tags without moves and a move that does not
// parse. Of several games the first is taken: kPartie2 stands in front, so "Zweite" with 4
// half-moves is expected.
void TestSpieldateien::autoLaden_data() {
    QTest::addColumn<bool>("datei");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("ergebnis");
    QTest::addColumn<QString>("weiss");
    QTest::addColumn<int>("zuege");
    QTest::newRow("missing") << false << QByteArray() << false << "" << 0;
    QTest::newRow("empty") << true << QByteArray() << false << "" << 0;
    QTest::newRow("several games: the first")
        << true << kPartie2 + kPartie1 << true << "Zweite" << 4;
    QTest::newRow("tags without moves")
        << true << QByteArray("[Event \"x\"]\n[White \"Leer\"]\n\n") << false << "" << 0;
    QTest::newRow("move text does not parse")
        << true << partie("Falsch", "1. e4 e5! 2. Nf3 *") << false << "" << 0;
}
void TestSpieldateien::autoLaden() {
    QFETCH(bool, datei);
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, ergebnis);
    QFETCH(QString, weiss);
    QFETCH(int, zuege);
    if (datei) QVERIFY(schreibe(autodatei(), inhalt));
    QCOMPARE(fC->autoLaden(), ergebnis);
    // Auto-loading stays silent: a failure shows in the return value and not in a message dialog.
    QVERIFY(fMeldungen.isEmpty());
    // The remaining columns have no meaning for a failed load.
    if (!ergebnis) return;
    QCOMPARE(fC->getPgnKopf().weiss, weiss);
    QCOMPARE(fC->getPgn()->getKopf().weiss, weiss);
    QCOMPARE(fC->getZugliste().size(), zuege);
}

// The rows use words for paths, because the temporary folder does not exist yet when they are
// built; dateiwahl translates them. An empty gewaehltDanach means that the chosen file name has
// not changed.
void TestSpieldateien::dateiwahl_data() {
    QTest::addColumn<int>("modus");
    QTest::addColumn<bool>("ausArbeitsordner");
    QTest::addColumn<bool>("spieldateiDa");
    QTest::addColumn<QString>("gewaehlt");   // "da": an existing file, "weg": a missing one
    QTest::addColumn<QString>("startdatei"); // "da": the command-line file exists
    QTest::addColumn<QString>("dialog");     // the file dialog's answer: "", "da"
    QTest::addColumn<bool>("ergebnis");
    QTest::addColumn<QString>("datei"); // "spiel", "da", ""
    QTest::addColumn<bool>("ausArbeitsordnerDanach");
    QTest::addColumn<QString>("gewaehltDanach");
    QTest::addColumn<int>("dialoge");
    QTest::newRow("game file") << 3 << true << true << "da"
                               << ""
                               << "" << true << "spiel" << true << "da" << 0;
    // The setting asks for the game file, but there is none: the chosen file is read instead and
    // the setting is cleared.
    QTest::newRow("flag set, no game file") << 3 << true << false << "da"
                                            << ""
                                            << "" << true << "da" << false << "da" << 0;
    QTest::newRow("chosen file") << 3 << false << true << "da"
                                 << ""
                                 << "" << true << "da" << false << "da" << 0;
    // The remembered file no longer exists, so the dialog is asked once and its answer becomes the
    // new chosen file.
    QTest::newRow("chosen file gone, dialog") << 3 << false << true << "weg"
                                              << ""
                                              << "da" << true << "da" << false << "da" << 1;
    // With the dialog cancelled the game file serves as fallback, and the setting is switched to
    // it.
    QTest::newRow("dialog cancelled, game file") << 3 << false << true << ""
                                                 << ""
                                                 << "" << true << "spiel" << true << "" << 1;
    QTest::newRow("dialog cancelled, nothing") << 3 << false << false << ""
                                               << ""
                                               << "" << false << "" << false << "" << 1;
    // In mode 2 the command-line file goes before an existing game file and is remembered as the
    // chosen file.
    QTest::newRow("command line") << 2 << true << true << ""
                                  << "da"
                                  << "" << true << "da" << false << "da" << 0;
    QTest::newRow("mode 2 without command line") << 2 << true << true << ""
                                                 << ""
                                                 << "" << true << "spiel" << true << "" << 0;
}
void TestSpieldateien::dateiwahl() {
    QFETCH(int, modus);
    QFETCH(bool, ausArbeitsordner);
    QFETCH(bool, spieldateiDa);
    QFETCH(QString, gewaehlt);
    QFETCH(QString, startdatei);
    QFETCH(QString, dialog);
    QFETCH(bool, ergebnis);
    QFETCH(QString, datei);
    QFETCH(bool, ausArbeitsordnerDanach);
    QFETCH(QString, gewaehltDanach);
    QFETCH(int, dialoge);

    QTemporaryDir anderswo;
    const QString da = anderswo.filePath(QStringLiteral("partien.pgn"));
    QVERIFY(schreibe(da, kPartie2));
    if (spieldateiDa) QVERIFY(schreibe(spieldatei(), kPartie1));
    // Translates a word of the table into a path; "weg" names a file that is not created, and
    // other words, including the empty one, give an empty path.
    auto pfad = [&](const QString& w) {
        return w == QLatin1String("da")      ? da
               : w == QLatin1String("weg")   ? anderswo.filePath(QStringLiteral("fort.pgn"))
               : w == QLatin1String("spiel") ? spieldatei()
                                             : QString();
    };
    gEinstellungen.PgnLadenAusAppVerzeichnis = ausArbeitsordner;
    gEinstellungen.PgnLadeDateiname = pfad(gewaehlt);
    gPgnStartDatei = pfad(startdatei);
    fDateiwahl = pfad(dialog);

    QString text, gefunden, fehler;
    // A static function: input and outcome pass through the globals set above and the reference
    // parameters, not through fC.
    QCOMPARE(Controller::waehlePgnDatei(modus, text, gefunden, fehler, nullptr), ergebnis);
    QCOMPARE(gefunden, pfad(datei));
    QCOMPARE(fDateiwahlen, dialoge);
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, ausArbeitsordnerDanach);
    QCOMPARE(gEinstellungen.PgnLadeDateiname, gewaehltDanach.isEmpty()
                                                  ? pfad(gewaehlt)
                                                  : QDir::toNativeSeparators(pfad(gewaehltDanach)));
    // The command-line file is used up by one call, so a later load does not pick it again.
    QVERIFY(gPgnStartDatei.isEmpty());
    QVERIFY(fehler.isEmpty());
    // The two files have different contents, so comparing the bytes proves which one was really
    // read.
    if (ergebnis)
        QCOMPARE(text.toLocal8Bit(), datei == QLatin1String("spiel") ? kPartie1 : kPartie2);
    QVERIFY(fMeldungen.isEmpty());
}

void TestSpieldateien::dateiNichtLesbar() {
    // a folder with the chosen file's name exists; only regular files are read
    QTemporaryDir anderswo;
    const QString ordner = anderswo.filePath(QStringLiteral("ordner.pgn"));
    QVERIFY(QDir().mkpath(ordner));
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    gEinstellungen.PgnLadeDateiname = ordner;
    QString meldung;
    // The error reaches the caller through meldung and the user through one message dialog, so
    // both are checked.
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung,
             QStringLiteral("Keine gewöhnliche Datei; sie wird nicht gelesen:\n\n") + ordner);
    QCOMPARE(fMeldungen.size(), 1);
    QCOMPARE(fArten.first(), QLatin1Char('X'));
    QVERIFY(fMeldungen.first().contains(ordner));
}

void TestSpieldateien::keinSpielInDatei() {
    // Text without tags is no PGN, so the load ends before the selection dialog opens.
    QVERIFY(schreibe(spieldatei(), "kein PGN hier\n"));
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
    bool geoeffnet = false;
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog&) {
        geoeffnet = true;
        return 0;
    };
    QString meldung;
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung, QStringLiteral("Keine PGN-Datei"));
    QVERIFY(!geoeffnet);
    QCOMPARE(fMeldungen, QStringList(spieldatei() + QStringLiteral("\nKeine PGN-Datei")));
    QCOMPARE(fArten.first(), QLatin1Char('X'));
    // the next load looks at the other source
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, false);

    // an empty chosen file switches back
    QTemporaryDir anderswo;
    const QString leer = anderswo.filePath(QStringLiteral("leer.pgn"));
    QVERIFY(schreibe(leer, QByteArray()));
    gEinstellungen.PgnLadeDateiname = leer;
    // The failed load before has cleared the setting, so this one reads the chosen file without
    // the test changing the flag itself.
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung, QStringLiteral("Keine PGN-Datei"));
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, true);
}

void TestSpieldateien::ohneZugtext() {
    // Tags alone pass as a PGN file, unlike the text in keinSpielInDatei: the dialog opens, but a
    // game without move text gets no row.
    QVERIFY(schreibe(spieldatei(), "[Event \"x\"]\n[White \"Leer\"]\n\n"));
    int zeilen = -1;
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        zeilen = d.findChild<QTableWidget*>()->rowCount();
        knopf(d, "cancelButton")->click();
        return d.result();
    };
    QString meldung;
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(zeilen, 0);
    QVERIFY(meldung.isEmpty());
}

void TestSpieldateien::ladenAbgebrochen() {
    QVERIFY(schreibe(autodatei(), kPartie1));
    // Puts a loaded game into the controller, whose header can then be compared after the
    // cancelled load.
    QVERIFY(fC->autoLaden());
    const PgnKopf vorher = fC->getPgnKopf();
    QVERIFY(schreibe(spieldatei(), kPartie2 + kPartie3));
    PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
        // Another game is selected before cancelling, so the test would notice if the selection
        // alone were taken over.
        d.findChild<QTableWidget*>()->selectRow(1);
        knopf(d, "cancelButton")->click();
        return d.result();
    };
    QString meldung;
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QVERIFY(meldung.isEmpty());
    // The cancelled load leaves no moves waiting to be replayed, while the header of the earlier
    // game stays.
    QVERIFY(fC->getZugliste().isEmpty());
    QCOMPARE(fC->getPgnKopf().weiss, vorher.weiss);
    QCOMPARE(fC->getPgnKopf().zugtext, vorher.zugtext);
}

void TestSpieldateien::datenverlustAbgelehnt() {
    // Three half-moves are enough for pruefeDatenverlust to ask.
    QVERIFY(spiele(*fC, QStringLiteral("e2e4 e7e5 g1f3"), false));
    QVERIFY(schreibe(spieldatei(), kPartie1));
    PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
        knopf(d, "okButton")->click();
        return d.result();
    };
    fMeldeAntwort = 0;
    QString meldung;
    QVERIFY(!fC->ladePartie(3, true, meldung, nullptr));
    QVERIFY(meldung.isEmpty());
    QCOMPARE(fMeldungen.size(), 1);
    QVERIFY(fC->getZugliste().isEmpty());
    // After the refusal the running game is untouched, and the list of loaded moves is empty.
    QCOMPARE(gespielteZuege(*fC), QStringLiteral("e2e4 e7e5 g1f3"));

    // answered yes, the game is loaded
    fMeldeAntwort = 1;
    QVERIFY(fC->ladePartie(3, true, meldung, nullptr));
    // The list of messages was not cleared in between, so 2 means one question per load.
    QCOMPARE(fMeldungen.size(), 2);
    QCOMPARE(fC->getZugliste().size(), 4);
}

void TestSpieldateien::zugtextFehler() {
    QVERIFY(schreibe(spieldatei(), partie("Falsch", "1. e4 e5! 2. Nf3 *")));
    PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
        knopf(d, "okButton")->click();
        return d.result();
    };
    QString meldung;
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    // The message names the move that could not be read, in capitals: "e5!" appears as "E5!". What
    // follows the semicolon is left open.
    QVERIFY(meldung.startsWith(QStringLiteral("Pgn.ZuglisteAusPgn():Error E5!; ")));
}

void TestSpieldateien::loeschen() {
    // games deleted from a chosen file; the game file stays as it is
    QTemporaryDir anderswo;
    const QString datei = anderswo.filePath(QStringLiteral("turnier.pgn"));
    QVERIFY(schreibe(datei, kPartie1 + kPartie2 + kPartie3));
    QVERIFY(schreibe(spieldatei(), kPartie3));
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    gEinstellungen.PgnLadeDateiname = datei;
    PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
        // Row 1 is the middle game. The question is answered with 1 from init, so the deletion
        // goes ahead.
        d.findChild<QTableWidget*>()->selectRow(1);
        knopf(d, "deleteButton")->click();
        return d.result();
    };
    QString meldung;
    // Deleting ends the dialog without a game to load, so ladePartie returns false although the
    // deletion succeeded.
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung, QStringLiteral("Partie(n) gelöscht"));
    QCOMPARE(fMeldungen,
             QStringList(QStringLiteral("Möchten Sie die ausgewählte Partie löschen?")));
    // The other games must keep their exact bytes, so nothing may be reformatted on writing back.
    QCOMPARE(lies(datei), kPartie1 + kPartie3);
    QCOMPARE(lies(spieldatei()), kPartie3);

    // the first and the last game together: nothing but the middle one is left
    QVERIFY(schreibe(datei, kPartie1 + kPartie2 + kPartie3));
    PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
        auto* t = d.findChild<QTableWidget*>();
        // The later row is selected first, so the result must not depend on the order of
        // selection: removing rows 2 and 0 leaves kPartie2.
        t->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 10), true);
        t->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 10), true);
        knopf(d, "deleteButton")->click();
        return d.result();
    };
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung, QStringLiteral("Partie(n) gelöscht"));
    QCOMPARE(lies(datei), kPartie2);

    // the folder is gone by the time the games are deleted: the error is shown
    QVERIFY(schreibe(datei, kPartie1 + kPartie2));
    // Counting starts again, so the 2 expected below are the question before deleting and the
    // error after it.
    fMeldungen.clear();
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        d.findChild<QTableWidget*>()->selectRow(0);
        // The folder goes while the dialog is open: the file has been read by then, but it can no
        // longer be written back.
        QDir(anderswo.path()).removeRecursively();
        knopf(d, "deleteButton")->click();
        return d.result();
    };
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung, QStringLiteral("Fehler Partien löschen"));
    QCOMPARE(fMeldungen.size(), 2);
    QCOMPARE(fArten.last(), QLatin1Char('X'));
    QVERIFY(fMeldungen.last().contains(datei));
}

void TestSpieldateien::quelleGewechselt() {
    QTemporaryDir anderswo;
    const QString datei = anderswo.filePath(QStringLiteral("turnier.pgn"));
    QVERIFY(schreibe(datei, kPartie2 + kPartie3));
    QVERIFY(schreibe(spieldatei(), kPartie1));
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
    gEinstellungen.PgnLadeDateiname = datei;
    QList<int> zeilen;
    QList<QRect> orte;
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        zeilen << d.findChild<QTableWidget*>()->rowCount();
        // The position is set on the first opening alone; the second one records where the dialog
        // appears by itself.
        if (orte.isEmpty()) d.setGeometry(QRect(40, 50, 700, 500)); // the user moved it
        orte << d.geometry();
        // Clicking the radio button ends the first dialog, and ladePartie opens another for the
        // other source. The row counts show it: 1 game in the game file, then 2 in the chosen one.
        if (zeilen.size() == 1)
            d.findChild<QRadioButton*>(QStringLiteral("PgnDirRadio"))->click();
        else
            knopf(d, "cancelButton")->click();
        return d.result();
    };
    QString meldung;
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(zeilen, QList<int>({1, 2}));
    QCOMPARE(orte.size(), 2);
    QCOMPARE(orte.at(1), orte.at(0));
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, false);

    // the path button picks a file that then cannot be read: the load ends with false
    zeilen.clear();
    QTemporaryDir leer;
    const QString ordner = leer.filePath(QStringLiteral("kaputt.pgn"));
    QVERIFY(QDir().mkpath(ordner));
    // The path button asks the file dialog hook, which now answers with a folder of a PGN file's
    // name.
    fDateiwahl = ordner;
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        zeilen << d.findChild<QTableWidget*>()->rowCount();
        knopf(d, "pathButton")->click();
        return d.result();
    };
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    // A single entry means that the dialog was not opened again after the unreadable choice.
    QCOMPARE(zeilen, QList<int>({2}));
    // The choice is remembered even though it could not be read.
    QCOMPARE(gEinstellungen.PgnLadeDateiname, QDir::toNativeSeparators(ordner));
    QVERIFY(meldung.startsWith(QStringLiteral("Keine gewöhnliche Datei")));
}

void TestSpieldateien::ohneArbeitsordner() {
    // no writable working folder: the bare file names are used as they stand
    QTemporaryDir hier;
    // Current directory and globals apply to the whole process, so their values are kept for the
    // tests that follow.
    const QString vorher = QDir::currentPath();
    const QString ordner = gArbeitsverzeichnis;
    const bool schreibbar = gEinstellungenSchreibbar;
    QVERIFY(QDir::setCurrent(hier.path()));
    // With an empty folder string the path is just "Kom-Auto.pgn", which the system resolves
    // against the current directory, here the temporary one.
    gArbeitsverzeichnis.clear();
    gEinstellungenSchreibbar = false;
    QVERIFY(spiele(*fC, QStringLiteral("e2e4 c7c5"), false));
    fC->autoSpeichern();
    const bool geschrieben = QFile::exists(hier.filePath(QStringLiteral("Kom-Auto.pgn")));
    const bool geladen = fC->autoLaden();
    // The results wait in local variables until everything is restored, because a failing QVERIFY
    // returns at once and would leave the changed state behind. The temporary folder is also no
    // longer the current one when it is removed.
    QDir::setCurrent(vorher);
    gArbeitsverzeichnis = ordner;
    gEinstellungenSchreibbar = schreibbar;
    QVERIFY(geschrieben);
    QVERIFY(geladen);
    QCOMPARE(fC->getZugliste().size(), 2);
}

// Supplies main() with the application object that the dialogs need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSpieldateien)
#include "tst_spieldateien.moc"
