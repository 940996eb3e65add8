// The income tax dialog: the player who has just landed pays $200 or 10 % of the total
// worth, and cannot leave without choosing.
#pragma once

#include <QDialog>

#include <optional>

#include "engine/GameFlow.h"
#include "engine/IncomeTaxOptions.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zelvar {

class frmIncomeTax : public QDialog {
    Q_OBJECT
public:
    explicit frmIncomeTax(GameFlow& flow, QWidget* parent = nullptr);

    // Works out the 10 % for the current player and shows the dialog modally until one
    // of the two amounts has been paid.
    void ShowModal();
    // The same for a computer seat, which has chosen already: the dialog only shows, at
    // the seat's pace, and closes by itself without paying (the engine pays the choice).
    void ShowChoice(bool tenPercent);

    int iTaxAmount() const { return options_.iTaxAmount; }

    // A computer player is choosing: the dialog will close by itself.
    bool ChoosesByItself() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Show(std::optional<bool> computersChoice);
    void cmd200_Click();
    void cmd10_Click();

    GameFlow& flow_;
    IncomeTaxOptions options_;
    QLabel* explanation_ = nullptr;
    QPushButton* cmd200_ = nullptr;
    QPushButton* cmd10_ = nullptr;
    QTimer* computerChoice_ = nullptr;
    bool paid_ = false;
};

}  // namespace zelvar
