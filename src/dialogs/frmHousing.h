// The housing dialog: the current player builds and sells houses and hotels on one whole
// colour group, evenly, one street at a time or one building on every street at once.
#pragma once

#include <QDialog>

#include <array>

#include "engine/GameFlow.h"
#include "engine/HousingOptions.h"

class QLabel;
class QPushButton;

namespace zelvar {

class TitleDeed;

class frmHousing : public QDialog {
    Q_OBJECT
public:
    explicit frmHousing(GameFlow& flow, QWidget* parent = nullptr);
    ~frmHousing() override;

    // Opens the dialog modally for the colour group of the street at `location` and
    // returns once it has closed. Ignored unless the current player owns that whole
    // group, and while the dialog is open.
    void ShowHousing(int location);

    const HousingOptions& Options() const { return options_; }

private:
    static constexpr int kSlots = 3;
    static constexpr int kMarkersPerSlot = 5;
    class MarkerPicture;

    // Two streets stand in the middle of the window, three fill it.
    void PlaceSlots();

    void ShowThirdSlot();
    void ShowCash();
    void ShowTitleDeeds();
    void ShowHouseMarkers();
    void RefreshBuildButtons();
    // Everything the player sees after a purchase or a sale.
    void ShowState();
    // The name of the street in a slot; empty for a slot the group does not use.
    QString StreetName(int slot) const;
    void cmdBuyHouse_Click(int slot);
    void cmdSellHouse_Click(int slot);
    void cmdBuyAll_Click();
    void cmdSellAll_Click();
    void cmdDone_Click();

    GameFlow& flow_;
    HousingOptions options_;
    std::array<TitleDeed*, kSlots> imgProperty_{};
    std::array<QLabel*, kSlots> lblMortgage_{};
    std::array<std::array<MarkerPicture*, kMarkersPerSlot>, kSlots> house_{};
    std::array<QPushButton*, kSlots> cmdBuyHouse_{};
    std::array<QPushButton*, kSlots> cmdSellHouse_{};
    QLabel* lblCashText_ = nullptr;
    QLabel* lblCash_ = nullptr;
    QLabel* lblImportant_ = nullptr;
    QPushButton* cmdBuyAll_ = nullptr;
    QPushButton* cmdSellAll_ = nullptr;
    QPushButton* cmdDone_ = nullptr;
};

}  // namespace zelvar
