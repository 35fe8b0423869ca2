#pragma once
#include <QDialog>
#include <functional>

namespace Ui {
class InfoDialog;
}
class Languages;

// The about box: picture, version, build date, author, web site, e-mail and a short notice.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    InfoDialog(QWidget* parent, const QString& datumText);
    ~InfoDialog() override;

    int exec() override;

    // Tests answer the dialog through this hook instead of a person.
    static std::function<int(InfoDialog&)> sTestAntwort;

    // The maker's addresses shown in the box.
    static const QString kKontaktAdresse;
    static const QString kWebHost;

public slots:
    void ButtonClick();

private:
    Ui::InfoDialog* ui;
    Languages* fLanguages;
};
