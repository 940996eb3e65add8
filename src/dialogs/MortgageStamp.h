// "MORTGAGED" stamped aslant across a title deed, which fades behind it but stays readable.
// The property dialog and the housing dialog stamp their deeds alike.
#pragma once

#include <QLabel>

namespace zelvar {

class MortgageStamp : public QLabel {
    Q_OBJECT
public:
    explicit MortgageStamp(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zelvar
