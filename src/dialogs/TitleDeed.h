// One large title deed, P(n): the property dialog shows one, the housing dialog one per slot.
#pragma once

#include <QWidget>

namespace zelvar {

class TitleDeed : public QWidget {
public:
    explicit TitleDeed(QWidget* parent = nullptr) : QWidget(parent) {}

    int Location() const { return location_; }
    // A screen reader calls the deed by its square's name.
    void SetLocation(int location);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A deed that takes the focus shows it with a frame.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int location_ = 0;
};

}  // namespace zelvar
