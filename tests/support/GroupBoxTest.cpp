/*
 * Checks the captioned frame widget: how a caption splits into an access key and the text measured
 * for its gap, where the frame's top line sits, and how classic or themed drawing is picked from
 * the application style or an override. A fixture puts one box, with a button inside, on its own
 * window and forces classic drawing. When the fixture ends it clears the override, so later tests
 * follow the style again. The tests read pixels from grabs of the box and compare whole images
 * across state changes. They also round-trip saved properties and record the signals that mouse
 * and drag events produce.
 */
#include "QtTestHelpers.h"
#include "support/GroupBox.h"
#include "support/XPTest.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleFactory>

#include <string>
#include <vector>

namespace zelvar {
namespace {

using testing::Press;
using testing::WhenBoxOpens;

// Each case gives a caption, the key its single ampersand marks, and the text measured for it. A
// doubled ampersand marks no key, and the cases measure it as a capital A ("A&&B" gives "AAB"). A
// trailing ampersand is dropped, and an empty caption is measured as one space.
TEST(GroupBoxCaption, AccessKeyAndMeasuredText)
{
    const struct {
        const char* caption;
        QChar key;
        const char* measured;
    } cases[] = {
        {"&Game", 'G', "Game"},     {"A&&B", QChar(), "AAB"}, {"Fish && &Chips", 'C', "Fish A Chips"},
        {"Tail&", QChar(), "Tail"}, {"", QChar(), " "},       {"Step 1:", QChar(), "Step 1:"},
    };
    for (const auto& c : cases) {
        const CaptionParts parts = ParseCaption(QString::fromLatin1(c.caption));
        EXPECT_EQ(parts.accessKey, c.key) << c.caption;
        EXPECT_EQ(parts.measured, QString::fromLatin1(c.measured)) << c.caption;
    }
}

// The font height is halved, and an exact half rounds to the even neighbour. So 13 gives 6 and 15
// gives 8, while 14 and 16 give 7 and 8 directly; 1 gives 0.
TEST(GroupBoxCaption, FrameTopRoundsHalvesToEven)
{
    const struct {
        int height;
        int top;
    } cases[] = {{13, 6}, {15, 8}, {14, 7}, {16, 8}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FrameTop(c.height), c.top) << c.height;
    }
}

// The application style is global, so its name is saved first and restored last for the tests that
// follow. With no override, the Windows style counts as unthemed and Fusion as themed. An override
// of either value wins over the style, and nullopt hands the choice back to the style.
TEST(ThemesInUse, FollowsTheApplicationStyleUnlessOverridden)
{
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create("Windows"));
    EXPECT_FALSE(ThemesInUse());
    SetThemesInUseOverride(true);
    EXPECT_TRUE(ThemesInUse());
    SetThemesInUseOverride(std::nullopt);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_TRUE(ThemesInUse());
    SetThemesInUseOverride(false);
    EXPECT_FALSE(ThemesInUse());
    SetThemesInUseOverride(std::nullopt);
    QApplication::setStyle(QStyleFactory::create(before));
}

// A captioned frame on its own window, drawn classic unless a test says otherwise.
class GroupBoxTest : public ::testing::Test {
protected:
    // Classic drawing is forced so that the pixel tests see etched or flat lines whatever the
    // platform style is. The box is 200 by 100, so grab coordinates run from 0 to 199 across and
    // from 0 to 99 down.
    GroupBoxTest()
    {
        SetThemesInUseOverride(false);
        window_.resize(240, 140);
        box_ = new GroupBox("fraGame", &window_);
        box_->setGeometry(10, 10, 200, 100);
        button_ = new QPushButton("Roll", box_);
        button_->move(20, 30);
    }
    // ThemesInUse reads the override with no widget given, so it is cleared here to keep one
    // test's setting from reaching the next.
    ~GroupBoxTest() override { SetThemesInUseOverride(std::nullopt); }

    // The grab renders the box with its children; as a QImage it allows single pixel reads and
    // whole-image equality.
    QImage Draw() { return box_->grab().toImage(); }
    // The y of the top line, found from the box's own font height just as the box finds it, so no
    // test depends on the font's size.
    int Top() const { return FrameTop(QFontMetrics(box_->font()).height()); }

    QWidget window_;
    GroupBox* box_;
    QPushButton* button_;
};

// An etched line is dark with a light line next to it: the top at Top() and Top()+1, the left at x
// 0 and 1, the right at x 198 and 199. On the top line, x 8 falls inside the caption's gap and
// shows the back colour.
TEST_F(GroupBoxTest, ClassicEtchedFrameHasTheCaptionInItsTopLine)
{
    box_->SetCaption("&Game");
    const QImage image = Draw();
    const QRgb dark = box_->palette().color(QPalette::Active, QPalette::Dark).rgb();
    const QRgb light = box_->palette().color(QPalette::Active, QPalette::Light).rgb();
    const int top = Top();
    EXPECT_EQ(image.pixel(150, top), dark);
    EXPECT_EQ(image.pixel(150, top + 1), light);
    EXPECT_EQ(image.pixel(0, 60), dark);
    EXPECT_EQ(image.pixel(1, 60), light);
    EXPECT_EQ(image.pixel(198, 60), dark);
    EXPECT_EQ(image.pixel(199, 60), light);
    EXPECT_EQ(image.pixel(8, top), box_->BackColor().rgb()) << "gap for the caption";

    // Without a caption there is no gap, and the line stays where it was.
    box_->SetCaption("");
    // The same pixel is dark once the caption is gone, so the line closes at the same y that Top()
    // gave.
    EXPECT_EQ(Draw().pixel(8, top), dark);
}

// Appearance 0 draws black with white beside it on the top, right and bottom edges, the bottom at
// y 98 and 99. The default caption "fraGame" is still shown, so x 150 is chosen to lie beyond its
// gap.
TEST_F(GroupBoxTest, ClassicFlatFrameIsBlackOverWhite)
{
    box_->SetAppearance(0);
    const QImage image = Draw();
    const int top = Top();
    EXPECT_EQ(image.pixel(150, top), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(150, top + 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(198, 60), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(199, 60), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(150, 98), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(150, 99), qRgb(255, 255, 255));
}

// Switching back to classic must reproduce the first grab exactly, so the themed drawing leaves
// nothing behind in the box.
TEST_F(GroupBoxTest, ThemedAndClassicDrawingFollowThemesInUse)
{
    box_->SetCaption("&Game");
    const QImage classic = Draw();
    SetThemesInUseOverride(true);
    const QImage themed = Draw();
    EXPECT_NE(themed, classic);
    SetThemesInUseOverride(false);
    EXPECT_EQ(Draw(), classic);
}

// The button is hidden so the contents area holds background only. Each of the four themed and
// caption pairs must still leave an area over 150 by 50 inside the 200 by 100 box.
TEST_F(GroupBoxTest, NothingOfTheFrameOrCaptionIsDrawnInsideTheContentsArea)
{
    button_->hide();
    for (const bool themed : {false, true}) {
        for (const char* caption : {"&Get Out of Jail Free", ""}) {
            SetThemesInUseOverride(themed);
            box_->SetCaption(QString::fromLatin1(caption));
            const QImage image = Draw();
            const QRect inside = box_->ContentsArea();
            EXPECT_GT(inside.height(), 50) << themed << caption;
            EXPECT_GT(inside.width(), 150) << themed << caption;
            // A style may tint the inside of its frames; the inside is all of one colour.
            const QRgb fill = image.pixel(inside.center());
            int others = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    others += image.pixel(x, y) != fill ? 1 : 0;
                }
            }
            EXPECT_EQ(others, 0) << "themed " << themed << " caption " << caption;
        }
    }
}

// With a caption and a back colour set, border style 0 must draw neither frame nor caption in
// either mode: every pixel of the grab equals the back colour.
TEST_F(GroupBoxTest, BorderStyleZeroPaintsOnlyTheBackColour)
{
    box_->SetCaption("&Game");
    box_->SetBackColor(QColor(10, 120, 30));
    box_->SetBorderStyle(0);
    button_->hide();
    for (const bool themed : {false, true}) {
        SetThemesInUseOverride(themed);
        const QImage image = Draw();
        int others = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                others += image.pixel(x, y) != qRgb(10, 120, 30) ? 1 : 0;
            }
        }
        EXPECT_EQ(others, 0) << "themed " << themed;
    }
}

// The greyed caption is checked only as a change in the grab. Re-enabling must restore both the
// enabled look, pixel for pixel, and only those children that were enabled before.
TEST_F(GroupBoxTest, DisablingDisablesTheChildrenAndGreysTheCaption)
{
    auto* alreadyOff = new QPushButton("Mortgage", box_);
    alreadyOff->setEnabled(false);
    box_->SetCaption("&Game");
    const QImage enabledLook = Draw();

    box_->SetEnabled(false);
    EXPECT_FALSE(box_->Enabled());
    EXPECT_FALSE(button_->isEnabled());
    EXPECT_NE(Draw(), enabledLook);

    box_->SetEnabled(true);
    EXPECT_TRUE(button_->isEnabled());
    EXPECT_FALSE(alreadyOff->isEnabled()) << "a child disabled on its own stays so";
    EXPECT_EQ(Draw(), enabledLook);
}

// The handler records the message and presses OK, so SetBackStyle can return. The refused value
// leaves BackStyle at 1, and the message's title is the application's display name.
TEST_F(GroupBoxTest, BackStyleZeroIsRefusedWithAMessage)
{
    QString text;
    QString title;
    WhenBoxOpens([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        Press(box, "OK");
    });
    box_->SetBackStyle(0);
    EXPECT_EQ(box_->BackStyle(), 1);
    EXPECT_EQ(
        text,
        "This feature has not yet been implemented!\nI'm not quite sure how I am going to implement this "
        "feature, as some controls are shaped.");
    EXPECT_EQ(title, QGuiApplication::applicationDisplayName());
}

// A fresh box saves nothing, because every property still holds its default, and its caption
// defaults to the name given at construction. Seven changed properties save as exactly seven keys,
// in QVariantMap's sorted order. Loading them into a box with another name must reproduce each
// value, including the access key parsed from the caption, Qt's enabled state, and acceptDrops
// from drop mode 1.
TEST_F(GroupBoxTest, SaveLeavesOutDefaultsAndLoadRestoresThem)
{
    EXPECT_TRUE(box_->SaveProperties().isEmpty());
    EXPECT_EQ(box_->Caption(), "fraGame");

    QFont font = box_->font();
    font.setPointSizeF(font.pointSizeF() + 3);
    box_->SetCaption("Step &1:");
    box_->SetBorderStyle(0);
    box_->SetAppearance(0);
    box_->SetEnabled(false);
    box_->SetBackColor(Qt::red);
    box_->SetFont(font);
    box_->SetOLEDropMode(1);
    const QVariantMap saved = box_->SaveProperties();
    EXPECT_EQ(saved.keys(), (QStringList{"Appearance", "BackColor", "BorderStyle", "Caption", "Enabled",
                                         "Font", "OLEDropMode"}));

    GroupBox copy("fraSetup1", &window_);
    ASSERT_TRUE(copy.LoadProperties(saved));
    EXPECT_EQ(copy.Caption(), "Step &1:");
    EXPECT_EQ(copy.AccessKey(), '1');
    EXPECT_EQ(copy.BorderStyle(), 0);
    EXPECT_EQ(copy.Appearance(), 0);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_EQ(copy.BackColor(), QColor(Qt::red));
    EXPECT_EQ(copy.Font(), font);
    EXPECT_TRUE(copy.acceptDrops());
    EXPECT_EQ(copy.SaveProperties(), saved);

    // An empty map resets every property rather than leaving it. The caption returns to this box's
    // own name, the key is cleared, the box is enabled again, and the font returns to the parent
    // window's font.
    ASSERT_TRUE(copy.LoadProperties({}));
    EXPECT_TRUE(copy.SaveProperties().isEmpty());
    EXPECT_EQ(copy.Caption(), "fraSetup1");
    EXPECT_TRUE(copy.AccessKey().isNull());
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_EQ(copy.Font(), window_.font());
}

// Each map pairs a usable caption with one unusable value. The load must fail with the caption
// still "Game" and nothing new saved, so no part of a refused map takes effect.
TEST_F(GroupBoxTest, LoadRefusesUnusableValuesAndChangesNothing)
{
    box_->SetCaption("Game");
    const QVariantMap bad[] = {
        {{"Caption", "Other"}, {"BorderStyle", "thick"}},
        {{"Caption", "Other"}, {"Appearance", 70000}},
        {{"Caption", "Other"}, {"BackColor", "no such colour"}},
        {{"Caption", "Other"}, {"BackStyle", 0}},
        {{"Caption", "Other"}, {"Enabled", "yes"}},
    };
    for (const QVariantMap& properties : bad) {
        EXPECT_FALSE(box_->LoadProperties(properties)) << properties.lastKey().toStdString();
        EXPECT_EQ(box_->Caption(), "Game");
        EXPECT_EQ(box_->SaveProperties(), (QVariantMap{{"Caption", "Game"}}));
    }
}

// The window is shown so focus can move, and focus starts on a button outside the box. A shortcut
// event for Alt+G, sent straight to the box, must hand focus to the first control inside it.
TEST_F(GroupBoxTest, AccessKeyFocusesTheFirstControlInside)
{
    auto* outside = new QPushButton("Exit", &window_);
    outside->move(10, 115);
    window_.show();
    outside->setFocus();
    box_->SetCaption("&Game");
    QShortcutEvent altG(QKeySequence(Qt::ALT | Qt::Key_G), 0);
    QApplication::sendEvent(box_, &altG);
    EXPECT_EQ(window_.focusWidget(), button_);

    // A caption without an access key takes the old key away.
    box_->SetCaption("Game");
    EXPECT_TRUE(box_->AccessKey().isNull());
}

// The accessible name drops the key's ampersand and shows the doubled one as a single ampersand.
// This differs from the "Fish A Chips" that the parse test measures.
TEST_F(GroupBoxTest, AssistiveToolsSeeAGroupNamedByItsCaption)
{
    box_->SetCaption("Fish && &Chips");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box_);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Grouping);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Fish & Chips");
}

// What the mouse does over the box reaches its signals as button, shift and position codes;
// a click is a press and a release over the box, and the release after a double click is none.
TEST_F(GroupBoxTest, MouseSignalsCarryButtonsShiftAndPosition)
{
    // record makes one slot per signal, each writing the signal's name, button code, shift code
    // and position as one line.
    std::vector<std::string> heard;
    const auto record = [&heard](const char* what) {
        return [&heard, what](int button, int shift, double x, double y) {
            heard.push_back(QStringLiteral("%1 %2 %3 %4,%5")
                                .arg(what)
                                .arg(button)
                                .arg(shift)
                                .arg(x)
                                .arg(y)
                                .toStdString());
        };
    };
    QObject::connect(box_, &GroupBox::MouseDown, record("Down"));
    QObject::connect(box_, &GroupBox::MouseMove, record("Move"));
    QObject::connect(box_, &GroupBox::MouseUp, record("Up"));
    QObject::connect(box_, &GroupBox::Click, [&heard] { heard.push_back("Click"); });
    QObject::connect(box_, &GroupBox::DblClick, [&heard] { heard.push_back("DblClick"); });
    // Builds a mouse event with local and global positions and delivers it at once, so heard grows
    // in the order of the sends.
    const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                             Qt::KeyboardModifiers keys) {
        QMouseEvent event(type, at, box_->mapToGlobal(at), button, held, keys);
        QCoreApplication::sendEvent(box_, &event);
    };
    // Right with Control reports "2 2". The move reports the buttons held, Right and Middle, as 6,
    // and Shift with Alt as 5. So the codes are left 1, right 2, middle 4 and Shift 1, Control 2,
    // Alt 4.
    send(QEvent::MouseButtonPress, {30, 40}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    send(QEvent::MouseMove, {35, 45}, Qt::NoButton, Qt::RightButton | Qt::MiddleButton,
         Qt::ShiftModifier | Qt::AltModifier);
    send(QEvent::MouseButtonRelease, {35, 45}, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    // Released outside the box: no click.
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // 300 lies beyond the box's width of 200: MouseUp still fires, but Click does not.
    send(QEvent::MouseButtonRelease, {300, 5}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // A double click: the first release clicks, the second does not.
    send(QEvent::MouseButtonPress, {8, 9}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, {8, 9}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The double-click press emits no MouseDown, only DblClick, which comes after the earlier
    // Click.
    send(QEvent::MouseButtonDblClick, {8, 9}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, {8, 9}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Click follows its MouseUp, and the final release still emits MouseUp but no second Click.
    EXPECT_EQ(heard, (std::vector<std::string>{"Down 2 2 30,40", "Move 6 5 35,45", "Up 2 0 35,45", "Click",
                                               "Down 1 0 5,5", "Up 1 0 300,5", "Down 1 0 8,9", "Up 1 0 8,9",
                                               "Click", "DblClick", "Up 1 0 8,9"}));
}

// Drops are reported only in drop mode 1: entering, moving over and leaving, then the drop.
TEST_F(GroupBoxTest, DragSignalsOnlyInDropModeOne)
{
    // The slot prints "-" for null data, which is what the leave event reports.
    std::vector<std::string> heard;
    QObject::connect(box_, &GroupBox::OLEDragOver,
                     [&heard](const QMimeData* data, int button, int shift, double x, double y, int state) {
                         heard.push_back(QStringLiteral("Over %1 %2 %3 %4,%5 %6")
                                             .arg(data != nullptr ? data->text() : QStringLiteral("-"))
                                             .arg(button)
                                             .arg(shift)
                                             .arg(x)
                                             .arg(y)
                                             .arg(state)
                                             .toStdString());
                     });
    QObject::connect(box_, &GroupBox::OLEDragDrop,
                     [&heard](const QMimeData* data, int button, int shift, double x, double y) {
                         heard.push_back(QStringLiteral("Drop %1 %2 %3 %4,%5")
                                             .arg(data->text())
                                             .arg(button)
                                             .arg(shift)
                                             .arg(x)
                                             .arg(y)
                                             .toStdString());
                     });
    QMimeData data;
    data.setText(QStringLiteral("deed"));
    // Handed to the box itself: outside a real drag, Qt's own delivery keeps the drop from it.
    QObject* const box = box_;
    // Enter, move, leave and drop go through in that order. The result is whether the box accepted
    // the enter event, that is, whether it took the drag.
    const auto drag = [&] {
        QDragEnterEvent enter(QPoint(20, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        box->event(&enter);
        QDragMoveEvent move(QPoint(25, 35), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        box->event(&move);
        QDragLeaveEvent leave;
        box->event(&leave);
        QDropEvent drop(QPointF(26, 36), Qt::CopyAction, &data, Qt::NoButton, Qt::ControlModifier);
        box->event(&drop);
        return enter.isAccepted();
    };
    // At the default drop mode the box refuses the drag, and no signal fires for any of the four
    // events.
    EXPECT_FALSE(drag());
    EXPECT_TRUE(heard.empty());
    box_->SetOLEDropMode(1);
    EXPECT_TRUE(box_->acceptDrops());
    EXPECT_TRUE(drag());
    // The states are 0 for enter, 2 for move and 1 for leave; leave carries no data, no button, no
    // shift and position 0,0. Enter reports Left and Shift as 1 and 1, and the drop reports no
    // button and Control as 0 and 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"Over deed 1 1 20,30 0", "Over deed 1 0 25,35 2",
                                               "Over - 0 0 0,0 1", "Drop deed 0 2 26,36"}));
}

}  // namespace
}  // namespace zelvar
