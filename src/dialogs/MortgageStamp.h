// "MORTGAGED" stamped aslant across a title deed, which fades behind it but stays readable.
// The property dialog and the housing dialog stamp their deeds alike.
#pragma once

#include <QLabel>

namespace zelvar {

class MortgageStamp : public QLabel {
    Q_OBJECT
public:
    explicit MortgageStamp(QWidget* parent);

    // How much white lies over the deed (of 255).
    static constexpr int kFade = 85;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zelvar
