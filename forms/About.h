#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class TURLLabel;

// The about box: name and version, date, author and a link to the home page. It has no handlers;
// its close box is the only way out.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* Label5;
    QFrame* Bevel2;
    TURLLabel* URLLabel2;

protected:
    void showEvent(QShowEvent* event) override;
};
