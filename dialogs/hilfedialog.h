#pragma once
#include <QWidget>

namespace Ui {
class HilfeDialog;
}
class QTextBrowser;

// The help window: one HTML page beside the board; it does not block the program.
class HilfeDialog : public QWidget {
    Q_OBJECT
public:
    // hilfeArt 1: the set-up help, 2: the main window's help; anything else shows no page.
    explicit HilfeDialog(int hilfeArt, QWidget* parent = nullptr);
    ~HilfeDialog() override;

    // Resource of the page for a kind of help and a language, "?" for an unknown kind.
    static QString seitenName(int hilfeArt, int sprache);

private slots:
    void on_OKtoolButton_clicked();

private:
    Ui::HilfeDialog* ui;
    QTextBrowser* fTextBrowser;
};
