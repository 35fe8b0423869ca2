#pragma once
#include <QDialog>
#include <functional>

namespace Ui {
class MeldeDialog;
}
class Languages;
class Custom_TextBrowser;

// The one message and yes/no dialog. exec() gives 1 for OK/yes, 0 for no/Esc.
class MeldeDialog : public QDialog {
    Q_OBJECT
public:
    MeldeDialog(bool mitNein, QChar typ, QString text, int groesse, QWidget* parent = nullptr);
    ~MeldeDialog() override;

    int exec() override;

    // Text from outside the program (file contents, clipboard, names) shown as it
    // stands: no markup, no links, no line-break escapes.
    static QString klartext(const QString& text);

    // Tests answer the dialog through this hook instead of a person; it gets the
    // dialog and returns the result exec() would have given.
    static std::function<int(MeldeDialog&)> sTestAntwort;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    Ui::MeldeDialog* ui;
    Languages* fLanguages;
    Custom_TextBrowser* fTextBrowser;
};
