#include "dialogs/frmIncomeTax.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>

#include "assets/QtText.h"
#include "support/DialogMetrics.h"
#include "engine/Durations.h"
#include "support/Pacing.h"

namespace zelvar {

namespace {


constexpr int kMargin = 120;
constexpr int kLabelWidth = 4455;
constexpr int kLabelHeight = 1560;
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
constexpr int kButtonTop = kMargin + kLabelHeight + 120;
constexpr int kFormWidth = kLabelWidth + 2 * kMargin;
constexpr int kFormHeight = kButtonTop + kButtonHeight + kMargin;

// The explanation, which can have the keyboard: it shows a focus frame then, and Enter on it
// chooses nothing (only a button pays).
class ChoiceText : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        QLabel::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            QStyleOptionFocusRect option;
            option.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
};

}  // namespace

frmIncomeTax::frmIncomeTax(GameFlow& flow, QWidget* parent) : QDialog(parent), flow_(flow), options_(flow)
{
    setObjectName(QStringLiteral("frmIncomeTax"));
    setWindowTitle(QStringLiteral("Income Tax"));
    setWindowFlags(Qt::Dialog | kFixedFrame);

    explanation_ = new ChoiceText(
        QStringLiteral(
            "It's time to pay your income tax!  You may either estimate your tax at %1 and pay the Bank, "
            "or you may 10% of your total worth to the Bank. Your total worth is all your cash on hand, "
            "printed prices of mortgaged and unmortgaged properties and cost price of all buildings you "
            "own.")
            .arg(Dollars(kFlatIncomeTax)),
        this);
    explanation_->setObjectName(QStringLiteral("Label1"));
    explanation_->setFont(SansFont(QStringLiteral("MS Sans Serif"), 9.75));
    explanation_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    explanation_->setWordWrap(true);
    // The dialog opens by itself when a token stops on the square: the keyboard starts on the
    // text, which a screen reader reads and where a stray key pays nothing. Tab reaches $200,
    // Shift+Tab the 10 %.
    explanation_->setFocusPolicy(Qt::StrongFocus);
    // The text must show whole in whatever face stands in for the design font.
    const QRect labelArea = TwipsRect(kMargin, kMargin, kLabelWidth, kLabelHeight);
    const int extra = std::max(0, explanation_->heightForWidth(labelArea.width()) - labelArea.height());
    explanation_->setGeometry(labelArea.adjusted(0, 0, 0, extra));

    cmd200_ = new QPushButton(QStringLiteral("$&%1").arg(kFlatIncomeTax), this);
    cmd200_->setObjectName(QStringLiteral("cmd200"));
    cmd200_->setGeometry(
        TwipsRect(kMargin + kLabelWidth / 2 - 120 - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight)
            .translated(0, extra));
    cmd200_->setDefault(true);

    cmd10_ = new QPushButton(QStringLiteral("&10%"), this);
    cmd10_->setObjectName(QStringLiteral("cmd10"));
    cmd10_->setGeometry(TwipsRect(kMargin + kLabelWidth / 2 + 120, kButtonTop, kButtonWidth, kButtonHeight)
                            .translated(0, extra));
    setFixedSize(TwipsSize(kFormWidth, kFormHeight) + QSize(0, extra));

    computerChoice_ = new QTimer(this);
    computerChoice_->setSingleShot(true);

    connect(cmd200_, &QPushButton::clicked, this, &frmIncomeTax::cmd200_Click);
    connect(cmd10_, &QPushButton::clicked, this, &frmIncomeTax::cmd10_Click);
    connect(computerChoice_, &QTimer::timeout, this,
            [this] {
                paid_ = true;  // paid by the engine once the dialog has closed
                accept();
            });
}

bool frmIncomeTax::ChoosesByItself() const
{
    return computerChoice_->isActive();
}

void frmIncomeTax::ShowModal()
{
    Show(std::nullopt);
}

void frmIncomeTax::ShowChoice(bool tenPercent)
{
    Show(tenPercent);
}

void frmIncomeTax::Show(std::optional<bool> computersChoice)
{
    if (isVisible()) {
        return;
    }
    paid_ = false;
    options_.Load();
    cmd10_->setText(QStringLiteral("$%1").arg(options_.iTaxAmount));
    // The captions are bare amounts: a listener is told which choice each one is.
    cmd200_->setAccessibleName(QStringLiteral("Pay $%1").arg(kFlatIncomeTax));
    cmd10_->setAccessibleName(QStringLiteral("Pay 10 %, $%1").arg(options_.iTaxAmount));
    explanation_->setFocus(Qt::OtherFocusReason);
    // A computer player has chosen: the player at the desk presses nothing for it, and the
    // choice is the default button.
    const claPlayer* player = flow_.CurrentPlayer();
    const bool computer = computersChoice.has_value();
    cmd200_->setEnabled(!computer);
    cmd10_->setEnabled(!computer);
    cmd200_->setDefault(!computer || !*computersChoice);
    cmd10_->setDefault(computer && *computersChoice);
    if (computer) {
        computerChoice_->start(Pacing::RealMs(durations::ComputerDialogMs(player != nullptr ? player->Speed() : 0)));
    }
    exec();
    computerChoice_->stop();
}

void frmIncomeTax::reject()
{
    // Esc and the close box do not let a player leave without paying.
    if (paid_) {
        QDialog::reject();
    }
}

void frmIncomeTax::closeEvent(QCloseEvent* event)
{
    if (paid_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

void frmIncomeTax::cmd200_Click()
{
    if (paid_) {
        return;
    }
    paid_ = true;
    computerChoice_->stop();
    options_.Pay200();
    accept();
}

void frmIncomeTax::cmd10_Click()
{
    if (paid_) {
        return;
    }
    paid_ = true;
    computerChoice_->stop();
    options_.Pay10();
    accept();
}

}  // namespace zelvar
