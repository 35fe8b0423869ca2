#pragma once
#include "brett.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace Ui {
class SetzeFigurenForm;
}
class Controller;
class HilfeDialog;
class Languages;
class QMouseEvent;

// The side panel of set-up mode: piece palette, board buttons, side to move, castling
// boxes and the FEN of the position being built on the main window's board.
class SetzeFigurenForm : public QWidget {
    Q_OBJECT
public:
    SetzeFigurenForm(bool weissAmZug, bool kormetaHatWeiss, bool datenverlustPruefen,
                     quint32 rochaden, int breite, Controller* controller,
                     QWidget* parent = nullptr);
    ~SetzeFigurenForm() override;

    void setOkButtonEnabled(bool an);
    bool kormetaHatWeiss() const;
    QString getFEN() const { return fFen; }
    // Piece code of the checked palette button, 0 when none is checked.
    int gewaehlteFigur() const;
    // Offers only the kinds that still have a hidden piece item (numbers 0-33).
    void aktiviereFigurenButtons(QList<int> freieFiguren);

    // The main window's board and display flags at the start, given back for Cancel.
    void setBrett(const Brett& brett, bool weissUnten, bool markierungSichtbar);
    void setBrett(const qint32* brett, bool weissUnten, bool markierungSichtbar);
    void getBrett(Brett& brett, bool& weissUnten, bool& markierungSichtbar) const;
    void getBrett(qint32* brett, bool* weissUnten, bool* markierungSichtbar) const;

    // Unticks castling boxes whose king or rook left its square.
    void pruefeRochaden(const Brett& brett);
    // Rebuilds the FEN from the board and the boxes, and enables OK.
    void aktualisiereFEN(const Brett& brett);
    void aktualisiereFEN(const qint32* brett);
    void alleFigurenAbwaehlen();

signals:
    void finishSetzeFiguren();
    void cancelSetzeFiguren();
    void SeitenTauschSetzeFiguren();
    void FigurAbwaehlen();
    void FENaufBrettSetzen(QString fen);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void on_okButton_clicked();
    void on_seiteTauschenButton_clicked();
    void on_cancelButton_clicked();
    void on_StartbrettButton_clicked();
    void on_leeresBrettButton_clicked();
    void on_RochadeWsGrossCheckBox_clicked();
    void on_RochadeWsKleinCheckBox_clicked();
    void on_RochadeSwGrossCheckBox_clicked();
    void on_RochadeSwKleinCheckBox_clicked();
    void on_weissAmZugCheckBox_clicked();
    void on_KormetaHatWeissCheckBox_clicked();
    void on_wsBauerButton_clicked();
    void on_wsPferdButton_clicked();
    void on_wsLaeuferButton_clicked();
    void on_wsTurmButton_clicked();
    void on_wsDameButton_clicked();
    void on_swBauerButton_clicked();
    void on_swPferdButton_clicked();
    void on_swLaeuferButton_clicked();
    void on_swTurmButton_clicked();
    void on_swDameButton_clicked();
    void on_hilfeButton_clicked();
    void onHilfeDialogDestroyed(QObject* objekt);

private:
    void waehleFigur(QWidget* knopf);
    // Whether the side to move of fFen has a legal move; the running game is not touched.
    bool hatLegalenZug() const;

    Ui::SetzeFigurenForm* ui;
    Controller* fController;
    Languages* fLanguages;
    QString fFen;
    quint32 fRochaden = 0;
    Zug fLetzterZug;
    bool fDatenverlustPruefen = false;
    Brett fBrettKopie{};
    bool fWeissUntenKopie = true;
    bool fMarkierungSichtbar = false;
    HilfeDialog* fHilfeDialog = nullptr;
};
