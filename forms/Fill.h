#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "fill empty entries" dialog. It knows nothing of the table: the main window hands it the
// fill as an action. It has no default button, so Enter in the entry box does not start the
// fill; "&Do it!" (clicked, by Alt+D, or by Enter or Space while it has the focus) fills and
// closes; Cancel, Escape and the close box close without filling. It lives for the whole run,
// so the text typed last is offered again.
class TFillForm : public QDialog {
    Q_OBJECT

public:
    explicit TFillForm(QWidget* parent = nullptr);

    // The action fills with the entry's text and says whether it did; a refused text (told
    // to the translator by the action) leaves the dialog open with the text for mending.
    void setFillAction(std::function<bool(const QString&)> action);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* CancelButton;

public slots:
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<bool(const QString&)> fillAction_;
};
