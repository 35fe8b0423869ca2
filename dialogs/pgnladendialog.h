#pragma once
// Lists the games of one PGN file; ends with 0 (cancel), 1 (load the chosen game), 100
// (delete the selected games) or 101 (the file to list was changed).

#include "pgn.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <functional>

namespace Ui {
class PgnLadenDialog;
}
class Languages;

class PgnLadenDialog : public QDialog {
    Q_OBJECT
public:
    PgnLadenDialog(QString dateiname, QList<PgnKopf> partien, QWidget* parent = nullptr);
    ~PgnLadenDialog() override;

    int exec() override;

    PgnKopf holeAuswahl() const { return fAuswahl; }
    // (start, end) of each selected game in the listed text, the game last in the file
    // first; end -1 reaches to the end of the text.
    QList<QPair<int, int>> holeLoeschBereiche() const { return fLoeschBereiche; }

    // The file dialog for choosing a ".pgn" file, starting at the last chosen file; gives
    // the chosen file or an empty text when cancelled.
    static QString waehleDatei(QWidget* parent);

    // Tests answer the dialog and the file dialog through these hooks instead of a person.
    static std::function<int(PgnLadenDialog&)> sTestAntwort;
    static std::function<QString(QWidget*)> sTestDateiwahl;

private slots:
    void CancelClick();
    void DeleteClick();
    void OkClick();
    void on_tableWidget_itemSelectionChanged();
    void on_tableWidget_doubleClicked(QModelIndex index);
    void on_pathButton_clicked();
    void on_ApplDirRadio_toggled(bool p_Checked);
    void on_PgnDirRadio_toggled(bool p_Checked);

private:
    QList<int> gewaehlteZeilen() const;

    Ui::PgnLadenDialog* ui;
    Languages* fSprachen;
    QList<PgnKopf> fPartien;
    PgnKopf fAuswahl;
    QList<QPair<int, int>> fLoeschBereiche;
};
