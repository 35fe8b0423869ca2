/*
 * Works SetzeFigurenForm, the panel for setting up a position, through its buttons, boxes and
 * keys, and reads the outcome from its getters and signals. A test hands the form a board with
 * aktualisiereFEN or a list of free items with aktiviereFigurenButtons, presses something and
 * counts the signals with QSignalSpy. OK stays locked until a position has arrived; it then emits
 * finishSetzeFiguren or brings up a message, which the hook MeldeDialog::sTestAntwort answers. The
 * form gets a null Controller except in datenverlust, which uses a real one to show that a running
 * game is left alone.
 */
#include "brett.h"
#include "controller.h"
#include "einstellungen.h"
#include "fenstellung.h"
#include "globals.h"
#include "hilfedialog.h"
#include "languages.h"
#include "meldedialog.h"
#include "setzefigurenform.h"

#include <QCheckBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {
// The order counts: freigaben writes one digit per entry, and the expected texts in aktiviere_data
// are read against it. White's five buttons come first, then Black's, so digit 5 is the white
// queen and digit 10 the black one. Kings have no button.
const char* const kPalette[] = {
    "wsBauerButton", "wsPferdButton", "wsLaeuferButton", "wsTurmButton", "wsDameButton",
    "swBauerButton", "swPferdButton", "swLaeuferButton", "swTurmButton", "swDameButton"};

// Returns null for an unknown object name; callers use the result without a check, so the names
// must match those in the form.
QToolButton* knopf(SetzeFigurenForm& f, const char* name) {
    return f.findChild<QToolButton*>(QLatin1String(name));
}
QCheckBox* box(SetzeFigurenForm& f, const char* name) {
    return f.findChild<QCheckBox*>(QLatin1String(name));
}

// The enabled palette buttons in table order as a text of ten digits.
QString freigaben(SetzeFigurenForm& f) {
    QString s;
    for (const char* name : kPalette)
        s += knopf(f, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Turns a FEN text into a board. Only the pieces survive: the side to move is read into a local
// and dropped, so tests pass it to the form separately. A nonzero code from leseFen ends the whole
// program through qFatal, since a bad FEN here is a mistake in the test itself.
Brett brettAus(const QString& fen) {
    FenStellung s;
    bool schwarz = false;
    if (s.leseFen(&schwarz, fen) != 0) qFatal("bad FEN in test");
    Brett b;
    s.holeBrett(b);
    return b;
}

// Both ends are included, so bereich(17, 24) gives eight numbers; if von is greater than bis the
// list is empty.
QList<int> bereich(int von, int bis) {
    QList<int> l;
    for (int i = von; i <= bis; ++i) l << i;
    return l;
}

// Shortens the constructor call to the two values that vary between tests, side to move and
// castling rights. The remaining arguments are fixed, with no data-loss check and no Controller.
struct Form {
    explicit Form(bool weissAmZug = true, quint32 rochaden = Rochaderechte::alle)
        : f(weissAmZug, false, false, rochaden, 264, nullptr) {}
    SetzeFigurenForm f;
};
} // namespace

class TestSetzeFigurenForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void gewaehlteFigurReihenfolge_data();
    void gewaehlteFigurReihenfolge();
    void nurEinKnopfGewaehlt();
    void aktiviere_data();
    void aktiviere();
    void gesperrterKnopfWirdAbgewaehlt();
    void brettKopie();
    void fen_data();
    void fen();
    void rochadeKommtNichtZurueck();
    void okAnfangsGesperrt();
    void okPrueftStellung_data();
    void okPrueftStellung();
    void brettKnoepfe();
    void hilfeFensterSchliesstMit();
    void datenverlust_data();
    void datenverlust();
    void tasten();
    void menschGegenMensch();

private:
    QTemporaryDir fHome;
};

void TestSetzeFigurenForm::initTestCase() {
    // Before any Controller exists, so its working folder is a scratch one.
    QVERIFY(fHome.isValid());
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
}

// gMenschGegenMensch and the message hook are shared by all tests, so each one starts from the
// same state. Language 0 is loaded because okPrueftStellung compares message texts; an empty
// return value means loading worked.
void TestSetzeFigurenForm::init() {
    gMenschGegenMensch = false;
    MeldeDialog::sTestAntwort = nullptr;
    QVERIFY(Languages::instance()->ladeSprache(0).isEmpty());
}

// Lists the piece number for each button: White's are negative, Black's positive, with the same
// amount for the same piece. Knight and bishop differ by one, 360 and 361, so that the number
// alone tells them apart. With no button checked the result is 0.
void TestSetzeFigurenForm::gewaehlteFigurReihenfolge_data() {
    QTest::addColumn<QStringList>("angehakt");
    QTest::addColumn<int>("figur");
    QTest::newRow("keiner") << QStringList{} << 0;
    QTest::newRow("weisser Bauer") << QStringList{"wsBauerButton"} << -120;
    QTest::newRow("weisser Springer") << QStringList{"wsPferdButton"} << -360;
    QTest::newRow("weisser Laeufer") << QStringList{"wsLaeuferButton"} << -361;
    QTest::newRow("weisser Turm") << QStringList{"wsTurmButton"} << -600;
    QTest::newRow("weisse Dame") << QStringList{"wsDameButton"} << -1100;
    QTest::newRow("schwarzer Bauer") << QStringList{"swBauerButton"} << 120;
    QTest::newRow("schwarzer Springer") << QStringList{"swPferdButton"} << 360;
    QTest::newRow("schwarzer Laeufer") << QStringList{"swLaeuferButton"} << 361;
    QTest::newRow("schwarzer Turm") << QStringList{"swTurmButton"} << 600;
    QTest::newRow("schwarze Dame") << QStringList{"swDameButton"} << 1100;
    // The black queen is checked first, yet the white rook is returned: the palette order decides,
    // not the order of checking.
    QTest::newRow("mehrere: der erste zaehlt")
        << QStringList{"swDameButton", "wsTurmButton"} << -600;
    QTest::newRow("mehrere schwarze") << QStringList{"swDameButton", "swPferdButton"} << 360;
}

void TestSetzeFigurenForm::gewaehlteFigurReihenfolge() {
    QFETCH(QStringList, angehakt);
    QFETCH(int, figur);
    Form t;
    // setChecked does not emit clicked, which is how several buttons can be checked at once here;
    // nurEinKnopfGewaehlt shows that real clicks leave one.
    for (const QString& name : angehakt) t.f.findChild<QToolButton*>(name)->setChecked(true);
    QCOMPARE(t.f.gewaehlteFigur(), figur);
}

// A click on a second button releases the first, and each click also emits FigurAbwaehlen, so the
// count is 2 after two clicks.
void TestSetzeFigurenForm::nurEinKnopfGewaehlt() {
    Form t;
    QSignalSpy abgewaehlt(&t.f, &SetzeFigurenForm::FigurAbwaehlen);
    knopf(t.f, "swTurmButton")->click();
    QCOMPARE(t.f.gewaehlteFigur(), 600);
    knopf(t.f, "wsDameButton")->click();
    QCOMPARE(t.f.gewaehlteFigur(), -1100);
    QVERIFY(!knopf(t.f, "swTurmButton")->isChecked());
    QCOMPARE(abgewaehlt.count(), 2);
    // a press on the panel's free area clears the palette
    QTest::mouseClick(&t.f, Qt::LeftButton, Qt::NoModifier, QPoint(2, t.f.height() - 2));
    QCOMPARE(t.f.gewaehlteFigur(), 0);
    QCOMPARE(abgewaehlt.count(), 3);
}

// The first column lists the item numbers still free, the second the palette buttons that must
// then be enabled, as freigaben writes them. One free item of a kind is enough to enable its
// button.
void TestSetzeFigurenForm::aktiviere_data() {
    QTest::addColumn<QList<int>>("frei");
    QTest::addColumn<QString>("knoepfe");
    QTest::newRow("nichts frei") << QList<int>{} << "0000000000";
    QTest::newRow("nur Item 7") << QList<int>{7} << "1000000000";
    QTest::newRow("nur Item 8") << QList<int>{8} << "0100000000";
    // 15 is the white queen and 32 the black one, hence digits 5 and 10.
    QTest::newRow("Ersatzdamen 15 und 32") << QList<int>{15, 32} << "0000100001";
    QTest::newRow("alles frei") << bereich(0, 33) << "1111111111";
    QTest::newRow("schwarze Bauern 17-24") << bereich(17, 24) << "0000010000";
    QTest::newRow("Koenige zaehlen nicht") << QList<int>{16, 33} << "0000000000";
    // For White, 9, 11 and 13 free knight, bishop and rook; 26, 28 and 30 do the same for Black.
    // Pawns and queens stay locked.
    QTest::newRow("je ein zweites Item") << QList<int>{9, 11, 13, 26, 28, 30} << "0111001110";
}

void TestSetzeFigurenForm::aktiviere() {
    QFETCH(QList<int>, frei);
    QFETCH(QString, knoepfe);
    Form t;
    // Everything is enabled and checked first, so the second call has to both lock and uncheck the
    // buttons whose pieces have run out.
    t.f.aktiviereFigurenButtons(bereich(0, 33));
    for (const char* name : kPalette) knopf(t.f, name)->setChecked(true);
    t.f.aktiviereFigurenButtons(frei);
    QCOMPARE(freigaben(t.f), knoepfe);
    for (const char* name : kPalette)
        if (!knopf(t.f, name)->isEnabled()) QVERIFY2(!knopf(t.f, name)->isChecked(), name);
    // With every button locked there must be no chosen piece left that could still be put on the
    // board.
    if (frei.isEmpty()) QCOMPARE(t.f.gewaehlteFigur(), 0);
}

// Follows one button through losing its last piece and getting one back. Item 8 is a white knight
// and so is item 9, so either of them enables wsPferdButton.
void TestSetzeFigurenForm::gesperrterKnopfWirdAbgewaehlt() {
    Form t;
    QSignalSpy abgewaehlt(&t.f, &SetzeFigurenForm::FigurAbwaehlen);
    t.f.aktiviereFigurenButtons(QList<int>{8, 15});
    knopf(t.f, "wsPferdButton")->click();
    QCOMPARE(t.f.gewaehlteFigur(), -360);
    // The click above has already emitted the signal. Clearing the spy shows that the locking
    // itself emits nothing.
    abgewaehlt.clear();
    t.f.aktiviereFigurenButtons(QList<int>{15});
    QCOMPARE(t.f.gewaehlteFigur(), 0);
    QVERIFY(!knopf(t.f, "wsPferdButton")->isEnabled());
    QCOMPARE(abgewaehlt.count(), 0);
    // the knight comes back free: enabled again, but not chosen
    t.f.aktiviereFigurenButtons(QList<int>{9, 15});
    QVERIFY(knopf(t.f, "wsPferdButton")->isEnabled());
    QVERIFY(!knopf(t.f, "wsPferdButton")->isChecked());
}

// setBrett must take a copy: the caller's board is changed afterwards, and getBrett still returns
// the position as it was handed over.
void TestSetzeFigurenForm::brettKopie() {
    Form t;
    Brett b = brettAus(gStartFen);
    t.f.setBrett(b, false, true);
    const Brett original = b;
    b[96] = 0;
    b[50] = -1800;
    Brett zurueck{};
    // Both flags start out as the opposite of what is expected, so they pass only if getBrett
    // really writes them.
    bool weissUnten = true, markierung = false;
    t.f.getBrett(zurueck, weissUnten, markierung);
    QVERIFY(zurueck == original);
    QCOMPARE(weissUnten, false);
    QCOMPARE(markierung, true);

    // the raw-array pair keeps the same copy
    qint32 roh[122];
    bool w2 = true, m2 = false;
    // The board behind this pointer is a temporary that dies at the end of the statement, so the
    // form has to copy all 122 values during the call.
    t.f.setBrett(brettAus(gLeeresBrettFen).data(), true, false);
    t.f.getBrett(roh, &w2, &m2);
    QVERIFY(std::equal(roh, roh + 122, brettAus(gLeeresBrettFen).begin()));
    QCOMPARE(w2, true);
    QCOMPARE(m2, false);
}

// Side to move and castling rights come from the form, not from the FEN that supplied the board. A
// right appears in the result only if the form holds it and the pieces allow it.
void TestSetzeFigurenForm::fen_data() {
    QTest::addColumn<QString>("brett");
    QTest::addColumn<bool>("weissAmZug");
    QTest::addColumn<quint32>("rochaden");
    QTest::addColumn<QString>("fen");
    const QString ohneTurmH1 =
        QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w - - 0 1");
    QTest::newRow("Startbrett") << gStartFen << true << Rochaderechte::alle << gStartFen;
    QTest::newRow("Startbrett, schwarz am Zug")
        << gStartFen << false << Rochaderechte::alle
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
    // The input FEN names no castling rights, but the form was given all four. Only K is lost,
    // because the rook on h1 is missing, and "Qkq" remains.
    QTest::newRow("Turm h1 fehlt")
        << ohneTurmH1 << true << Rochaderechte::alle
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w Qkq - 0 1");
    QTest::newRow("leeres Brett") << gLeeresBrettFen << true << Rochaderechte::alle
                                  << gLeeresBrettFen;
    QTest::newRow("keine Rochade angehakt")
        << gStartFen << true << 0u
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    QTest::newRow("nur schwarz klein")
        << gStartFen << true << Rochaderechte::setze(0, Rochaderechte::schwarzKurz, true)
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w k - 0 1");
    // The board carries neither en passant square nor counters, so "d6 0 3" comes back as "- 0 1".
    QTest::newRow("Zaehler und en passant fallen weg")
        << QStringLiteral("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3") << true
        << Rochaderechte::alle
        << QStringLiteral("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
}

void TestSetzeFigurenForm::fen() {
    QFETCH(QString, brett);
    QFETCH(bool, weissAmZug);
    QFETCH(quint32, rochaden);
    QFETCH(QString, fen);
    Form t(weissAmZug, rochaden);
    // Before the first aktualisiereFEN there is no position, and getFEN says so with an empty
    // text.
    QVERIFY(t.f.getFEN().isEmpty());
    t.f.aktualisiereFEN(brettAus(brett));
    QCOMPARE(t.f.getFEN(), fen);
}

// Losing a rook clears the castling box for good: putting the rook back makes the box usable
// again, but only the user can tick it.
void TestSetzeFigurenForm::rochadeKommtNichtZurueck() {
    Form t;
    Brett b = brettAus(gStartFen);
    // Index 99 is h1, and -600 is a white rook. Setting 79 moves the rook up its file, so no piece
    // is lost and only the castling right on that side goes.
    b[99] = 0;
    b[79] = -600;
    t.f.aktualisiereFEN(b);
    QVERIFY(!box(t.f, "RochadeWsKleinCheckBox")->isEnabled());
    QVERIFY(!box(t.f, "RochadeWsKleinCheckBox")->isChecked());
    QVERIFY(box(t.f, "RochadeWsGrossCheckBox")->isChecked());
    b[79] = 0;
    b[99] = -600;
    t.f.aktualisiereFEN(b);
    QVERIFY(box(t.f, "RochadeWsKleinCheckBox")->isEnabled());
    QVERIFY(!box(t.f, "RochadeWsKleinCheckBox")->isChecked());
    QCOMPARE(t.f.getFEN(),
             QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Qkq - 0 1"));

    // the empty board leaves every castling box off and disabled
    t.f.aktualisiereFEN(brettAus(gLeeresBrettFen));
    for (const char* n : {"RochadeWsGrossCheckBox", "RochadeWsKleinCheckBox",
                          "RochadeSwGrossCheckBox", "RochadeSwKleinCheckBox"}) {
        QVERIFY2(!box(t.f, n)->isEnabled(), n);
        QVERIFY2(!box(t.f, n)->isChecked(), n);
    }
}

void TestSetzeFigurenForm::okAnfangsGesperrt() {
    Form t;
    QSignalSpy fertig(&t.f, &SetzeFigurenForm::finishSetzeFiguren);
    t.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.f));
    QVERIFY(!knopf(t.f, "okButton")->isEnabled());
    // The key must respect the locked button too, not just the mouse.
    QTest::keyClick(&t.f, Qt::Key_Return);
    QCOMPARE(fertig.count(), 0);
    t.f.aktualisiereFEN(brettAus(gStartFen));
    t.f.setOkButtonEnabled(false);
    QVERIFY(!knopf(t.f, "okButton")->isEnabled());
    // OK was locked by hand just before. Changing the side to move makes a new position to judge,
    // so it becomes available again.
    box(t.f, "weissAmZugCheckBox")->click();
    QVERIFY(knopf(t.f, "okButton")->isEnabled());
    QVERIFY(t.f.kormetaHatWeiss() == box(t.f, "KormetaHatWeissCheckBox")->isChecked());
}

// The last column is the number of the expected message text, 0 standing for an accepted position.
// Three rows share 2111: the side not to move is in check, White is mated on the back rank, and
// White has no legal move without being in check.
void TestSetzeFigurenForm::okPrueftStellung_data() {
    QTest::addColumn<QString>("stellung");
    QTest::addColumn<bool>("weissAmZug");
    QTest::addColumn<int>("textNummer");
    // 0: accepted
    QTest::newRow("Grundstellung") << gStartFen << true << 0;
    QTest::newRow("schwarzer Koenig angegriffen, weiss am Zug")
        << QStringLiteral("4k3/8/8/8/8/8/8/4R1K1 w - - 0 1") << true << 2111;
    QTest::newRow("weisser Koenig angegriffen, schwarz am Zug")
        << QStringLiteral("4r1k1/8/8/8/8/8/8/4K3 b - - 0 1") << false << 2110;
    QTest::newRow("weiss matt") << QStringLiteral("7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1") << true
                                << 2111;
    QTest::newRow("weiss patt") << QStringLiteral("7k/8/8/8/8/8/5q2/7K w - - 0 1") << true << 2111;
}

void TestSetzeFigurenForm::okPrueftStellung() {
    QFETCH(QString, stellung);
    QFETCH(bool, weissAmZug);
    QFETCH(int, textNummer);
    // The side is passed from its own column because brettAus drops the one in the FEN.
    Form t(weissAmZug, 0);
    QSignalSpy fertig(&t.f, &SetzeFigurenForm::finishSetzeFiguren);
    QString gezeigt;
    MeldeDialog::sTestAntwort = [&gezeigt](MeldeDialog& d) {
        gezeigt = d.findChild<QTextBrowser*>()->toPlainText().trimmed();
        return 1;
    };
    t.f.aktualisiereFEN(brettAus(stellung));
    // click does nothing on a disabled button, so this also relies on aktualisiereFEN having
    // unlocked OK.
    knopf(t.f, "okButton")->click();
    if (textNummer == 0) {
        QCOMPARE(fertig.count(), 1);
        QVERIFY(gezeigt.isEmpty());
    } else {
        QCOMPARE(fertig.count(), 0);
        QCOMPARE(gezeigt, Languages::instance()->text(textNummer, QString()));
    }
}

void TestSetzeFigurenForm::brettKnoepfe() {
    // Castling rights start at none, so the ticked boxes further down can only come from the start
    // position button.
    Form t(true, 0);
    QSignalSpy fen(&t.f, &SetzeFigurenForm::FENaufBrettSetzen);
    QSignalSpy tausch(&t.f, &SetzeFigurenForm::SeitenTauschSetzeFiguren);
    QSignalSpy abbruch(&t.f, &SetzeFigurenForm::cancelSetzeFiguren);
    knopf(t.f, "StartbrettButton")->click();
    // takeFirst also removes the signal from the spy, so the next check sees only what its own
    // button sent.
    QCOMPARE(fen.takeFirst().at(0).toString(), gStartFen);
    for (const char* n : {"RochadeWsGrossCheckBox", "RochadeWsKleinCheckBox",
                          "RochadeSwGrossCheckBox", "RochadeSwKleinCheckBox"})
        QVERIFY2(box(t.f, n)->isChecked(), n);
    knopf(t.f, "leeresBrettButton")->click();
    QCOMPARE(fen.takeFirst().at(0).toString(), gLeeresBrettFen);
    knopf(t.f, "seiteTauschenButton")->click();
    QCOMPARE(tausch.count(), 1);
    QVERIFY(knopf(t.f, "okButton")->isEnabled());
    knopf(t.f, "cancelButton")->click();
    QCOMPARE(abbruch.count(), 1);
}

// The help window belongs to no parent, so Qt does not delete it along with the form; the form has
// to close it itself.
void TestSetzeFigurenForm::hilfeFensterSchliesstMit() {
    // A QPointer turns null when its object is destroyed, which allows the check after the form is
    // gone. A plain pointer would dangle.
    QPointer<HilfeDialog> hilfe;
    {
        Form t;
        knopf(t.f, "hilfeButton")->click();
        hilfe = t.f.findChild<HilfeDialog*>();
        QVERIFY(!hilfe); // the help window has no parent
        const auto fenster = QApplication::topLevelWidgets();
        for (QWidget* w : fenster)
            if (auto* h = qobject_cast<HilfeDialog*>(w)) hilfe = h;
        QVERIFY(hilfe);
        QVERIFY(hilfe->isVisible());
        // a second press opens no second window
        knopf(t.f, "hilfeButton")->click();
        int anzahl = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<HilfeDialog*>(w)) ++anzahl;
        QCOMPARE(anzahl, 1);
    }
    // Carries out pending deleteLater requests by hand, as no event loop runs between the end of
    // the block and the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(hilfe.isNull());
}

// Columns are: whether to check, the answer given, how often the user is asked, and how often
// finishSetzeFiguren is sent. A refusal asks once and finishes nothing; without the check there is
// no question and the form finishes directly.
void TestSetzeFigurenForm::datenverlust_data() {
    QTest::addColumn<bool>("pruefen");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<int>("fragen");
    QTest::addColumn<int>("fertig");
    QTest::newRow("abgelehnt") << true << 0 << 1 << 0;
    QTest::newRow("bestaetigt") << true << 1 << 1 << 1;
    QTest::newRow("gespeichertes Spiel") << false << 0 << 0 << 1;
}

void TestSetzeFigurenForm::datenverlust() {
    QFETCH(bool, pruefen);
    QFETCH(int, antwort);
    // Answers whatever comes up while the game is started. The counting hook is installed only
    // later, so such messages cannot spoil the count.
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    Controller controller;
    controller.neuesSpiel(0);
    qint32 vorher[122];
    controller.getBrett(vorher);
    // A history and the switched-on warning are the same in all rows; only the flag passed to the
    // constructor decides whether the question may appear.
    gHistorienLaenge = 4;
    gEinstellungen.HinweisDatenverlust = true;
    int fragen = 0;
    MeldeDialog::sTestAntwort = [&fragen, antwort](MeldeDialog&) {
        ++fragen;
        return antwort;
    };
    SetzeFigurenForm f(false, false, pruefen, 0, 264, &controller);
    QSignalSpy fertig(&f, &SetzeFigurenForm::finishSetzeFiguren);
    // A position that passes the other checks, with Black to move and White's king not attacked,
    // so the only possible message is the question about lost data.
    f.aktualisiereFEN(brettAus(QStringLiteral("4k3/8/8/8/8/8/q7/4K3 b - - 0 1")));
    knopf(f, "okButton")->click();
    QTEST(fragen, "fragen");
    QTEST(int(fertig.count()), "fertig");
    // the check leaves the running game's position alone
    qint32 nachher[122];
    controller.getBrett(nachher);
    QVERIFY(std::equal(vorher, vorher + 122, nachher));
    gHistorienLaenge = 0;
}

// Each key must send exactly one signal. Esc only reports the cancel, and the same form can still
// finish afterwards with the keypad's Enter; Return is covered in okAnfangsGesperrt.
void TestSetzeFigurenForm::tasten() {
    Form t;
    QSignalSpy fen(&t.f, &SetzeFigurenForm::FENaufBrettSetzen);
    QSignalSpy tausch(&t.f, &SetzeFigurenForm::SeitenTauschSetzeFiguren);
    QSignalSpy abbruch(&t.f, &SetzeFigurenForm::cancelSetzeFiguren);
    QSignalSpy fertig(&t.f, &SetzeFigurenForm::finishSetzeFiguren);
    t.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.f));
    QTest::keyClick(&t.f, Qt::Key_F2);
    QCOMPARE(fen.count(), 1);
    QTest::keyClick(&t.f, Qt::Key_F3);
    QCOMPARE(tausch.count(), 1);
    QTest::keyClick(&t.f, Qt::Key_Escape);
    QCOMPARE(abbruch.count(), 1);
    t.f.aktualisiereFEN(brettAus(gStartFen));
    QTest::keyClick(&t.f, Qt::Key_Enter);
    QCOMPARE(fertig.count(), 1);
}

void TestSetzeFigurenForm::menschGegenMensch() {
    // Set before the form is built, so that the constructor already sees it. The box is then
    // locked, but the value passed in can still be read through kormetaHatWeiss.
    gMenschGegenMensch = true;
    SetzeFigurenForm f(true, true, false, 0, 264, nullptr);
    QVERIFY(!box(f, "KormetaHatWeissCheckBox")->isEnabled());
    QVERIFY(f.kormetaHatWeiss());
    gMenschGegenMensch = false;
}

QTEST_MAIN(TestSetzeFigurenForm)
#include "tst_setzefigurenform.moc"
