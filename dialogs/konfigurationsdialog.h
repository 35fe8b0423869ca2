#pragma once
#include <QDialog>
#include <functional>

namespace Ui {
class KonfigurationsDialog;
}
class Languages;

// Edits twelve of the user's settings. OK stores and writes them and loads the chosen
// language; Cancel changes nothing.
class KonfigurationsDialog : public QDialog {
    Q_OBJECT
public:
    explicit KonfigurationsDialog(QWidget* parent = nullptr);
    ~KonfigurationsDialog() override;

    // True after an OK that switched the large font on.
    bool holeSchriftGeaendert() const { return fSchriftGeaendert; }

    int exec() override;

    // Tests answer the dialog through this hook instead of a person.
    static std::function<int(KonfigurationsDialog&)> sTestAntwort;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    Ui::KonfigurationsDialog* ui;
    Languages* fSprachen;
    bool fSchriftGeaendert = false;
};
