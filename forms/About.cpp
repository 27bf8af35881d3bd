/*
 * Lays out the about box in fixed pixel positions and then fits its width to the texts. The
 * constructor does all the work: it places labels, rules and link under one font, measures the
 * value texts and the link, and only then knows the width of the box and of the two rules. The
 * size is fixed from then on, and showing the box does no more than place it on the desktop.
 */
#include "About.h"

#include "CommandLine.h"
#include "FormDefaults.h"
#include "UrlLabel.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>

namespace {

constexpr int designedClientWidth = 182;
constexpr int clientHeight = 143;
constexpr int leftMargin = 16;
constexpr int rightMargin = 13;  // from a rule's end to the border: 182 - 16 - 153
constexpr int valueColumn = 72;

QLabel* placedLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QFrame* placedRule(QWidget* parent, const char* name, int top)
{
    auto* rule = new QFrame(parent);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // The width stays 0 here, because it depends on texts not yet measured; the constructor sets
    // it once the box's width is known.
    rule->setGeometry(leftMargin, top, 0, 2);
    return rule;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Set before the labels are made: they inherit it, and placedLabel sizes each one to its text
    // on the spot.
    setFont(formFont());

    Label1 = placedLabel(this, "Label1", ProgramTitle(), 16, 16);
    QFont bold = formFont();
    bold.setBold(true);
    Label1->setFont(bold);
    // Bold letters run wider than those placedLabel measured, so the label is sized a second time.
    Label1->adjustSize();
    Bevel1 = placedRule(this, "Bevel1", 40);
    Label2 = placedLabel(this, "Label2", tr("Date:"), 16, 56);
    Label4 = placedLabel(this, "Label4", tr("30 September 2003"), valueColumn, 56);
    Label3 = placedLabel(this, "Label3", tr("Author:"), 16, 80);
    Label5 = placedLabel(this, "Label5", tr("the parlex developers"), valueColumn, 80);
    Bevel2 = placedRule(this, "Bevel2", 104);

    URLLabel2 = new TURLLabel(this);
    URLLabel2->setObjectName(QStringLiteral("URLLabel2"));
    URLLabel2->setText(QStringLiteral(PARLEX_HOMEPAGE));
    URLLabel2->setURL(QStringLiteral(PARLEX_HOMEPAGE));
    URLLabel2->setFont(formFont());
    QFont underlined = formFont();
    underlined.setUnderline(true);
    URLLabel2->setMouseOverFont(underlined);
    const int linkWidth = std::max(131, URLLabel2->sizeHint().width());
    URLLabel2->setGeometry(leftMargin, 120, linkWidth, std::max(13, URLLabel2->sizeHint().height()));

    // The box was laid out for a narrower face; where the texts run wider it grows to hold them,
    // and the rules grow with it, so nothing is clipped and the right margin stays the same.
    const int widestRight = std::max({URLLabel2->geometry().right(), Label4->geometry().right(),
                                      Label5->geometry().right()}) + 1;
    // QRect::right() is left + width - 1, hence the 1 added above. A link 131 wide ends at 16 +
    // 131 = 147, and 147 + 13 = 160 stays under 182, so the designed width holds and the rules get
    // 153. One 200 wide ends at 216 and gives a box of 229 with rules of 200.
    const int clientWidth = std::max(designedClientWidth, widestRight + rightMargin);
    for (QFrame* rule : {Bevel1, Bevel2})
        rule->setFixedWidth(clientWidth - leftMargin - rightMargin);
    setFixedSize(clientWidth, clientHeight);
}

void TAboutForm::showEvent(QShowEvent* event)
{
    centreOnDesktop(this);
    QDialog::showEvent(event);
}
