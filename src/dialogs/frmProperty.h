// The property options dialog: buy a property, mortgage it or lift the mortgage, or go
// on to building. It also owns the large title deeds and the transaction sound, which
// other windows use while the dialog is closed.
#pragma once

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

#include "engine/GameFlow.h"
#include "engine/PropertyOptions.h"

class QLabel;
class QPainter;
class QPushButton;
class QRectF;
class QTimer;

namespace zelvar {

class frmProperty : public QDialog {
    Q_OBJECT
public:
    explicit frmProperty(GameFlow& flow, QWidget* parent = nullptr);
    ~frmProperty() override;

    // Opens the dialog modally for the property at `location` and returns once it has
    // closed. Anything but a property location is ignored, as is a call while it is open.
    // A call while it is closing (a click that comes in right after Escape) is kept and
    // opens the dialog afresh once this opening has finished.
    void ShowForm(int location);
    // As ShowForm, for a property the current player's token has just stopped on: the
    // dialog opens without the player asking for it, so the keyboard starts on the deed,
    // which a screen reader reads with its price, and where a stray key buys nothing.
    void ShowOffer(int location);
    // As ShowForm, the dialog placed beside `window` (the window the deed was clicked in)
    // rather than over the main window.
    void ShowFormBeside(int location, QWidget& window);
    // As ShowOffer, showing what the engine made of a computer seat's offer until the
    // dialog closes itself. Not kept for later while the dialog is open or closing: shown
    // later, it would no longer show this offer.
    void ShowComputers(const PropertyOptions& offer);
    // Closes the dialog if it is open and refuses every later opening, a kept one too:
    // the main window is going away.
    void CloseForGood();

    // The large title deed of a property, drawn into `target`.
    static void PaintDeedPicture(QPainter& painter, const QRectF& target, int location);

    // Called after the dialog has closed for the housing dialog (a full colour set).
    std::function<void(int location)> OnOpenHousing;
    // Called after the dialog has closed for the trade dialog, with this property offered.
    std::function<void(int location)> OnOpenTrade;

    // The unscaled time after which a computer player's dialog closes itself; -1 while a
    // human player decides.
    int AutoCloseDelayMs() const { return autoCloseMs_; }
    const PropertyOptions& Options() const { return options_; }

protected:
    void reject() override;

private:
    // Every opening starts from the controls' initial state.
    void ResetControls();
    // P(location), or null where the location has no deed.
    QWidget* Deed(int location) const;
    void RefreshOptions();
    void SetOwnerStatus(const QString& text);
    void cmdBuy_Click();
    void cmdMortgage_Click();
    void cmdHouses_Click();
    void Done();
    void CloseForHousing();

    GameFlow& flow_;
    PropertyOptions options_;
    QPushButton* cmdBuy_ = nullptr;
    QPushButton* cmdMortgage_ = nullptr;
    QPushButton* cmdHouses_ = nullptr;
    QPushButton* cmdTrade_ = nullptr;
    QPushButton* cmdDone_ = nullptr;
    QLabel* lblMortgage_ = nullptr;
    QLabel* OwnerStatus_ = nullptr;
    QTimer* Timer_ = nullptr;
    std::array<QWidget*, kSquareCount> P_{};  // null where the square is not a property
    int autoCloseMs_ = -1;
    bool openHousing_ = false;
    bool openTrade_ = false;
    QPointer<QWidget> beside_;
    bool running_ = false;  // inside ShowForm, also after the window has hidden
    bool offer_ = false;    // opened by a landing
    const PropertyOptions* shown_ = nullptr;  // a computer seat's offer to show, not work out
    bool closedForGood_ = false;
    int keptLocation_ = -1;  // asked for while closing; opened once ShowForm has returned
};

}  // namespace zelvar
