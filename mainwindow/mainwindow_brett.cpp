// The board scene, the captured-pieces view, board clicks and the display of a move.
#include "mainwindow.h"

#include "brettitems.h"
#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "meldedialog.h"
#include "notation.h"
#include "ui_mainwindow.h"
#include "wandlungdialog.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QListWidgetItem>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

namespace {

// Draws the chess position as a graphics scene and turns clicks into moves. Squares are numbers in
// a grid ten wide, and a fixed stock of 34 piece items is shown, hidden and moved, with
// fFigurIndex mapping squares to items. A click passes from feldGeklickt to feldAuswaehlen, which
// collects start and target, and on to zugAusfuehren, which has the controller make the move,
// updates list and buttons and starts the animation. animationBeendet then hides the captured
// piece and refreshes the captured view. initBrett and initFriedhof must run first, because the
// other methods index the item lists they fill.
const char* const kBildNamen[6] = {"Bauer", "Pferd", "Laeufer", "Turm", "Dame", "Koenig"};

// Item kind of a piece item index 0..16 (white) or 17..33 (black): 0 pawn ... 5 king.
int artVonItem(int index) {
    // Each colour owns 17 items in the same order: eight pawns, four pairs and the king last.
    // Index 29 gives 12, the first rook of black.
    const int i = index % 17;
    if (i < 8) return 0;
    if (i < 10) return 1;
    if (i < 12) return 2;
    if (i < 14) return 3;
    if (i < 16) return 4;
    return 5;
}

// The picture of a kind (0 pawn ... 5 king) in a colour.
QPixmap bild(int art, bool schwarz) {
    // The kind indexes kBildNamen unchecked, so callers must pass 0 to 5 and the order of the
    // names must match the kind numbers.
    return QPixmap(QStringLiteral(":/Figuren/") + QLatin1String(kBildNamen[art]) +
                   (schwarz ? QStringLiteral("SW2") : QStringLiteral("WS2")));
}

QPixmap figurBild(int index) {
    return bild(artVonItem(index), index >= 17);
}

// Where the drawn part of a piece picture ends on the right (the pictures have a clear
// margin); the captured pieces' last column must end inside the view.
int bildEndeRechts() {
    // Worked out once, on the first call, and then kept. A QPixmap needs the running GUI
    // application, so this could not be a constant set up before it starts.
    static const int ende = [] {
        const QImage dame = figurBild(14).toImage().convertToFormat(QImage::Format_ARGB32);
        int rechts = 0;
        // Each row is scanned only from the right edge found so far, since a pixel further left
        // cannot move it. Pixels with an alpha of 32 or less count as clear margin.
        for (int y = 0; y < dame.height(); ++y)
            for (int x = rechts; x < dame.width(); ++x)
                if (qAlpha(dame.pixel(x, y)) > 32) rechts = x + 1;
        return rechts;
    }();
    return ende;
}

// First item of the pair of a piece code (knight 8, bishop 10, rook 12, queen 14).
int paarAnfang(int code) {
    // Kinds 1 to 4 map to 8, 10, 12 and 14. Pawns, kings and codes that are no piece give -1,
    // because they have no pair.
    const int art = figurArt(code);
    return art >= 1 && art <= 4 ? 6 + 2 * art : -1;
}

// The picture of a piece code.
QPixmap bildFuer(int code) {
    // Piece codes are negative for white and positive for black. A code without a kind is raised
    // to 0, so it yields a pawn picture instead of reading before the name table.
    return bild(qMax(0, figurArt(code)), code > 0);
}

// A hidden item for a knight, bishop, rook or queen: one of its kind's pair, else the item
// of a pawn of its colour, which then shows the piece. A side has no more pawns and pieces
// promoted beyond the pairs together than it has pawn items. -1 for other codes.
int freiesItemFuer(const QVector<PictureItem*>& figuren, int code) {
    // Visibility is the only sign that an item is taken, so the caller must hide an item before it
    // can be handed out and show the returned one before asking again.
    const int basis = code > 0 ? 17 : 0;
    const int erstes = paarAnfang(code);
    if (erstes < 0) return -1;
    for (int i : {basis + erstes, basis + erstes + 1})
        if (!figuren[i]->isVisible()) return i;
    for (int i = basis; i < basis + 8; ++i) {
        if (figuren[i]->isVisible()) continue;
        figuren[i]->setPixmap(bildFuer(code));
        // The stored code marks a pawn item that is standing in for another piece; zeigtBauer
        // reads it to know when the pawn picture has to be restored.
        figuren[i]->setData(0, code);
        return i;
    }
    return -1;
}

// A pawn item shows its pawn again.
void zeigtBauer(PictureItem* item, int index) {
    if (item->data(0).toInt() == 0) return;
    item->setPixmap(figurBild(index));
    item->setData(0, 0);
}

} // namespace

// Turning the board maps a square to 121 minus its number, as 22 and 99 are opposite corners.
// Square 22 lies at (-280, -280) with white at the bottom and at (210, 210) with black there.
QPointF MainWindow::feldEcke(int feld, bool weissUnten) {
    const int d = weissUnten ? feld : 121 - feld;
    return QPointF((d % 10 - 6) * 70, (d / 10 - 6) * 70);
}

// Adding 6 moves the scene's centre to column 6 and row 6, the reverse of feldEcke. The point (0,
// 0) gives square 66 with white at the bottom and 121 - 66 = 55 with black there.
int MainWindow::feldAusSzenenPunkt(QPointF punkt, bool weissUnten) {
    const int spalte = int(punkt.x() / 70.0 + 6);
    const int zeile = int(punkt.y() / 70.0 + 6);
    const int s = spalte + 10 * zeile;
    return weissUnten ? s : 121 - s;
}

void MainWindow::initBrett() {
    fAusgewaehltesFeld = 0;
    QPen stift(Qt::black, 1);
    // A cosmetic pen stays one pixel wide whatever scale onSetzeTransform gives the view.
    stift.setCosmetic(true);
    fBrettScene = new QGraphicsScene(this);
    // The squares are appended row by row from the top left, so a tile's index is 8 * row + column
    // as displayed. The colouring methods depend on this order.
    for (int y = -280; y <= 210; y += 70) {
        for (int x = -280; x <= 210; x += 70) {
            auto* feld = new CustomItem();
            feld->setRect(x, y, 70, 70);
            feld->setPen(stift);
            fFelder.append(feld);
            fBrettScene->addItem(feld);
        }
    }
    FelderFarbenZuruecksetzen();
    fBrettScene->addRect(-288, -288, 576, 576, stift);
    fBrettScene->addRect(-310, -310, 620, 620, stift);
    QFont schrift;
    schrift.setPixelSize(gSchriftNormal);
    for (int i = 0; i < 32; ++i) {
        auto* text = new QGraphicsSimpleTextItem();
        text->setBrush(QBrush(Qt::black));
        text->setFont(schrift);
        fKoordinaten.append(text);
        fBrettScene->addItem(text);
    }
    // An item's index fixes its colour and home kind for good: 0 to 16 white, 17 to 33 black.
    // artVonItem, freiesItemFuer and the captured view all rely on it.
    fFiguren.resize(34);
    for (int i = 17; i < 34; ++i) fFiguren[i] = new PictureItem(figurBild(i), this);
    for (int i = 0; i < 17; ++i) fFiguren[i] = new PictureItem(figurBild(i), this);
    for (PictureItem* f : fFiguren) {
        f->setTransformationMode(Qt::SmoothTransformation);
        fBrettScene->addItem(f);
    }
    fMarkStart = fBrettScene->addPixmap(QPixmap(QStringLiteral(":/Figuren/MarkStart")));
    fMarkEnd = fBrettScene->addPixmap(QPixmap(QStringLiteral(":/Figuren/MarkEnd")));
    // The area the view is fitted to (onSetzeTransform). Fixed, so that a piece that swings
    // past the frame while it moves does not grow the scene and shift the board in the view.
    fBrettScene->setSceneRect(-315, -315, 630, 630);
    ui->graphicsView->setScene(fBrettScene);
}

void MainWindow::zeichneKoordinaten() {
    // The 32 texts are four groups of eight: letters above, letters below, digits left, digits
    // right. With black at the bottom the letters run from H to A and the digits from 1 at the top
    // to 8.
    for (int i = 0; i < 8; ++i) {
        const qreal p = -250 + 70 * i;
        const QString buchstabe = gWeissUnten ? QString(QChar('A' + i)) : QString(QChar('H' - i));
        const QString ziffer = QString::number(gWeissUnten ? 8 - i : i + 1);
        fKoordinaten[i]->setText(buchstabe);
        fKoordinaten[i]->setPos(p, -307);
        fKoordinaten[i + 8]->setText(buchstabe);
        fKoordinaten[i + 8]->setPos(p, 293);
        fKoordinaten[i + 16]->setText(ziffer);
        fKoordinaten[i + 16]->setPos(-303, p - 10);
        fKoordinaten[i + 24]->setText(ziffer);
        fKoordinaten[i + 24]->setPos(297, p - 10);
    }
}

void MainWindow::FigurenAufstellen(bool koenigMarkieren) {
    fFigurIndex.clear();
    // All items are hidden first because a visible one counts as taken; without this the search
    // for free items would run out and pieces would be missing.
    for (PictureItem* f : fFiguren) f->setVisible(false);
    for (int s = 22; s <= 99; ++s) {
        const int code = fBrett[s];
        // The range 22 to 99 also crosses the edge cells between the rows; these and empty squares
        // have no kind and are skipped.
        if (figurArt(code) < 0) continue;
        const int betrag = qAbs(code);
        const int basis = code > 0 ? 17 : 0;
        int index = -1;
        if (betrag == Figur::Bauer) {
            for (int i = basis; i < basis + 8; ++i)
                if (!fFiguren[i]->isVisible()) {
                    index = i;
                    zeigtBauer(fFiguren[i], i);
                    break;
                }
            // A ninth pawn of one colour finds no item and stays undrawn, without an entry in
            // fFigurIndex.
            if (index < 0) continue;
        } else if (betrag == Figur::Koenig) {
            index = basis + 16;
        } else {
            index = freiesItemFuer(fFiguren, code);
            if (index < 0) continue;
        }
        fFiguren[index]->setPos(feldEcke(s, gWeissUnten));
        fFiguren[index]->setVisible(true);
        fFigurIndex[s] = index;
        // Marks the king of the side to move: white pieces have negative codes and fSeite is 0 for
        // white. Only this tile is painted, so an earlier colouring of the others remains.
        if (betrag == Figur::Koenig && koenigMarkieren && (code < 0) == (fSeite == 0)) {
            const int kachel = feldIndex64(s, gWeissUnten);
            if (kachel >= 0 && kachel < 64)
                fFelder[kachel]->setBrush(code < 0 ? QBrush(QColor(QStringLiteral("#FF8888")))
                                                   : QBrush(QColor(255, 100, 100)));
        }
    }
}

// Lists the hidden items in ascending order, so items of one colour and kind stand together, which
// FriedhofAktualisieren needs for stacking. A captured piece counts only once its item has been
// hidden.
void MainWindow::aktualisiereFreieFiguren() {
    fFreieFiguren.clear();
    for (int i = 0; i < fFiguren.size(); ++i)
        if (!fFiguren[i]->isVisible()) fFreieFiguren.append(i);
}

void MainWindow::FelderFarbenZuruecksetzen() {
    const int design = gEinstellungen.Brettdesign;
    // With any other design number the tiles keep the brushes they have.
    if (design != 0 && design != 1) return;
    QBrush hell, dunkel;
    if (design == 1) {
        hell = QBrush(QPixmap(QStringLiteral(":/Bilder/HolzHell")));
        dunkel = QBrush(QPixmap(QStringLiteral(":/Bilder/HolzDunkel")));
    } else {
        hell = QBrush(QColor(255, 255, 255));
        dunkel = QBrush(QColor(160, 160, 164));
    }
    for (int i = 0; i < fFelder.size(); ++i) {
        // Works on display tiles, with the top left one light. A half turn of the board keeps
        // every square's colour, so the side shown at the bottom does not matter.
        const bool istHell = ((i / 8) + (i % 8)) % 2 == 0;
        fFelder[i]->setBrush(istHell ? hell : dunkel);
    }
}

void MainWindow::FelderFaerben(QList<int> felder) {
    // Resetting first removes earlier highlights and also the red mark of a king in check.
    FelderFarbenZuruecksetzen();
    for (int s : felder) {
        const int kachel = feldIndex64(s, gWeissUnten);
        if (kachel < 0 || kachel > 63) {
            Controller::zeigeMeldung(QStringLiteral("MainWindow::FelderFaerben _kachelindex= ") +
                                     QString::number(kachel));
            continue;
        }
        // Finds the shade from the square number by taking off the row offset: 22 gives 22, even
        // and light; 32 gives 31, odd and dark.
        const bool dunkel = (s - (s / 10 - 2)) % 2 != 0;
        fFelder[kachel]->setBrush(dunkel ? QBrush(QColor(136, 255, 136))
                                         : QBrush(QColor(204, 255, 204)));
    }
}

void MainWindow::onSetzeTransform() {
    onSetzeTransform(QStringLiteral("Default"));
}

void MainWindow::onSetzeTransform(QString) {
    const int v = qMin(ui->graphicsView->width(), ui->graphicsView->height());
    // The scene area is 630 units wide and high, so the shorter side of the view decides the scale
    // and the whole board fits.
    const qreal faktor = v / 630.0;
    const int m = qMin(ui->centralWidget->width(), ui->centralWidget->height());
    const int gross = qMax(ui->centralWidget->width(), ui->centralWidget->height());
    // The board's share is the shorter side in percent of the longer: 600 by 800 gives 75 to 25.
    // An area of size zero falls back to 50, which avoids a division by zero.
    const int k = gross > 0 ? 100 * m / gross : 50;
    ui->OberstesLayout->setStretch(0, k);
    ui->OberstesLayout->setStretch(1, 100 - k);
    // scale() multiplies onto the present transform, so without the reset the factors of
    // successive calls would pile up.
    ui->graphicsView->resetTransform();
    ui->graphicsView->scale(faktor, faktor);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    ui->OberstesLayout->setDirection(height() > width() ? QBoxLayout::TopToBottom
                                                        : QBoxLayout::LeftToRight);
    onSetzeTransform(QStringLiteral("resizeEvent"));
    // Starting a running timer begins its wait anew, so during a drag it fires only 100 ms after
    // the last resize.
    fTransformTimer->start(100);
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    onSetzeTransform(QStringLiteral("showEvent"));
    event->accept();
}

void MainWindow::initFriedhof() {
    fFriedhofScene = new QGraphicsScene(this);
    ui->FriedhofView->setScene(fFriedhofScene);
    ui->FriedhofView->setStyleSheet(QStringLiteral("QGraphicsView { ") + gStyleColorBack0 +
                                    QStringLiteral("}"));
    ui->FriedhofView->setFixedHeight(140);
    ui->FriedhofView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The items use the same indices as fFiguren, so a number from fFreieFiguren selects the
    // matching picture here directly.
    fFriedhofFiguren.resize(34);
    for (int i = 17; i < 34; ++i) fFriedhofFiguren[i] = new QGraphicsPixmapItem(figurBild(i));
    for (int i = 0; i < 17; ++i) fFriedhofFiguren[i] = new QGraphicsPixmapItem(figurBild(i));
    for (QGraphicsPixmapItem* f : fFriedhofFiguren) fFriedhofScene->addItem(f);
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setPixelSize(gSchrift22);
    schrift.setWeight(75);
    fFriedhofBauernWeiss = new QGraphicsTextItem();
    fFriedhofBauernWeiss->setFont(schrift);
    fFriedhofScene->addItem(fFriedhofBauernWeiss);
    fFriedhofBauernSchwarz = new QGraphicsTextItem();
    fFriedhofBauernSchwarz->setFont(schrift);
    fFriedhofScene->addItem(fFriedhofBauernSchwarz);
}

void MainWindow::FriedhofAktualisieren() {
    for (QGraphicsPixmapItem* f : fFriedhofFiguren) f->setVisible(false);
    int anzahl[2][5] = {};
    for (int k : fFreieFiguren) {
        const int art = artVonItem(k);
        if (art < 5) ++anzahl[k >= 17 ? 1 : 0][art];
    }
    int spalte[5] = {-1, -1, -1, -1, -1};
    int n = 0;
    for (int art = 0; art < 4; ++art)
        if (anzahl[0][art] != 0 || anzahl[1][art] != 0) spalte[art] = n++;
    // Each side has two queen items but starts with one queen, so a single free one is normal.
    // Only a second free item means a queen is gone and earns a column.
    if (anzahl[0][4] > 1 || anzahl[1][4] > 1) spalte[4] = n++;
    fFriedhofBauernWeiss->setVisible(false);
    fFriedhofBauernSchwarz->setVisible(false);
    if (n == 0) return;
    // Divides the width among the columns in use. A width of 400 and five columns give w = 80 and
    // a stacking step of (80 - 25) / 3 = 18; four columns give w = 100 and a step of 25.
    int w = ui->FriedhofView->width() / n;
    int s;
    if (w > 100) {
        w = 100;
        s = 25;
    } else {
        s = (w - 25) / 3;
    }
    const int x0 = s < 15 ? -15 : 0;
    // One column needs no limit, and the test also keeps n - 1 from being zero. With five columns,
    // a viewport 398 wide and a picture ending at 60, w is at most 338 / 4 = 84.
    if (n > 1)
        // The view starts at x0, so the last column's picture ends at w * (n - 1) + its end.
        w = qMin(w, (ui->FriedhofView->viewport()->width() - bildEndeRechts()) / (n - 1));
    // Fixed scene area, so that the view does not centre whatever happens to be shown.
    fFriedhofScene->setSceneRect(x0, 0, ui->FriedhofView->width(), 130);
    // The tighter the columns, the fewer pawns are stacked singly. When one colour exceeds the
    // limit, both switch to one picture with a number, so the two rows look alike.
    const int grenze = s < 15 ? 3 : (s <= 19 ? 5 : 7);
    const bool langeBauern = anzahl[0][0] > grenze || anzahl[1][0] > grenze;
    if (langeBauern) {
        for (int farbe = 0; farbe < 2; ++farbe) {
            if (anzahl[farbe][0] == 0) continue;
            QGraphicsTextItem* text = farbe == 0 ? fFriedhofBauernWeiss : fFriedhofBauernSchwarz;
            const int y = farbe == 0 ? 0 : 60;
            text->setPlainText(QString::number(anzahl[farbe][0]));
            text->setPos(x0 + 40, y);
            text->setVisible(true);
            fFriedhofFiguren[farbe == 0 ? 0 : 17]->setPos(x0, y);
            fFriedhofFiguren[farbe == 0 ? 0 : 17]->setVisible(true);
        }
    }
    int damen[2] = {anzahl[0][4], anzahl[1][4]};
    int vorigeSpalte = -1, vorigeFarbe = -1, o = 0;
    for (int k : fFreieFiguren) {
        const int art = artVonItem(k);
        if (art > 4) continue;
        const int farbe = k >= 17 ? 1 : 0;
        const int c = spalte[art] < 0 ? 0 : spalte[art];
        // Items of the same column and colour overlap, each shifted further right; a new column or
        // colour starts again at no shift. Column 0 uses the small step of 10, so seven pawns
        // reach only 60.
        if (c == vorigeSpalte && farbe == vorigeFarbe)
            o += c == 0 ? 10 : s;
        else
            o = 0;
        vorigeSpalte = c;
        vorigeFarbe = farbe;
        // Column 0 holds the pawns whenever they are shown as a number, because a column goes to
        // pawns first. Queens without a column also land here and stay hidden.
        if (langeBauern && c == 0) continue;
        fFriedhofFiguren[k]->setPos(w * c + x0 + o, farbe == 0 ? 0 : 60);
        if (art == 4) {
            // The count drops before the test, so of two free queen items the first is shown and
            // the spare stays hidden; a lone free item drops to 0 and is not shown.
            --damen[farbe];
            fFriedhofFiguren[k]->setVisible(damen[farbe] == 1 && spalte[4] >= 0);
        } else {
            fFriedhofFiguren[k]->setVisible(true);
        }
    }
}

// Offers the click to feldAuswaehlen only if a person may move for the side to move; playing
// person against person overrides the computer settings. In set-up mode the click edits the
// position, and in computer against computer it acts like the info button.
bool MainWindow::feldGeklickt(QGraphicsSceneMouseEvent* e) {
    const QPointF p = e->scenePos();
    const int spalte = int(p.x() / 70.0 + 6);
    const int zeile = int(p.y() / 70.0 + 6);
    const bool computerAmZug = fSeite == 1 ? fComputerSchwarz != 0 : fComputerWeiss != 0;
    if (!fSpielEnde && !fSetzeFigurenModus && !gComputerGegenComputer &&
        (gMenschGegenMensch || !computerAmZug))
        feldAuswaehlen(spalte, zeile);
    if (fSetzeFigurenModus)
        feldKlickSetzeFiguren(spalte, zeile);
    else if (gComputerGegenComputer)
        onButtonInfoClick();
    return true;
}

void MainWindow::feldAuswaehlen(int spalte, int zeile) {
    int s = spalte + 10 * zeile;
    if (!gWeissUnten) s = 121 - s;
    if (s < 0 || s > 121) return;
    const auto eigene = [this](int feld) {
        // White has negative codes and black positive ones; the edge marker is ruled out for black
        // because it is not a piece.
        return fSeite == 0 ? fBrett[feld] < 0 : (fBrett[feld] > 0 && fBrett[feld] != Figur::Rand);
    };
    // A click on another own piece drops the old choice and falls through to the next block, which
    // selects the new piece in the same click.
    if (fAusgewaehltesFeld != 0 && eigene(s)) {
        fAusgewaehltesFeld = 0;
        FelderFarbenZuruecksetzen();
    }
    if (fAusgewaehltesFeld == 0) {
        if (!eigene(s)) return;
        QList<int> ziele;
        fController->getZielfelder(s, ziele);
        // A piece without a legal target is not selected, so the next click starts afresh.
        if (ziele.isEmpty()) return;
        fAusgewaehltesFeld = s;
        FelderFaerben(ziele);
        return;
    }
    const int von = fAusgewaehltesFeld;
    int flags = fSeite == 1 ? 1 : 0;
    // A pawn promotes on the first or last board row, squares 22 to 29 or 92 to 99. The move word
    // holds the start in the low byte and the target in the next: 32 to 22 is 32 + 22 * 256 =
    // 5664.
    if (qAbs(fBrett[von]) == Figur::Bauer && (s < 30 || s > 91)) flags |= ZugFlag::Wandlung;
    // Asked before the promotion dialog opens, so the dialog appears only for a move that may be
    // played.
    if (!fController->istZugErlaubt(zugAusWort(quint32(von | s << 8), quint32(flags)))) {
        fAusgewaehltesFeld = 0;
        FelderFarbenZuruecksetzen();
        return;
    }
    int figur = Figur::Dame;
    if (flags & ZugFlag::Wandlung) {
        aktualisiereFreieFiguren();
        // The pawn's own item can show the new piece, so the laws' free choice holds even
        // when both items of a kind are on the board: every kind is offered.
        const int basis = fSeite == 1 ? 17 : 0;
        const QList<int> frei{basis + 8, basis + 10, basis + 12, basis + 14};
        WandlungDialog wahl(von | s << 8, flags, frei, nullptr);
        wahl.exec();
        figur = wahl.holeFigur();
    }
    // If the dialog yields 0, zugAusfuehren returns before touching anything, so the piece stays
    // selected with its targets highlighted and the target can be clicked again.
    if (!zugAusfuehren(von | s << 8, flags, figur)) return;
    // zugAusfuehren has already switched fSeite, so this asks about the opponent of the side that
    // just moved.
    const bool computerAmZug = fSeite == 1 ? fComputerSchwarz == 1 : fComputerWeiss == 1;
    if (!fSpielEnde && (computerAmZug || gMenschGegenMensch)) {
        if (fBerechnungLaeuft) {
            // The reply waits for the stopped suggestion; it is asked for already, so a
            // later deferred action in the one slot cannot lose it.
            gAbbruch = true;
            fAusstehendeAktion = 7;
            fZugAngefordert = true;
            ui->actionRemis->setEnabled(false);
        } else {
            starteZugberechnung(1100);
        }
    }
    // The tile colours are left alone here: zugAusfuehren has reset them already, and another
    // reset would wipe the red mark of a king it put in check.
    fAusgewaehltesFeld = 0;
}

// The row from which a move or end played at the shown position writes its lines. A row
// leads to the first move at or below it, so every row after the shown move's own row
// belongs to the moves dropped, a notice above the next move included.
int MainWindow::protokollSchnitt() const {
    const int anzahl = ui->listWidget->count();
    // At the end of the game record nothing is dropped, so new lines simply go after the last row.
    if (gHistorienIndex >= gHistorienLaenge) return anzahl;
    // If the shown move's line is row 4 of 10, the cut is at row 5. A result of 0 or past the end
    // means there is nothing to cut.
    const int ab = fController->getHistorie()->getEintrag(gHistorienIndex).listenZeile + 1;
    return ab > 0 && ab < anzahl ? ab : anzahl;
}

void MainWindow::schneideProtokoll(int ab) {
    QListWidget* liste = ui->listWidget;
    // Signals are blocked so that removing rows does not pass for the user choosing another line.
    // takeItem hands over ownership, hence the delete.
    liste->blockSignals(true);
    while (liste->count() > ab) delete liste->takeItem(liste->count() - 1);
    liste->blockSignals(false);
}

void MainWindow::schreibeProtokollZeile(QString zeile) {
    // Lines are only appended while the last position is shown; otherwise the text is silently
    // dropped.
    if (gHistorienIndex != gHistorienLaenge) return;
    ui->listWidget->blockSignals(true);
    auto* item = new QListWidgetItem(zeile);
    item->setFont(protokollSchrift());
    ui->listWidget->addItem(item);
    ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
    ui->listWidget->blockSignals(false);
}

// Returns false without switching sides if the move is refused. Until fSeite changes near the end,
// it still means the side that is moving, and the clock, check, promotion and en passant steps
// depend on that.
bool MainWindow::zugAusfuehren(int zug, int flags, int figur) {
    const bool computerSeite = fSeite == 1 ? fComputerSchwarz != 0 : fComputerWeiss != 0;
    const bool menschZug = computerSeite ? gMenschGegenMensch : !gComputerGegenComputer;
    if (figur == 0) return false;
    // A finished game takes no further move, from either side.
    if (fSpielEnde) return false;
    if (gHistorienLaenge == 0)
        fController->initPgnKopf(fComputerWeiss, fComputerSchwarz, fProfi, fQuandelSeite != 0);
    if (gStrengesSpiel) ui->actionStreng->setEnabled(false);
    // A move may arrive before the last animation ends. The piece captured then must be hidden
    // now, since fEpFigur is about to be reused and its item would otherwise stay on the board.
    if (fEpFigur >= 0) {
        fFiguren[fEpFigur]->setVisible(false);
        fEpFigur = -1;
    }
    FelderFarbenZuruecksetzen();
    const bool ausFrueherer = gHistorienIndex < gHistorienLaenge;
    if (ausFrueherer) {
        if (gHistorienIndex <= gBuchVerlassenIndex) gBuchVerlassenIndex = 0;
        zaehleHilfe();
        // The opening name is the one of the moves kept, not of those dropped.
        if (gBuchErlaubt) gEcoText = fController->getHistorie()->ecoTextBis(gHistorienIndex);
    }
    // Must be read before bewegeFigur records the move, because the cut depends on the position
    // shown until then.
    const int zeile = protokollSchnitt();
    // The entry keeps the row of the move's own line, below a waiting swap notice.
    const int zugZeile = zeile + (fSeitentauschMeldung.isEmpty() ? 0 : 1);
    Zug z = zugAusWort(quint32(zug), quint32(flags));
    QString meldung, protokoll;
    bool spielEnde = false;
    const bool ok = fController->bewegeFigur(z, figur, zugZeile, meldung, protokoll, spielEnde);
    if (!ok) {
        ui->tEdit_Meldezeile->setText(meldung);
        fBlinkZaehler = (meldung.isEmpty() || (flags & ZugFlag::Buchzug)) ? 0 : 9;
        return false;
    }
    // History and list stay in step: the dropped moves' rows go with them.
    if (ausFrueherer) schneideProtokoll(zeile);
    spielGeaendert();
    fSpielEnde = spielEnde;
    fAusAutoGeladen = false;
    const bool aufgebenErlaubt = gHistorienIndex > 2 && !fSpielEnde && !gComputerGegenComputer;
    ui->actionAufgeben->setEnabled(aufgebenErlaubt);
    ui->actionRemis->setEnabled(aufgebenErlaubt);
    // A move by the computer alone does not mark the game as unsaved unless the computer plays
    // both sides.
    if (!fUngesichert && (menschZug || gComputerGegenComputer)) {
        ui->tbt_SichernLaden->setIcon(QIcon(QStringLiteral(":/Icons/Speichern")));
        ui->tbt_SichernLaden->setToolTip(fLanguages->text(202, QStringLiteral("Partie speichern")));
        // Automatic play keeps the button locked until it stops.
        ui->tbt_SichernLaden->setEnabled(!gAutomatischSpielen);
        ui->actionPartie_speichern->setEnabled(true);
        fUngesichert = true;
    }
    if (!gStrengesSpiel && !gAutomatischSpielen) {
        ui->tbt_Zurueck->setEnabled(true);
        if (!gComputerGegenComputer) {
            ui->tbt_Vor->setEnabled(false);
            ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/Vorschlag")));
            ui->tbt_Vor->setToolTip(fLanguages->text(203, QStringLiteral("Vorschlag")));
        }
        ui->tbt_SeiteTauschen->setEnabled(!fSpielEnde);
        fVorschlagAngezeigt = false;
    }
    fKoenigAngegriffen = (fController->getLetzterZug().flags & ZugFlag::Schach) != 0;
    if (!fSeitentauschMeldung.isEmpty()) {
        schreibeProtokollZeile(fSeitentauschMeldung);
        fSeitentauschMeldung.clear();
    }
    schreibeProtokollZeile(protokoll);
    fController->getBrett(fBrett.data());
    if (fSeite == 0) {
        ui->lblZeitSchwarz->setStyleSheet(QStringLiteral("background-color: black; color: white"));
        ui->lblZeitWeiss->setStyleSheet(
            QStringLiteral("background-color: transparent; color: black"));
    } else {
        ui->lblZeitSchwarz->setStyleSheet(
            QStringLiteral("background-color: transparent; color: black"));
        ui->lblZeitWeiss->setStyleSheet(QStringLiteral("background-color: white; ") +
                                        gStyleColorFore5);
    }
    if (fKoenigAngegriffen) {
        // The king in check belongs to the opponent, so a move by white looks for the positive
        // code of the black king.
        const int koenig = fSeite == 0 ? Figur::Koenig : -Figur::Koenig;
        for (int s = 22; s <= 99; ++s) {
            if (fBrett[s] != koenig) continue;
            const int kachel = feldIndex64(s, gWeissUnten);
            if (kachel >= 0 && kachel < 64)
                fFelder[kachel]->setBrush(QBrush(QColor(255, 100, 100)));
            break;
        }
    }
    const int von = zug & 0xFF;
    const int nach = (zug >> 8) & 0xFF;
    const quint32 f = fController->getLetzterZug().flags | quint32(flags);
    // Remembers the captured piece's item before the moving piece takes over its square in
    // fFigurIndex. It stays visible until animationBeendet, so it does not vanish before the
    // capturing piece arrives.
    if (fFigurIndex.contains(nach)) fEpFigur = fFigurIndex.value(nach);
    if (f & ZugFlag::Wandlung) {
        // The pawn's item is free first: with both items of the kind on the board, the
        // new piece may take it.
        const bool bauerSichtbar =
            fFigurIndex.contains(von) && fFiguren[fFigurIndex.value(von)]->isVisible();
        if (bauerSichtbar) fFiguren[fFigurIndex.value(von)]->setVisible(false);
        const int neu = freiesItemFuer(fFiguren, fSeite == 1 ? figur : -figur);
        if (neu >= 0) {
            // The new piece takes the pawn's place on the start square, so the common animation
            // step below moves it. If no item is free, the pawn is shown again and moves instead.
            fFigurIndex[von] = neu;
            fFiguren[neu]->setPos(feldEcke(von, gWeissUnten));
            fFiguren[neu]->setVisible(true);
        } else if (bauerSichtbar) {
            fFiguren[fFigurIndex.value(von)]->setVisible(true);
        }
    }
    if (fFigurIndex.contains(von)) {
        const int item = fFigurIndex.take(von);
        fFiguren[item]->animiereBewegung(feldEcke(von, gWeissUnten), feldEcke(nach, gWeissUnten));
        fFigurIndex[nach] = item;
    }
    quint8 turm[2];
    // Castling moves a second item, so two animations run for one move.
    if (rochadeTurmzug(quint32(zug), f, turm) && fFigurIndex.contains(turm[0])) {
        const int item = fFigurIndex.take(turm[0]);
        fFiguren[item]->animiereBewegung(feldEcke(turm[0], gWeissUnten),
                                         feldEcke(turm[1], gWeissUnten));
        fFigurIndex[turm[1]] = item;
    }
    if (f & ZugFlag::EnPassant) {
        // The pawn taken en passant stands one row behind the target as seen by the capturer:
        // white moving from 56 to 47 takes the pawn on 57.
        const int geschlagen = fSeite == 0 ? nach + 10 : nach - 10;
        if (fFigurIndex.contains(geschlagen)) fEpFigur = fFigurIndex.take(geschlagen);
    }
    // The marks are placed while hidden, so they do not show until the moving piece has arrived.
    fMarkStart->setVisible(false);
    fMarkEnd->setVisible(false);
    fMarkStart->setPos(feldEcke(von, gWeissUnten));
    fMarkEnd->setPos(feldEcke(nach, gWeissUnten));

    const QString rochaden = rochadeText(fController->getRochaden());
    if (ausFrueherer || rochaden == QStringLiteral("-")) {
        ui->tEdit_Statuszeile3->setText(gHilfen == 0
                                            ? rochaden
                                            : fLanguages->text(328, QStringLiteral("Hilfen")) +
                                                  QStringLiteral(": ") + QString::number(gHilfen));
    } else {
        // The count is capped at 9 to keep it to one digit: 12 is shown as H9.
        ui->tEdit_Statuszeile3->setText(gHilfen > 0 ? rochaden + QStringLiteral("; H") +
                                                          QString::number(qMin(gHilfen, 9))
                                                    : rochaden);
    }
    // Switched only now, since the steps above read fSeite as the side that moved.
    fSeite = quint8(1 - fSeite);
    ui->tEdit_Meldezeile->setText(meldung);
    fBlinkZaehler = (meldung.isEmpty() || (flags & ZugFlag::Buchzug)) ? 0 : 9;
    return true;
}

// Hides the captured piece before the free items are listed, otherwise it would be missing from
// the captured view. After castling this runs for each piece, and the pending action waits until
// the last animation has ended and no calculation is running.
void MainWindow::animationBeendet() {
    --fAnzahlAnimationen;
    if (gEinstellungen.markiereLetztenZug) {
        fMarkStart->setVisible(true);
        fMarkEnd->setVisible(true);
    }
    if (fEpFigur >= 0) {
        fFiguren[fEpFigur]->setVisible(false);
        fEpFigur = -1;
    }
    aktualisiereFreieFiguren();
    FriedhofAktualisieren();
    if (!fBerechnungLaeuft && fAnzahlAnimationen == 0) planeAusstehendeAktion();
}
