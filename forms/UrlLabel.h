#pragma once
#include <QFont>
#include <QLabel>
#include <QString>
#include <QUrl>
#include <functional>

// A label that stands for a web address: blue, a pointing hand over it, MouseOverFont while the
// pointer is over it, and a press of any mouse button hands the address to the opener.
class TURLLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QFont MouseOverFont READ MouseOverFont WRITE setMouseOverFont)

public:
    using Opener = std::function<void(const QUrl&)>;

    explicit TURLLabel(QWidget* parent = nullptr);

    QString URL() const { return url_; }
    void setURL(const QString& url) { url_ = url; }
    QFont MouseOverFont() const { return mouseOverFont_; }
    void setMouseOverFont(const QFont& font) { mouseOverFont_ = font; }
    // Defaults to the desktop's handler (QDesktopServices::openUrl); its outcome is not examined.
    void setOpener(Opener opener) { opener_ = std::move(opener); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString url_;
    QFont mouseOverFont_;
    QFont fontBeforeHover_;
    bool hovering_ = false;
    Opener opener_;
};
