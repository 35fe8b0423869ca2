#pragma once
#include <QTextBrowser>

// A read-only rich-text view that fixes its size to its text on every change.
class Custom_TextBrowser : public QTextBrowser {
public:
    explicit Custom_TextBrowser(QWidget* parent = nullptr);
    ~Custom_TextBrowser() override;

    void passeGroesseAn();
};
