#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "fill empty entries" dialog. It knows nothing of the table: the main window hands it the
// fill as an action. It has neither a default nor a cancel button, so neither Enter nor Escape
// ends it; "&Do it!" fills and closes, the close box closes without filling. It lives for the
// whole run, so the text typed last is offered again.
class TFillForm : public QDialog {
    Q_OBJECT

public:
    explicit TFillForm(QWidget* parent = nullptr);

    void setFillAction(std::function<void(const QString&)> action);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;

public slots:
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(const QString&)> fillAction_;
};
