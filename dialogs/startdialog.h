#pragma once
#include <QDialog>
#include <functional>

namespace Ui {
class StartDialog;
}

// Shown once at the first start: the player's name and, by one of four flags, the language.
class StartDialog : public QDialog {
    Q_OBJECT
public:
    explicit StartDialog(QWidget* parent = nullptr);
    ~StartDialog() override;

    int exec() override;

    // Tests answer the dialog through this hook instead of a person.
    static std::function<int(StartDialog&)> sTestAntwort;

private slots:
    void on_DeutschButton_clicked();
    void on_EnglischButton_clicked();
    void on_FranzoesischButton_clicked();
    void on_TuerkischButton_clicked();

private:
    void waehleSprache(int sprache);

    Ui::StartDialog* ui;
};
