#include "support/mMsgbox.h"

#include "support/Pacing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace zelvar {

namespace {

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0xF0) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// What the box's icon says, in words.
QString IconName(int style)
{
    switch (style & 0xF0) {
    case MsgIcon::Critical: return QStringLiteral("Error");
    case MsgIcon::Question: return QStringLiteral("Question");
    case MsgIcon::Exclamation: return QStringLiteral("Warning");
    case MsgIcon::Information: return QStringLiteral("Information");
    default: return {};
    }
}

// Index of the default button among `count` buttons.
int DefaultIndexOf(int style, int count)
{
    const int wanted = (style & 0xF00) >> 8;
    return wanted < count ? wanted : 0;
}

// One box and everything it does while it is open. The time-out timer is part of the box,
// so it dies with it and can never press a button of a box shown after this one.
class ZelvarMessageBox final : public QMessageBox {
public:
    ZelvarMessageBox(QWidget* owner, const MsgBoxRequest& request)
        : QMessageBox(owner), timeoutMs_(request.timeoutMs), position_(request.position)
    {
        setWindowTitle(request.title.isEmpty() ? DefaultMsgBoxTitle() : request.title);
        // Prompts carry player names; they are shown as they are, never read as markup.
        setTextFormat(Qt::PlainText);
        QString prompt = request.prompt;
        prompt.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        setText(prompt);
        if (!request.detail.isEmpty()) {
            setInformativeText(request.detail);
        }
        setIcon(IconOf(request.style));
        // The icon is a picture a screen reader would read as a nameless image: it says
        // what kind of box this is.
        if (auto* icon = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
            icon->setAccessibleName(IconName(request.style));
        }

        // Qualified: inside QMessageBox the plain name is its own button flags type.
        const std::vector<MsgButton> standard = zelvar::StandardButtons(ButtonSetOf(request.style));
        for (std::size_t i = 0; i < standard.size(); ++i) {
            const QString& wanted = request.captions.at(i);
            // One role for all keeps the buttons in the order of the set on every platform.
            QPushButton* button =
                addButton(wanted.isEmpty() ? standard[i].caption : wanted, QMessageBox::ActionRole);
            results_.emplace_back(button, standard[i].result);
            if (standard[i].result == MsgResult::Cancel) {
                setEscapeButton(button);
            }
        }
        if (!results_.empty()) {
            const int index = DefaultIndexOf(request.style, static_cast<int>(results_.size()));
            setDefaultButton(qobject_cast<QPushButton*>(results_.at(index).first));
        }

        if (!request.checkCaption.isEmpty()) {
            setCheckBox(new QCheckBox(request.checkCaption, this));
        }
        if (position_) {
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
        }

        timeout_.setSingleShot(true);
        connect(&timeout_, &QTimer::timeout, this, [this] {
            if (QPushButton* button = defaultButton()) {
                button->click();
            }
        });
        // A box answered early must not be answered again by its timer.
        connect(this, &QDialog::finished, &timeout_, &QTimer::stop);
    }

    int Result() const
    {
        const QAbstractButton* clicked = clickedButton();
        const auto found = std::find_if(results_.begin(), results_.end(),
                                        [clicked](const auto& entry) { return entry.first == clicked; });
        return found == results_.end() ? MsgResult::None : found->second;
    }

    bool Ticked() const { return checkBox() != nullptr && checkBox()->isChecked(); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (position_) {
            MoveOnScreen(*position_);
        }
        if (timeoutMs_ && !timeoutArmed_) {
            timeoutArmed_ = true;
            // The count starts on the box's first turn of its event loop, so even the
            // shortest time-out leaves the box on the screen for at least that turn.
            QMetaObject::invokeMethod(
                &timeout_, [this] { timeout_.start(std::max(1, *timeoutMs_)); }, Qt::QueuedConnection);
        }
    }

private:
    void MoveOnScreen(QPoint target)
    {
        QScreen* screen = QGuiApplication::screenAt(target);
        if (screen == nullptr) {
            screen = this->screen();
        }
        if (screen == nullptr) {
            return;
        }
        const QRect area = screen->geometry();
        const QPoint local = ClampToScreen(target - area.topLeft(), frameGeometry().size(), area.size());
        move(area.topLeft() + local);
    }

    std::optional<int> timeoutMs_;
    std::optional<QPoint> position_;
    bool timeoutArmed_ = false;
    QTimer timeout_;
    std::vector<std::pair<QAbstractButton*, int>> results_;
};

}  // namespace

std::vector<MsgButton> StandardButtons(int buttonSet)
{
    std::vector<MsgButton> buttons;
    for (const int result : ButtonResults(buttonSet)) {
        switch (result) {
        case MsgResult::OK: buttons.push_back({QStringLiteral("OK"), result}); break;
        case MsgResult::Cancel: buttons.push_back({QStringLiteral("Cancel"), result}); break;
        case MsgResult::Abort: buttons.push_back({QStringLiteral("&Abort"), result}); break;
        case MsgResult::Retry: buttons.push_back({QStringLiteral("&Retry"), result}); break;
        case MsgResult::Ignore: buttons.push_back({QStringLiteral("&Ignore"), result}); break;
        case MsgResult::Yes: buttons.push_back({QStringLiteral("&Yes"), result}); break;
        case MsgResult::No: buttons.push_back({QStringLiteral("&No"), result}); break;
        default: break;
        }
    }
    return buttons;
}

MsgBoxAnswer ShowMsgBox(const MsgBoxRequest& request)
{
    auto box = std::make_unique<ZelvarMessageBox>(CaptureOwnerWindow(), request);
    const QPointer<QMessageBox> alive(box.get());
    box->exec();
    if (!alive) {
        // The owner took the box with it when it was deleted; there is nothing left to free.
        static_cast<void>(box.release());
        return {};
    }
    return {box->Result(), box->Ticked()};
}

namespace {

MsgBoxRequest PlainRequest(const QString& prompt, int style, const QString& title)
{
    MsgBoxRequest request;
    request.prompt = prompt;
    request.style = style;
    request.title = title;
    return request;
}

}  // namespace

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return ShowMsgBox(PlainRequest(prompt, style, title)).result;
}

int TimedMsgBox(const QString& prompt, int style, const QString& title, int seconds, const QString& detail)
{
    MsgBoxRequest request = PlainRequest(prompt, style, title);
    request.detail = detail;
    request.timeoutMs = Pacing::RealMs(std::int64_t{seconds} * 1000);
    return ShowMsgBox(request).result;
}

int CustomButtonMsgBox(const QString& prompt, int style, const QString& title, const QString& caption1,
                       const QString& caption2, const QString& caption3, const QString& checkCaption,
                       bool& ticked)
{
    MsgBoxRequest request = PlainRequest(prompt, style, title);
    request.captions = {caption1, caption2, caption3};
    request.checkCaption = checkCaption;
    const MsgBoxAnswer answer = ShowMsgBox(request);
    ticked = answer.ticked;
    return answer.result;
}

int PositionedMsgBox(const QString& prompt, int style, const QString& title, int x, int y)
{
    MsgBoxRequest request = PlainRequest(prompt, style, title);
    request.position = QPoint(x, y);
    return ShowMsgBox(request).result;
}

QString DefaultMsgBoxTitle()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Zelvar") : name;
}

QWidget* CaptureOwnerWindow()
{
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return QApplication::activeModalWidget();
}

QPoint ClampToScreen(QPoint target, QSize box, QSize screen)
{
    int x = std::min(target.x(), screen.width() - box.width() - 1);
    int y = std::min(target.y(), screen.height() - box.height() - 1);
    x = std::max(x, 1);
    y = std::max(y, 1);
    return {x, y};
}

}  // namespace zelvar
