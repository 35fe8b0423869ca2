#pragma once
#include <QDialog>
#include <QList>
#include <functional>

namespace Ui {
class WandlungDialog;
}
class Languages;

// Asks which piece a pawn on the last rank becomes. Only kinds that still have a hidden
// piece item of the mover's colour can be chosen.
class WandlungDialog : public QDialog {
    Q_OBJECT
public:
    WandlungDialog(int zug, int flags, QList<int> freieFiguren, QWidget* parent = nullptr);
    ~WandlungDialog() override;

    // 1100, 600, 361 or 360 without colour; the preset until a button is pressed, 0 when
    // no kind is free.
    int holeFigur() const { return fFigur; }

    int exec() override;

    // Tests answer the dialog through this hook instead of a person.
    static std::function<int(WandlungDialog&)> sTestAntwort;

private slots:
    void on_dameButton_clicked();
    void on_turmButton_clicked();
    void on_laeuferButton_clicked();
    void on_pferdButton_clicked();

private:
    Ui::WandlungDialog* ui;
    Languages* fLanguages;
    int fFigur = 0;
};
