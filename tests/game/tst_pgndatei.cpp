// Game files as their bytes: deleting and appending keep every other byte, files that are no
// regular text files or too large are refused, and a rewrite that fails, meets a lock or a
// file changed since it was listed leaves the file as it was.
#include "controller.h"
#include "custom_textbrowser.h"
#include "einstellungen.h"
#include "globals.h"
#include "meldedialog.h"
#include "pgn.h"
#include "pgndatei.h"
#include "pgnladendialog.h"
#include "pgnspeicherndialog.h"
#include "testhilfen.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTableWidget>
#include <QToolButton>
#include <QtConcurrent>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

// The entries of a folder besides the given ones: temporary files left behind.
QStringList uebrige(const QString& ordner, const QStringList& erwartet) {
    // Hidden and System are needed to see dot files and special files such as a FIFO; without them
    // a leftover could go unnoticed. Folders are not reported.
    QStringList rest = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : erwartet) rest.removeAll(e);
    return rest;
}

// How many games pgn-extract reads from a file, and what it complains about.
int spieleVonPgnExtract(const QString& datei, QString& meldungen) {
    // The output goes into a folder of its own, so that the tested folder gains no entry. It is
    // deleted on return, which is why the result is read before that.
    QTemporaryDir ordner;
    QProcess p;
    p.start(pgnExtract(), {"-s", "-o" + ordner.filePath(QStringLiteral("aus.pgn")), datei});
    p.waitForFinished(30000);
    meldungen = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    const QByteArray aus = lies(ordner.filePath(QStringLiteral("aus.pgn")));
    // Counting this tag counts the games, since every game written by these tests has exactly one.
    return aus.count("[Event ");
}

// The listed games of a file as the load dialog gets them.
QList<PgnKopf> liste(Pgn& pgn, const QString& pfad, QString& text) {
    // Gives an empty list when the file cannot be read, and then leaves text as it was. The start
    // and end in each header are positions in text, so callers must pass that same string on to
    // loeschePartien.
    PgnDatei d;
    QString fehler;
    if (!PgnDatei::lese(pfad, d, fehler)) return {};
    text = d.text;
    QList<PgnKopf> partien;
    pgn.PartienAusPgn(text, partien, false);
    return partien;
}

// The ranges the dialog hands over for the given rows, the last row first.
QList<QPair<int, int>> bereiche(const QList<PgnKopf>& partien, QList<int> zeilen) {
    // Callers may name rows in any order: {0, 2} and {2, 0} both give the range of row 2, then
    // that of row 0. With the later game first, cutting it out does not shift the ranges still to
    // come. Each row must be a valid index of partien.
    std::sort(zeilen.begin(), zeilen.end());
    QList<QPair<int, int>> b;
    for (int i = zeilen.size() - 1; i >= 0; --i)
        b << qMakePair(int(partien.at(zeilen.at(i)).start), int(partien.at(zeilen.at(i)).ende));
    return b;
}

// Works on its own copy. The input must have bare line feeds only, as an existing CR LF would
// become CR CR LF.
QByteArray crlf(QByteArray s) {
    return s.replace("\n", "\r\n");
}

const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

using Teile = QList<QByteArray>;
Q_DECLARE_METATYPE(Teile)

class TestPgnDatei : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loeschenByteGenau_data();
    void loeschenByteGenau();
    void anhaengenByteGenau_data();
    void anhaengenByteGenau();
    void abgelehnt_data();
    void abgelehnt();
    void schreibfehler_data();
    void schreibfehler();
    void ersetzenUeberUnlesbare();
    void volleDatei();
    void gesperrt();
    void speichernGesperrt();
    void zweiInstanzenSpeichern();
    void geaendertSeitDemLesen_data();
    void geaendertSeitDemLesen();
    void loeschenImDialogNachAenderung();
    void rechteBleiben();
    void fenAbgelehnt();

private:
    // fHome takes the place of the user's data folder for the whole run, while fOrdner holds the
    // files of a single test row and is emptied after it.
    QTemporaryDir fHome;
    QTemporaryDir fOrdner;
    Controller* fC = nullptr;
    Pgn* fPgn = nullptr;
    // Texts of the message dialogs shown during the current test row, oldest first.
    QStringList fMeldungen;
    QString datei(const char* name) const { return fOrdner.filePath(QLatin1String(name)); }
};

void TestPgnDatei::initTestCase() {
    QVERIFY(fHome.isValid());
    QVERIFY(fOrdner.isValid());
    // Must come before the Controller is created, so that data paths taken from this variable lead
    // into the temporary folder and not to the user's own files.
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
    // This not only hides the message but demands it: if it does not arrive during this function,
    // the test fails.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    // Answers message dialogs while the Controller is set up, because init, which installs the
    // recording handler, runs only later. Without an answer a dialog would wait for a user.
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    fC = new Controller(this);
    fPgn = fC->getPgn();
    // A failure in this function stops the whole run, so a missing pgn-extract shows up here once
    // and not in each test that counts games.
    QVERIFY(!pgnExtract().isEmpty());
}

// Runs before every row and puts all test hooks back to a known state. The hooks of some tests
// capture local variables by reference and must not be called once those tests have returned.
void TestPgnDatei::init() {
    fMeldungen.clear();
    MeldeDialog::sTestAntwort = [this](MeldeDialog& m) {
        fMeldungen << m.findChild<Custom_TextBrowser*>()->toPlainText().trimmed();
        return 1;
    };
    PgnDatei::sTestSchreiben = nullptr;
    PgnLadenDialog::sTestAntwort = nullptr;
    PgnSpeichernDialog::sTestAntwort = nullptr;
}

// The rows reuse the same file names, so anything left over would change the next row. System
// covers the FIFO; the second loop is for the folder that one row of abgelehnt creates under the
// name of the game file.
void TestPgnDatei::cleanup() {
    PgnDatei::sTestSchreiben = nullptr;
    const QDir ordner(fOrdner.path());
    for (const QString& f : ordner.entryList(QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(ordner.filePath(f));
    for (const QString& f : ordner.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(ordner.filePath(f)).removeRecursively();
}

// A file of a prefix and games; deleting rows must leave exactly the other parts' bytes.
void TestPgnDatei::loeschenByteGenau_data() {
    QTest::addColumn<QByteArray>("vorn");
    QTest::addColumn<Teile>("partien");
    QTest::addColumn<QList<int>>("loeschen");
    // Bytes such as E9 before a quote are not valid UTF-8, so the file has to be taken as Latin-1.
    // Writing it back as UTF-8 would turn each of these single bytes into two.
    const QByteArray latin1a = "[Event \"Caf\xE9\"]\n[White \"M\xFCller\"]\n[Black \"Gr\xFCn\"]\n"
                               "[Result \"*\"]\n\n1. e4 {gut \xA7} e5 *\n\n";
    // The line after the result belongs to this game's range: when the game is deleted, the text
    // in between goes with it.
    const QByteArray latin1b =
        "[Event \"B\"]\n[White \"J\xF6rg\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\nZwischen \xE9\n\n";
    const QByteArray latin1c = "[Event \"C\"]\n[White \"\xC5se\"]\n[Result \"*\"]\n\n1. c4 *\n";
    // The text before the first tag belongs to no game and must stay, whichever rows are deleted.
    QTest::newRow("Latin-1, middle game") << QByteArray("Sammlung \xE9t\xE9 {alt}\n\n")
                                          << Teile{latin1a, latin1b, latin1c} << QList<int>{1};
    QTest::newRow("Latin-1, first and last")
        << QByteArray() << Teile{latin1a, latin1b, latin1c} << QList<int>{0, 2};
    const QByteArray a = "[Event \"A\"]\n[White \"Anna\"]\n[Result \"*\"]\n\n1. e4 {gut} e5 *\n\n";
    const QByteArray b = "[Event \"B\"]\n[White \"Bert\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n";
    const QByteArray c = "[Event \"C\"]\n[White \"Cora\"]\n[Result \"*\"]\n\n1. c4 *\n";
    // Rows in falling order check that the result does not depend on the order of selection.
    QTest::newRow("CR LF, first and last")
        << crlf("{Kopf}\n") << Teile{crlf(a), crlf(b), crlf(c)} << QList<int>{2, 0};
    QTest::newRow("CR LF, middle game")
        << QByteArray() << Teile{crlf(a), crlf(b), crlf(c)} << QList<int>{1};
    // Characters of two, three and four bytes make positions in the text differ from positions in
    // the file. A cut that used text positions as byte offsets would land too early.
    const QByteArray utf8a = "[Event \"Caf\xC3\xA9 \xF0\x9F\x98\x80\"]\n[White \"M\xC3\xBCller\"]\n"
                             "[Result \"*\"]\n\n1. e4 {\xE6\x97\xA5\xE6\x9C\xAC} e5 *\n\n";
    const QByteArray utf8b = "[Event \"B\"]\n[White \"\xC3\x85se\"]\n[Result \"*\"]\n\n1. d4 *\n\n";
    // After the mark the prefix is 6 bytes long but only 4 characters, so the offsets already
    // disagree where the first game starts.
    QTest::newRow("UTF-8 with byte-order mark, after wide characters")
        << kBom + "{\xE2\x99\x9E}\n"
        << Teile{utf8a, utf8b, a} << QList<int>{1};
    // The game right behind the mark goes, but the mark itself must remain at the front.
    QTest::newRow("UTF-8 with byte-order mark, the first game")
        << kBom << Teile{utf8a, utf8b} << QList<int>{0};
    // Without a mark the encoding has to be recognised from the bytes alone.
    QTest::newRow("UTF-8 and CR LF, the last game")
        << QByteArray() << Teile{crlf(utf8a), crlf(utf8b)} << QList<int>{1};
}
void TestPgnDatei::loeschenByteGenau() {
    QFETCH(QByteArray, vorn);
    QFETCH(Teile, partien);
    QFETCH(QList<int>, loeschen);
    const QString pfad = datei("Partien.pgn");
    QVERIFY(schreibe(pfad, vorn + partien.join()));
    QString text;
    const QList<PgnKopf> gelistet = liste(*fPgn, pfad, text);
    // Also guards the next step, as bereiche indexes the list by row without a check.
    QCOMPARE(gelistet.size(), partien.size());
    QString fehler;
    QVERIFY2(Pgn::loeschePartien(text, bereiche(gelistet, loeschen), pfad, fehler),
             qPrintable(fehler));
    QByteArray erwartet = vorn;
    // The expected bytes are joined from the original parts and never decoded, so any change of
    // encoding or line ends in the kept games shows.
    for (int i = 0; i < partien.size(); ++i)
        if (!loeschen.contains(i)) erwartet += partien.at(i);
    QCOMPARE(lies(pfad), erwartet);
    // The rewrite must clean up its temporary file and its lock file.
    QCOMPARE(uebrige(fOrdner.path(), {"Partien.pgn"}), QStringList());
    QString meldungen;
    QCOMPARE(spieleVonPgnExtract(pfad, meldungen), partien.size() - loeschen.size());
}

// A game appended in the file's own line ends and encoding; the old bytes stay.
void TestPgnDatei::anhaengenByteGenau_data() {
    QTest::addColumn<QByteArray>("alt");
    QTest::addColumn<QByteArray>("erwartet");
    const QString neu = QStringLiteral("[Event \"Neu\"]\n[White \"Jörg\"]\n[Result \"*\"]\n\n"
                                       "1. e4 e5 *\n\n");
    const QByteArray neuUtf8 = neu.toUtf8();
    const QByteArray alt = "[Event \"A\"]\n[White \"Anna\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n";
    // The FC byte marks the old file as Latin-1, so the "ö" of the new game must arrive as one
    // byte and not as the two of UTF-8.
    QTest::newRow("Latin-1") << QByteArray("[Event \"M\xFCnchen\"]\n\n1. c4 *\n\n")
                             << QByteArray("[Event \"M\xFCnchen\"]\n\n1. c4 *\n\n") +
                                    neu.toLatin1();
    // The old text is plain ASCII and fits either encoding; the new game is then written as UTF-8.
    QTest::newRow("CR LF") << crlf(alt) << crlf(alt) + crlf(neuUtf8);
    QTest::newRow("UTF-8 with byte-order mark")
        << kBom + "[Event \"M\xC3\xBCnchen\"]\n\n1. c4 *\n\n"
        << kBom + "[Event \"M\xC3\xBCnchen\"]\n\n1. c4 *\n\n" + neuUtf8;
    // The full text ends in "*", CR LF, CR LF. Taking off 4 bytes leaves it ending in "*"; the
    // expected result takes off only 2, so exactly one line end is put in before the new game and
    // no blank line.
    QTest::newRow("CR LF without a last line end")
        << crlf(alt).left(crlf(alt).size() - 4)
        << crlf(alt).left(crlf(alt).size() - 2) + crlf(neuUtf8);
    // A file with nothing but the mark keeps it and gets no line end in front of the game.
    QTest::newRow("only a byte-order mark") << kBom << kBom + neuUtf8;
    // The placeholder tells the test not to create the file. Appending then creates it, in UTF-8
    // with bare line feeds and without a mark.
    QTest::newRow("new file") << QByteArray("<missing>") << neuUtf8;
}
void TestPgnDatei::anhaengenByteGenau() {
    QFETCH(QByteArray, alt);
    QFETCH(QByteArray, erwartet);
    const QString pfad = datei("Partien.pgn");
    if (alt != "<missing>") QVERIFY(schreibe(pfad, alt));
    QString fehler;
    // This text must stay identical to neu in the data function, from which the expected bytes are
    // made.
    QVERIFY2(
        PgnDatei::haengeAn(pfad,
                           QStringLiteral("[Event \"Neu\"]\n[White \"Jörg\"]\n[Result \"*\"]\n\n"
                                          "1. e4 e5 *\n\n"),
                           fehler),
        qPrintable(fehler));
    QCOMPARE(lies(pfad), erwartet);
    QCOMPARE(uebrige(fOrdner.path(), {"Partien.pgn"}), QStringList());
    QString meldungen;
    // The expected count comes from the row itself: one game for the new file and for the lone
    // mark, two for the others.
    QCOMPARE(spieleVonPgnExtract(pfad, meldungen), erwartet.count("[Event "));
    // and the program lists both games, the new one with its name decoded
    QString text;
    const QList<PgnKopf> gelistet = liste(*fPgn, pfad, text);
    QVERIFY(!gelistet.isEmpty());
    QCOMPARE(gelistet.last().weiss, QStringLiteral("Jörg"));
}

// Files that are no regular text file of sensible size are reported and never rewritten.
void TestPgnDatei::abgelehnt_data() {
    // The first column selects how the file is set up. The second is only the start of the
    // message, since the path follows it.
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("folder") << "ordner"
                            << "Keine gewöhnliche Datei; sie wird nicht gelesen:";
    // Opening a FIFO for reading normally blocks until someone writes to it, so its kind has to be
    // found out before it is opened.
    QTest::newRow("FIFO") << "fifo"
                          << "Keine gewöhnliche Datei; sie wird nicht gelesen:";
    // Reading this device never reaches an end, and its reported size gives no warning of that.
    QTest::newRow("/dev/zero") << "/dev/zero"
                               << "Keine gewöhnliche Datei; sie wird nicht gelesen:";
    QTest::newRow("larger than 256 MB")
        << "gross"
        << "Die Datei ist größer als 256 MB und wird nicht gelesen:";
    QTest::newRow("NUL bytes (UTF-16)")
        << "utf16"
        << "Die Datei enthält keinen lesbaren Text und wird nicht verändert:";
    QTest::newRow("no read permission") << "gesperrt"
                                        << "Error open (ReadOnly)";
}
void TestPgnDatei::abgelehnt() {
    QFETCH(QString, art);
    QFETCH(QString, meldung);
    QString pfad = datei("Partien.pgn");
    QByteArray inhalt;
    if (art == QLatin1String("ordner")) {
        QVERIFY(QDir().mkpath(pfad));
    } else if (art == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0644), 0);
#else
        QSKIP("no FIFO here");
#endif
    } else if (art == QLatin1String("/dev/zero")) {
        pfad = art;
    } else if (art == QLatin1String("gross")) {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte above the limit is the smallest size that must be refused.
        QVERIFY(f.resize(PgnDatei::kHoechstGroesse + 1)); // sparse: costs no space
    } else if (art == QLatin1String("utf16")) {
        // The literal has 20 units of 2 bytes, 12 for the tag line and 8 for the move line; its
        // terminator is left out. In UTF-16 each of these ASCII characters brings a NUL byte. The
        // raw view copies nothing, but joining it to the mark makes an array that owns its bytes.
        inhalt = QByteArray("\xFF\xFE") +
                 QByteArray::fromRawData(reinterpret_cast<const char*>(u"[Event \"A\"]\n1. e4 *\n"),
                                         2 * 20);
        QVERIFY(schreibe(pfad, inhalt));
    } else {
        inhalt = "[Event \"A\"]\n\n1. e4 *\n";
        QVERIFY(schreibe(pfad, inhalt));
        // The owner may write but not read. A process with root's rights can read it all the same,
        // and then the row has nothing to test and is skipped.
        QVERIFY(QFile::setPermissions(pfad, QFileDevice::WriteOwner));
        if (QFile(pfad).open(QIODevice::ReadOnly)) QSKIP("running with the right to read any file");
    }

    PgnDatei d;
    QString fehler;
    QVERIFY(!PgnDatei::lese(pfad, d, fehler));
    QVERIFY2(fehler.startsWith(meldung), qPrintable(fehler));
    QVERIFY(fehler.contains(pfad));

    // neither deleting nor appending touches it
    if (art == QLatin1String("/dev/zero") || art == QLatin1String("ordner")) return;
    const QFileInfo vorher(pfad);
    QVERIFY(!Pgn::loeschePartien(d.text, {qMakePair(0, -1)}, pfad, fehler));
    QVERIFY(!PgnDatei::haengeAn(pfad, QStringLiteral("[Event \"B\"]\n\n1. d4 *\n"), fehler));
    QVERIFY2(fehler.startsWith(meldung), qPrintable(fehler));
    const QFileInfo nachher(pfad);
    QCOMPARE(nachher.size(), vorher.size());
    QCOMPARE(nachher.lastModified(), vorher.lastModified());
    // Stays empty for the FIFO and the oversized file, which keeps the test from blocking on one
    // and reading more than 256 MB from the other.
    if (!inhalt.isEmpty()) {
        // Gives the right to read back, without which the bytes of the unreadable file could not
        // be compared.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(lies(pfad), inhalt);
    }
}

// A write that comes back short or fails abandons the rewrite: the old file stays whole.
void TestPgnDatei::schreibfehler_data() {
    QTest::addColumn<QString>("aktion");
    // Counts write calls from 0, so 1 lets the first piece through and breaks the second.
    QTest::addColumn<int>("fehlerBeiStueck");
    QTest::addColumn<qint64>("ergebnis"); // of that write: -1 error, else bytes written
    QTest::newRow("delete, short write") << "loeschen" << 0 << qint64(1000);
    // The first piece is on disk when the error comes, so a partly written new file has to be
    // thrown away.
    QTest::newRow("delete, short then ENOSPC") << "loeschen" << 1 << qint64(-1);
    QTest::newRow("append, short write") << "anhaengen" << 1 << qint64(10);
    QTest::newRow("auto-save, error") << "ersetzen" << 0 << qint64(-1);
}
void TestPgnDatei::schreibfehler() {
    QFETCH(QString, aktion);
    QFETCH(int, fehlerBeiStueck);
    QFETCH(qint64, ergebnis);
    // more than one piece of a megabyte, so that the failing write is not the first
    QByteArray inhalt;
    for (int i = 0; inhalt.size() < 1500000; ++i)
        inhalt += QStringLiteral("[Event \"E%1\"]\n[White \"W\"]\n[Result \"*\"]\n\n"
                                 "1. e4 e5 2. Nf3 Nc6 *\n\n")
                      .arg(i)
                      .toLatin1();
    const QString pfad = datei("Partien.pgn");
    QVERIFY(schreibe(pfad, inhalt));
    int stueck = 0;
    // Stands in for the write to the new file. Other pieces pass through unchanged; the chosen one
    // either reports -1 and writes nothing, or really writes the smaller of n and ergebnis and
    // returns that number. With 1000, a full piece comes back as 1000 bytes written.
    PgnDatei::sTestSchreiben = [&](QSaveFile& f, const char* daten, qint64 n) -> qint64 {
        if (stueck++ != fehlerBeiStueck) return f.write(daten, n);
        if (ergebnis < 0) return -1;
        return f.write(daten, qMin(n, ergebnis));
    };
    QString fehler;
    bool ok = true;
    if (aktion == QLatin1String("loeschen")) {
        QString text;
        const QList<PgnKopf> gelistet = liste(*fPgn, pfad, text);
        // Makes sure that row 5 exists and that the large file was really split into its games.
        QVERIFY(gelistet.size() > 100);
        ok = Pgn::loeschePartien(text, bereiche(gelistet, {5}), pfad, fehler);
    } else if (aktion == QLatin1String("anhaengen")) {
        ok = PgnDatei::haengeAn(pfad, QStringLiteral("[Event \"Neu\"]\n\n1. d4 *\n"), fehler);
    } else {
        ok = PgnDatei::ersetze(pfad, QStringLiteral("[Event \"Neu\"]\n\n1. d4 *\n"), fehler);
    }
    QVERIFY(!ok);
    // One call beyond the index means that writing stopped at the failure: neither the rest of a
    // short piece nor a further piece was tried.
    QCOMPARE(stueck, fehlerBeiStueck + 1);
    QVERIFY2(
        fehler.contains(QStringLiteral("Schreiben fehlgeschlagen; die Datei bleibt unverändert:")),
        qPrintable(fehler));
    // The old bytes must be there in full, which holds only if the new content never goes straight
    // into the old file.
    QCOMPARE(lies(pfad), inhalt);
    QCOMPARE(uebrige(fOrdner.path(), {"Partien.pgn"}), QStringList());
}

// The auto-save replaces an old file whatever it holds, but writes into no FIFO.
void TestPgnDatei::ersetzenUeberUnlesbare() {
    const QString pfad = datei("Kom-Auto.pgn");
    // The length is given because the text starts with two NUL bytes: 2 and the 6 letters make 8.
    // Without it the array would end at the first NUL and be empty.
    QVERIFY(schreibe(pfad, QByteArray("\0\0kaputt", 8)));
    QString fehler;
    QVERIFY2(PgnDatei::ersetze(pfad, QStringLiteral("[Event \"A\"]\n\n1. e4 *\n"), fehler),
             qPrintable(fehler));
    // Unlike appending, replacing does not have to understand the old content, and nothing of it
    // remains.
    QCOMPARE(lies(pfad), QByteArray("[Event \"A\"]\n\n1. e4 *\n"));
#ifdef Q_OS_UNIX
    // mkfifo fails when the name is already taken, so the regular file has to go first.
    QVERIFY(QFile::remove(pfad));
    QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0644), 0);
    QVERIFY(!PgnDatei::ersetze(pfad, QStringLiteral("[Event \"B\"]\n\n1. d4 *\n"), fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Keine gewöhnliche Datei")), qPrintable(fehler));
    // The refusal must also leave the FIFO in place and not put a regular file there.
    QVERIFY(!QFileInfo(pfad).isFile());
#endif
}

// A real file system that fills while the new file is written.
void TestPgnDatei::volleDatei() {
#ifndef Q_OS_LINUX
    QSKIP("tmpfs needs Linux");
#else
    QTemporaryDir punkt;
    QProcess mount;
    // The volume holds 192 KB, which is 196608 bytes. The game file takes about 120000, and the
    // new file beside it nearly as much again, so there is room for the old one but not for both.
    // Mounting needs rights that many users lack, in which case the test is skipped.
    mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=192k", "tmpfs", punkt.path()});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        QSKIP("cannot mount a small tmpfs here");
    const QString pfad = punkt.filePath(QStringLiteral("Partien.pgn"));
    QByteArray inhalt;
    for (int i = 0; inhalt.size() < 120000; ++i)
        inhalt += QStringLiteral("[Event \"E%1\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n")
                      .arg(i)
                      .toLatin1();
    // From here to the unmount, results are only stored. A failing QVERIFY returns from the
    // function at once and would leave the file system mounted.
    const bool geschrieben = schreibe(pfad, inhalt);
    QString text, fehler;
    const QList<PgnKopf> gelistet = liste(*fPgn, pfad, text);
    const bool ok =
        !gelistet.isEmpty() && Pgn::loeschePartien(text, bereiche(gelistet, {0}), pfad, fehler);
    // The file and the folder listing must be read now, since both vanish with the unmount.
    const QByteArray danach = lies(pfad);
    const QStringList rest = uebrige(punkt.path(), {"Partien.pgn"});
    QProcess::execute(QStringLiteral("umount"), {punkt.path()});
    QVERIFY(geschrieben);
    QVERIFY(!ok);
    QVERIFY2(fehler.contains(QStringLiteral("Schreiben fehlgeschlagen")), qPrintable(fehler));
    QCOMPARE(danach, inhalt);
    QCOMPARE(rest, QStringList());
#endif
}

// Another instance holds the lock: nothing is written, and the user is told.
void TestPgnDatei::gesperrt() {
    const QString pfad = datei("Partien.pgn");
    const QByteArray inhalt = "[Event \"A\"]\n\n1. e4 *\n\n";
    QVERIFY(schreibe(pfad, inhalt));
    // The lock file's name is the path with ".lock" added, and it has to match the one PgnDatei
    // takes, or the two would not shut each other out. The 0 means that taking it does not wait.
    QLockFile andere(pfad + QStringLiteral(".lock"));
    QVERIFY(andere.tryLock(0));
    QString fehler;
    QVERIFY(!PgnDatei::haengeAn(pfad, QStringLiteral("[Event \"B\"]\n\n1. d4 *\n"), fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Datei wird gerade von einem anderen Programm "
                                              "bearbeitet; es wurde nichts geschrieben:")),
             qPrintable(fehler));
    QCOMPARE(lies(pfad), inhalt);
    andere.unlock();
    // The same call works once the lock is free, so it was the lock alone that stopped the first
    // attempt.
    QVERIFY(PgnDatei::haengeAn(pfad, QStringLiteral("[Event \"B\"]\n\n1. d4 *\n"), fehler));
    QCOMPARE(lies(pfad).count("[Event "), 2);
}

// Saving while another instance rewrites the game file: not saved, the reason on the line.
void TestPgnDatei::speichernGesperrt() {
    // This file lies in the program's working folder and not in fOrdner. cleanup does not reach
    // it, so the test removes it at the end.
    const QString pfad = gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn");
    const QByteArray inhalt = "[Event \"A\"]\n\n1. e4 *\n\n";
    QVERIFY(schreibe(pfad, inhalt));
    QLockFile andere(pfad + QStringLiteral(".lock"));
    QVERIFY(andere.tryLock(0));
    // Presses OK in place of the user and hands the dialog's result back. It stays installed for
    // the second save further down.
    PgnSpeichernDialog::sTestAntwort = [](PgnSpeichernDialog& d) {
        d.findChild<QToolButton*>(QStringLiteral("okButton"))->click();
        return d.result();
    };
    QString meldung;
    QCOMPARE(fC->speicherePartie(meldung), 0);
    // The line for the user puts the path before the reason, whereas the message from PgnDatei
    // starts with the reason and ends with a colon and the path.
    QCOMPARE(meldung, QStringLiteral("Partie wurde nicht gespeichert! ") + pfad +
                          QStringLiteral(": Die Datei wird gerade von einem anderen Programm "
                                         "bearbeitet; es wurde nichts geschrieben"));
    QCOMPARE(lies(pfad), inhalt);
    andere.unlock();
    QCOMPARE(fC->speicherePartie(meldung), 1);
    QCOMPARE(lies(pfad).count("[Event "), 2);
    QVERIFY(QFile::remove(pfad));
}

// Two savers at the same time: each game arrives.
void TestPgnDatei::zweiInstanzenSpeichern() {
    const QString pfad = datei("Partien.pgn");
    // Runs on a pool thread, so it only counts failures and leaves the checking to the main
    // thread. No file exists at first, so creating it is part of the contest too.
    auto speichern = [&](int wer) {
        int fehlgeschlagen = 0;
        // Few enough that one saver never waits out the lock on a loaded machine.
        for (int i = 0; i < 25; ++i) {
            QString fehler;
            if (!PgnDatei::haengeAn(
                    pfad, QStringLiteral("[Event \"%1-%2\"]\n\n1. e4 *\n\n").arg(wer).arg(i),
                    fehler))
                ++fehlgeschlagen;
        }
        return fehlgeschlagen;
    };
    QFuture<int> a = QtConcurrent::run(speichern, 1);
    QFuture<int> b = QtConcurrent::run(speichern, 2);
    // result() waits for each saver, so both are done before the file is read and before the
    // captured path goes out of scope.
    QCOMPARE(a.result() + b.result(), 0);
    // Two savers with 25 games each make 50. If both read the same old content and then wrote, one
    // game would overwrite the other and the count would be lower.
    QCOMPARE(lies(pfad).count("[Event "), 50);
    QString meldungen;
    QCOMPARE(spieleVonPgnExtract(pfad, meldungen), 50);
}

// The file is not the one the dialog listed any more: deleting refuses.
void TestPgnDatei::geaendertSeitDemLesen_data() {
    QTest::addColumn<QByteArray>("danach"); // "<missing>": removed
    const QByteArray a = "[Event \"A\"]\n\n1. e4 *\n\n";
    const QByteArray b = "[Event \"B\"]\n\n1. d4 *\n\n";
    // The listed positions would still fit here, but the delete is refused all the same: any
    // change counts.
    QTest::newRow("a game appended") << a + b + "[Event \"C\"]\n\n1. c4 *\n\n";
    QTest::newRow("replaced by other games") << QByteArray("[Event \"X\"]\n\n1. f4 *\n\n");
    // Only the letter B has become Z, so comparing the file size would not notice it.
    QTest::newRow("same size, other bytes") << a + "[Event \"Z\"]\n\n1. d4 *\n\n";
    QTest::newRow("removed") << QByteArray("<missing>");
}
void TestPgnDatei::geaendertSeitDemLesen() {
    QFETCH(QByteArray, danach);
    const QString pfad = datei("Partien.pgn");
    QVERIFY(schreibe(pfad, "[Event \"A\"]\n\n1. e4 *\n\n[Event \"B\"]\n\n1. d4 *\n\n"));
    QString text;
    const QList<PgnKopf> gelistet = liste(*fPgn, pfad, text);
    QCOMPARE(gelistet.size(), 2);
    if (danach == "<missing>")
        QVERIFY(QFile::remove(pfad));
    else
        QVERIFY(schreibe(pfad, danach));
    QString fehler;
    QVERIFY(!Pgn::loeschePartien(text, bereiche(gelistet, {0}), pfad, fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral(
                 "Die Datei wurde seit dem Lesen verändert; es wurde nichts geschrieben:")),
             qPrintable(fehler));
    // In the row with the removed file, lies has to give "<missing>" for a path that does not
    // exist; the comparison then shows that the refused delete did not create the file again.
    QCOMPARE(lies(pfad), danach);
    QCOMPARE(
        uebrige(fOrdner.path(), danach == "<missing>" ? QStringList() : QStringList{"Partien.pgn"}),
        QStringList());
}

// Through the load dialog: a game appended by someone else while the dialog is open survives.
void TestPgnDatei::loeschenImDialogNachAenderung() {
    const QByteArray a = "[Event \"A\"]\n\n1. e4 *\n\n";
    const QByteArray b = "[Event \"B\"]\n\n1. d4 *\n\n";
    const QByteArray c = "[Event \"C\"]\n\n1. c4 *\n\n";
    const QString pfad = datei("Partien.pgn");
    QVERIFY(schreibe(pfad, a + b));
    // Points the dialog at the test file and away from the program's own folder.
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    gEinstellungen.PgnLadeDateiname = pfad;
    // Plays the user and the other instance. The order matters: the dialog has already listed two
    // games when the third is written, and the delete comes after that.
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        QTableWidget* t = d.findChild<QTableWidget*>();
        t->selectRow(0);
        schreibe(pfad, a + b + c); // another instance saves meanwhile
        d.findChild<QToolButton*>(QStringLiteral("deleteButton"))->click();
        return d.result();
    };
    QString meldung;
    // ladePartie gives false because no game was loaded. It does so after a successful delete as
    // well, so only meldung tells the two apart.
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung, QStringLiteral("Fehler Partien löschen"));
    QCOMPARE(lies(pfad), a + b + c);
    // The reason itself does not appear in meldung but in a message dialog, whose text the handler
    // from init has recorded.
    QVERIFY(!fMeldungen.isEmpty());
    QVERIFY2(
        fMeldungen.last().startsWith(QStringLiteral("Die Datei wurde seit dem Lesen verändert")),
        qPrintable(fMeldungen.last()));

    // unchanged, the same delete goes through
    fMeldungen.clear();
    // The dialog now opens on all three games, and removing the first leaves b and c.
    PgnLadenDialog::sTestAntwort = [&](PgnLadenDialog& d) {
        d.findChild<QTableWidget*>()->selectRow(0);
        d.findChild<QToolButton*>(QStringLiteral("deleteButton"))->click();
        return d.result();
    };
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung, QStringLiteral("Partie(n) gelöscht"));
    QCOMPARE(lies(pfad), b + c);
}

// A rewrite keeps the file's mode, and its owner where the process may set it.
void TestPgnDatei::rechteBleiben() {
#ifndef Q_OS_UNIX
    QSKIP("Unix modes");
#else
    const QString pfad = datei("Partien.pgn");
    QVERIFY(schreibe(pfad, "[Event \"A\"]\n\n1. e4 *\n\n[Event \"B\"]\n\n1. d4 *\n\n"));
    const QByteArray name = QFile::encodeName(pfad);
    // Read-only for everyone is not what a newly created file normally gets, so a mode that was
    // not carried over would show.
    QCOMPARE(::chmod(name.constData(), 0444), 0);
    const bool wurzel = ::geteuid() == 0;
    // Only root may give a file away. The ids differ from root's own, so a new file that kept the
    // owner of the process would be noticed.
    if (wurzel) QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    if (!QFileInfo(pfad).isWritable()) QSKIP("a read-only file cannot be rewritten by this user");

    QString text, fehler;
    const QList<PgnKopf> gelistet = liste(*fPgn, pfad, text);
    // Delete, append and replace run in turn on the same file. Each has to pass mode and owner on,
    // so looking once after the last one covers all three.
    QVERIFY2(Pgn::loeschePartien(text, bereiche(gelistet, {1}), pfad, fehler), qPrintable(fehler));
    QVERIFY(PgnDatei::haengeAn(pfad, QStringLiteral("[Event \"C\"]\n\n1. c4 *\n\n"), fehler));
    QVERIFY(PgnDatei::ersetze(pfad, QStringLiteral("[Event \"D\"]\n\n1. f4 *\n\n"), fehler));
    struct stat st;
    QCOMPARE(::stat(name.constData(), &st), 0);
    // The mask keeps the permission bits, including set-id and sticky, and drops the file type
    // that st_mode also holds.
    QCOMPARE(int(st.st_mode & 07777), 0444);
    if (wurzel) {
        QCOMPARE(int(st.st_uid), 65534);
        QCOMPARE(int(st.st_gid), 65534);
    }
    QCOMPARE(lies(pfad), QByteArray("[Event \"D\"]\n\n1. f4 *\n\n"));
#endif
}

// A game whose start position is refused is not loaded; the running game stays as it was.
void TestPgnDatei::fenAbgelehnt() {
    const QString pfad = datei("Partien.pgn");
    // The tags are complete and the move is ordinary; only the start position, a board without any
    // piece, gives a reason to refuse the game.
    QVERIFY(schreibe(pfad, "[Event \"Ort\"]\n[Site \"Turnier\"]\n[Date \"2023.11.26\"]\n"
                           "[White \"Anna\"]\n[Black \"Bert\"]\n"
                           "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n\n"));
    gEinstellungen.PgnLadenAusAppVerzeichnis = false;
    gEinstellungen.PgnLadeDateiname = pfad;
    // Starts from a known position with no moves, whatever the tests before it left in the shared
    // Controller.
    QVERIFY(fC->setFen(gStartFen) == 0);
    fC->neuesSpiel(0);
    // Header and position are noted before the load and compared afterwards.
    const PgnKopf vorher = fC->getPgn()->getKopf();
    QString vorherFen;
    fC->getFen(false, vorherFen);
    PgnLadenDialog::sTestAntwort = [](PgnLadenDialog& d) {
        d.findChild<QToolButton*>(QStringLiteral("okButton"))->click();
        return d.result();
    };
    QString meldung;
    QVERIFY(!fC->ladePartie(3, false, meldung, nullptr));
    QCOMPARE(meldung,
             QStringLiteral("Die Startstellung (FEN) der Partie wird nicht angenommen; die "
                            "Partie wird nicht geladen:"));
    // The refusal must be reported once and not again by a further step.
    QCOMPARE(fMeldungen.size(), 1);
    // The dialog names the game by its players, the value of the Site tag and the date, turned
    // from 2023.11.26 into 26.11.2023.
    QVERIFY2(fMeldungen.first().contains(QStringLiteral("Anna - Bert (Turnier, 26.11.2023)")),
             qPrintable(fMeldungen.first()));
    QVERIFY(fMeldungen.first().contains(QStringLiteral("8/8/8/8/8/8/8/8 w - - 0 1")));
    // The move 1. e4 of the refused game must not have reached the running one.
    QVERIFY(fC->getZugliste().isEmpty());
    QCOMPARE(fC->getPgn()->getKopf().weiss, vorher.weiss);
    QCOMPARE(fC->getPgn()->getKopf().fen, vorher.fen);
    QString nachherFen;
    fC->getFen(false, nachherFen);
    QCOMPARE(nachherFen, vorherFen);
}

// The dialogs are widgets, so this program needs a full application object, unlike tests of plain
// data.
QTEST_MAIN(TestPgnDatei)
#include "tst_pgndatei.moc"
