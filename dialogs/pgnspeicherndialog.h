#pragma once
// Edits the header of the game about to be saved; ends with 0 (cancel), 1 (save) or 5 (load
// a game instead).

#include "pgn.h"

#include <QDialog>
#include <functional>

namespace Ui {
class PgnSpeichernDialog;
}
class Languages;

class PgnSpeichernDialog : public QDialog {
    Q_OBJECT
public:
    // kopf is edited in place by the OK button only; it must outlive exec().
    explicit PgnSpeichernDialog(PgnKopf* kopf, QWidget* parent = nullptr);
    ~PgnSpeichernDialog() override;

    int exec() override;

    // Tests answer the dialog through this hook instead of a person; it gets the dialog and
    // returns the result exec() would have given.
    static std::function<int(PgnSpeichernDialog&)> sTestAntwort;

private slots:
    void ButtonClick();
    void CancelClick();
    void LadeClick();

private:
    Ui::PgnSpeichernDialog* ui;
    Languages* fSprachen;
    PgnKopf* fKopf;
};
