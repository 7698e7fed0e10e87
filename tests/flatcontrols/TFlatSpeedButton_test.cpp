/*
 * Tests TFlatSpeedButton by painting it into images and checking single pixels of its frame, fill
 * and glyph. Input comes as synthetic presses, releases, moves and clicks from FlatTest helpers.
 * The fixture's button() gives every state its own colour, so one pixel tells which state was
 * painted. Later tests cover group exclusivity, AllowAllUp, modal results and double clicks. They
 * also cover the hover timer that all buttons share through HoverTimer(); its owner, activity and
 * instance count are followed as buttons are hovered, disabled, hidden and destroyed.
 */
#include "TFlatSpeedButtonUnit.h"
#include "flattest.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>

namespace {

class SpeedButtonTest : public FlatTest {
protected:
    // A 25 x 25 button on the form with colours that tell the states apart.
    TFlatSpeedButton* button(int groupIndex = 0, QWidget* parent = nullptr)
    {
        // Without a parent the button goes on the fixture's form, so such buttons share one
        // parent, which grouping depends on.
        auto* b = new TFlatSpeedButton(parent ? parent : &form);
        b->SetColor(0x101010);
        b->SetColorFocused(0x202020);
        b->SetColorDown(0x303030);
        b->SetColorBorder(0x404040);
        b->SetColorHighLight(0x505050);
        b->SetColorShadow(0x606060);
        // Group 0 is the plain, ungrouped button that never stays down.
        b->SetGroupIndex(groupIndex);
        return b;
    }
};

} // namespace

TEST_F(SpeedButtonTest, DefaultsOfANewButton)
{
    TFlatSpeedButton b;
    EXPECT_EQ(b.size(), QSize(25, 25));
    EXPECT_EQ(b.Color(), 0xE1EAEBu);
    EXPECT_TRUE(b.ParentColor());
    EXPECT_EQ(b.ColorFocused(), 0xE1EAEBu);
    EXPECT_EQ(b.ColorDown(), 0xC5D6D9u);
    EXPECT_EQ(b.ColorBorder(), 0x8396A0u);
    EXPECT_EQ(b.ColorHighLight(), 0xFFFFFFu);
    EXPECT_EQ(b.ColorShadow(), 0x000000u);
    EXPECT_EQ(b.Layout(), blGlyphTop);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Spacing(), 4);
    // On a form with ParentColor the face is the form's colour.
    TFlatSpeedButton onForm(&form);
    // The default ParentColor makes a button placed on the form take the form's colour instead of
    // its own default.
    EXPECT_EQ(onForm.Color(), 0xA4A0A0u);
}

// Frame (top-left and bottom-right pixel) and fill of every state.
TEST_F(SpeedButtonTest, PaintsFrameAndFillOfEachState)
{
    struct Case {
        const char* name;
        std::function<void(TFlatSpeedButton&)> setUp;
        TColor topLeft, bottomRight, fill;
    };
    // Up draws the border colour on both corners. Hover raises the frame: highlight at the
    // top-left, shadow at the bottom-right, focused fill. Pressed and down swap the two and fill
    // with the down colour. Down and hovered keeps the sunken frame with the focused fill.
    // Disabled paints like up.
    const Case cases[] = {
        {"up", [](TFlatSpeedButton&) {}, 0x404040, 0x404040, 0x101010},
        {"hovered", [this](TFlatSpeedButton& b) { moveOnto(b); }, 0x505050, 0x606060, 0x202020},
        {"pressed",
         [this](TFlatSpeedButton& b) {
             press(b, {5, 5});
         },
         0x606060, 0x505050, 0x303030},
        {"down in a group",
         [](TFlatSpeedButton& b) {
             b.SetGroupIndex(1);
             b.SetDown(true);
         },
         0x606060, 0x505050, 0x303030},
        {"down and hovered",
         [this](TFlatSpeedButton& b) {
             b.SetGroupIndex(1);
             b.SetDown(true);
             moveOnto(b);
         },
         0x606060, 0x505050, 0x202020},
        {"disabled", [](TFlatSpeedButton& b) { b.setEnabled(false); }, 0x404040, 0x404040, 0x101010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh button for each case keeps hover or down state from leaking into the next one.
        std::unique_ptr<TFlatSpeedButton> b(button());
        c.setUp(*b);
        const QImage image = snapshot(*b);
        // (0, 23) and (24, 0) show that the whole left edge takes the top-left colour and the
        // whole right edge the bottom-right colour.
        EXPECT_EQ(Hex{pixel(image, 0, 0)}, Hex{c.topLeft});
        EXPECT_EQ(Hex{pixel(image, 0, 23)}, Hex{c.topLeft});
        EXPECT_EQ(Hex{pixel(image, 24, 24)}, Hex{c.bottomRight});
        EXPECT_EQ(Hex{pixel(image, 24, 0)}, Hex{c.bottomRight});
        EXPECT_EQ(Hex{pixel(image, 3, 3)}, Hex{c.fill});
    }
}

TEST_F(SpeedButtonTest, CaptionIsCentredInTheFontColourAndEmbossedWhenDisabled)
{
    std::unique_ptr<TFlatSpeedButton> b(button());
    // A 17 x 17 face is narrow enough that the "I" should sit only in columns 7 to 9.
    b->resize(17, 17);
    b->SetCaption("I");
    SetFontColor(b.get(), 0x0000FF);
    const QImage enabled = snapshot(*b);
    // The "I" stands in the middle columns.
    EXPECT_GT(countNear(enabled, 0x0000FF, QRect(7, 3, 3, 11)), 4);
    EXPECT_EQ(countNear(enabled, 0x0000FF, QRect(1, 1, 5, 15)), 0);

    b->setEnabled(false);
    const QImage disabled = snapshot(*b);
    // Disabled, no pixel keeps the font colour; the caption is drawn in shadow and highlight
    // instead.
    EXPECT_EQ(countNear(disabled, 0x0000FF), 0);
    EXPECT_GT(countNear(disabled, ColorToRGB(clBtnShadow)), 4);
    EXPECT_GT(countNear(disabled, ColorToRGB(clBtnHighlight)), 4);
}

TEST_F(SpeedButtonTest, ACaptionWiderThanTheFaceIsNarrowedToFitAndOneThatFitsIsNot)
{
    // The columns the caption's ink covers.
    const auto inkColumns = [](const QImage& image) {
        // With no ink found, first stays at the width and last at -1.
        int first = image.width(), last = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (fromQColor(image.pixelColor(x, y)) == 0x0000FF) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::pair{first, last};
    };
    struct Case {
        const char* caption;
        int width;
    };
    for (const Case c : {Case{"#", 17}, Case{"NIP", 31}, Case{">#", 17}, Case{"<<", 17}, Case{"REG", 31}}) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<TFlatSpeedButton> b(button());
        b->SetCaption(QString::fromUtf8(c.caption));
        SetFontColor(b.get(), 0x0000FF);
        // At 80 pixels each caption fits, so this gives its natural ink width to compare against.
        b->resize(80, 17);
        const auto [naturalFirst, naturalLast] = inkColumns(snapshot(*b));
        const int natural = naturalLast - naturalFirst + 1;
        b->resize(c.width, 17);
        const auto [first, last] = inkColumns(snapshot(*b));
        EXPECT_GE(first, 2); // clear of the frame by a pixel
        EXPECT_LE(last, c.width - 3);
        // The usable width is width - 4, two pixels on each side; at 17 that is columns 2 to 14,
        // the same bounds as the two checks above.
        if (natural <= c.width - 4) {
            EXPECT_EQ(last - first + 1, natural); // drawn as it is
        } else {
            // A narrowed caption must keep at least two thirds of its natural width.
            EXPECT_GE(last - first + 1, natural * 2 / 3); // narrowed, not squashed
        }
    }
}

TEST_F(SpeedButtonTest, GlyphCellsByStateWithTheBottomLeftColourTransparent)
{
    // Four 8 x 8 cells in four colours on a magenta key, each with a magenta bottom-left pixel.
    QImage strip(32, 8, QImage::Format_RGB32);
    const TColor cellColours[] = {0x0000AA, 0x00AA00, 0xAA0000, 0xAAAA00};
    for (int cell = 0; cell < 4; ++cell)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                strip.setPixelColor(cell * 8 + x, y, toQColor(cellColours[cell]));
    // A 32 x 8 strip of square 8 x 8 cells counts as four glyphs. The magenta bottom-left pixel of
    // each cell is the colour that must come out transparent.
    for (int cell = 0; cell < 4; ++cell)
        strip.setPixelColor(cell * 8, 7, toQColor(0xFF00FF));

    std::unique_ptr<TFlatSpeedButton> b(button(1));
    b->SetGlyph(strip);
    EXPECT_EQ(b->NumGlyphs(), 4);
    const QPoint centre(12, 12);
    // The cells map to states as up = 0, disabled = 1, pressed = 2, down = 3, as the samples below
    // show.
    EXPECT_EQ(Hex{pixel(snapshot(*b), centre.x(), centre.y())}, Hex{0x0000AA});
    // The glyph sits at (9, 9); its transparent bottom-left pixel shows the face.
    EXPECT_EQ(Hex{pixel(snapshot(*b), 9, 16)}, Hex{0x101010});
    EXPECT_EQ(Hex{pixel(snapshot(*b), 10, 16)}, Hex{0x0000AA});
    press(*b, {5, 5});
    // While pressed, the glyph is drawn one pixel right and down, so the sample moves by one as
    // well.
    EXPECT_EQ(Hex{pixel(snapshot(*b), centre.x() + 1, centre.y() + 1)}, Hex{0xAA0000});
    release(*b, {5, 5});
    // Group 1 keeps the button down after the click, so the down cell is shown.
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(Hex{pixel(snapshot(*b), centre.x() + 1, centre.y() + 1)}, Hex{0xAAAA00});
    b->setEnabled(false);
    EXPECT_EQ(Hex{pixel(snapshot(*b), centre.x(), centre.y())}, Hex{0x00AA00});
}

TEST_F(SpeedButtonTest, ASingleGlyphIsEmbossedWhenDisabled)
{
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    for (int x = 2; x < 6; ++x)
        glyph.setPixel(x, 3, qRgb(0, 0, 0));
    std::unique_ptr<TFlatSpeedButton> b(button());
    b->SetGlyph(glyph);
    // Glyph at (9, 9) of the 25 x 25 face: its black bar covers (11..14, 12).
    EXPECT_EQ(Hex{pixel(snapshot(*b), 11, 12)}, Hex{0x000000});
    b->setEnabled(false);
    const QImage image = snapshot(*b);
    EXPECT_EQ(Hex{pixel(image, 11, 12)}, Hex{ColorToRGB(clBtnShadow)});
    // The bar's last pixel is (14, 12); its highlight copy lands one pixel right and down at (15,
    // 13).
    EXPECT_EQ(Hex{pixel(image, 15, 13)}, Hex{ColorToRGB(clBtnHighlight)});
    // The disabled glyph's background (button face) is its transparent colour.
    EXPECT_EQ(Hex{pixel(image, 9, 9)}, Hex{0x101010});
    // White is the glyph's bottom-left colour, so it becomes transparent and shows the face.
    EXPECT_EQ(Hex{pixel(image, 11, 13)}, Hex{0x101010});
}

TEST_F(SpeedButtonTest, GlyphWidthSetsTheCellCountOnlyForOneToFourSquareCells)
{
    struct Case {
        QSize size;
        int numGlyphs;
    };
    // 64 x 16 holds four 16-pixel cells and 32 x 16 holds two. 40 is no multiple of 16, and 80
    // would make five cells, so both fall back to one.
    for (const Case& c : {Case{{64, 16}, 4}, Case{{40, 16}, 1}, Case{{80, 16}, 1}, Case{{32, 16}, 2}}) {
        TFlatSpeedButton b;
        QImage glyph(c.size, QImage::Format_RGB32);
        glyph.fill(Qt::white);
        b.SetGlyph(glyph);
        EXPECT_EQ(b.NumGlyphs(), c.numGlyphs) << c.size.width();
    }
    TFlatSpeedButton b;
    // A margin below -1 is stored as -1.
    b.SetMargin(-2);
    EXPECT_EQ(b.Margin(), -1);
    b.SetMargin(3);
    EXPECT_EQ(b.Margin(), 3);
}

TEST_F(SpeedButtonTest, GroupButtonsAreExclusivePerGroupAndParent)
{
    // The panel gives a second parent, so the group 1 button on it is in a separate exclusive set.
    QWidget panel(&form);
    TFlatSpeedButton* a = button(1);
    TFlatSpeedButton* b = button(1);
    TFlatSpeedButton* otherGroup = button(2);
    TFlatSpeedButton* otherParent = button(1, &panel);
    a->SetDown(true);
    otherGroup->SetDown(true);
    otherParent->SetDown(true);

    // Clicking b raises a, which has the same group and parent, but not the buttons in another
    // group or on another parent.
    click(*b, {5, 5});
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->State(), TFlatSpeedButton::bsUp);
    EXPECT_TRUE(otherGroup->Down());
    EXPECT_TRUE(otherParent->Down());

    // Without a group a button never stays down.
    TFlatSpeedButton* plain = button(0);
    // SetDown(true) has no effect on a group 0 button.
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    click(*plain, {5, 5});
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(plain->State(), TFlatSpeedButton::bsUp);
}

TEST_F(SpeedButtonTest, AllowAllUpDecidesWhetherAClickRaisesADownButton)
{
    for (bool allowAllUp : {false, true}) {
        SCOPED_TRACE(allowAllUp);
        std::unique_ptr<TFlatSpeedButton> a(button(1)), b(button(1));
        a->SetDown(true);
        // Set on b and read from a, which shows the setting spreads through the group.
        b->SetAllowAllUp(allowAllUp);
        // The group shares the setting.
        EXPECT_EQ(a->AllowAllUp(), allowAllUp);
        int clicks = 0;
        QObject::connect(a.get(), &TFlatSpeedButton::OnClick, [&] { ++clicks; });
        click(*a, {5, 5});
        EXPECT_EQ(clicks, 1);
        // With AllowAllUp false, clicking the down button leaves it down, yet OnClick still fires
        // once; the fill shows down or up accordingly.
        EXPECT_EQ(a->Down(), !allowAllUp);
        EXPECT_EQ(Hex{pixel(snapshot(*a), 3, 3)}, Hex{allowAllUp ? 0x101010u : 0x303030u});
    }
}

TEST_F(SpeedButtonTest, ReleaseInsideTestCountsTheBottomEdgeButNotTheRightEdge)
{
    struct Case {
        QPoint at;
        bool clicks;
    };
    // On the 25 x 25 button, y = 25 still counts as inside while x = 25 does not; (24, 24) is the
    // last inside corner.
    for (const Case& c : {Case{{5, 25}, true}, Case{{25, 5}, false}, Case{{24, 24}, true}, Case{{-1, 5}, false}}) {
        std::unique_ptr<TFlatSpeedButton> b(button());
        int clicks = 0;
        QObject::connect(b.get(), &TFlatSpeedButton::OnClick, [&] { ++clicks; });
        press(*b, {5, 5});
        release(*b, c.at);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(SpeedButtonTest, AGroupButtonReleasedOutsideIsNeverLeftLookingPressed)
{
    for (bool down : {false, true}) {
        SCOPED_TRACE(down);
        std::unique_ptr<TFlatSpeedButton> b(button(1));
        b->SetDown(down);
        // Pressed inside and released outside with no move in between.
        press(*b, {5, 5});
        // A release with no move in between must still restore the look of the state held before
        // the press.
        release(*b, {40, 5});
        EXPECT_EQ(b->Down(), down);
        // bsExclusive is the state a grouped button shows while down.
        EXPECT_EQ(b->State(), down ? TFlatSpeedButton::bsExclusive : TFlatSpeedButton::bsUp);
        EXPECT_EQ(Hex{pixel(snapshot(*b), 3, 3)}, Hex{down ? 0x303030u : 0x101010u});
    }
}

TEST_F(SpeedButtonTest, DraggingOutAndBackShowsPressedOnlyInside)
{
    std::unique_ptr<TFlatSpeedButton> b(button());
    press(*b, {5, 5});
    // Moving out with the button held shows it up, and moving back shows it pressed again.
    moveOff(*b, {30, 5}, Qt::LeftButton);
    EXPECT_EQ(b->State(), TFlatSpeedButton::bsUp);
    moveOnto(*b, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(b->State(), TFlatSpeedButton::bsDown);
}

TEST_F(SpeedButtonTest, ClickHandsItsModalResultToTheDialog)
{
    QDialog dialog;
    auto* ok = new TFlatSpeedButton(&dialog);
    ok->SetModalResult(mrOk);
    auto* none = new TFlatSpeedButton(&dialog);
    auto* keepOpen = new TFlatSpeedButton(&dialog);
    keepOpen->SetModalResult(mrCancel);
    // A handler may cancel the closing by resetting the result.
    QObject::connect(keepOpen, &TFlatSpeedButton::OnClick, [&] { dialog.setResult(mrNone); });
    dialog.show();

    // A result other than mrNone beforehand shows that a button with no modal result sets mrNone
    // and leaves the dialog open.
    dialog.setResult(7);
    click(*none, {5, 5});
    EXPECT_EQ(dialog.result(), mrNone);
    EXPECT_TRUE(dialog.isVisible());

    click(*keepOpen, {5, 5});
    EXPECT_TRUE(dialog.isVisible());

    click(*ok, {5, 5});
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SpeedButtonTest, DoubleClickIsReportedOnlyWhileDown)
{
    // The plain button is never down, so it reports no double click. The grouped one goes down on
    // the first click, so the second arrives while it is down.
    std::unique_ptr<TFlatSpeedButton> plain(button(0)), grouped(button(3));
    grouped->SetAllowAllUp(false);
    int plainDouble = 0, groupedDouble = 0;
    QObject::connect(plain.get(), &TFlatSpeedButton::OnDblClick, [&] { ++plainDouble; });
    QObject::connect(grouped.get(), &TFlatSpeedButton::OnDblClick, [&] { ++groupedDouble; });
    doubleClick(*plain, {5, 5});
    doubleClick(*grouped, {5, 5});
    EXPECT_EQ(plainDouble, 0);
    EXPECT_EQ(groupedDouble, 1);
}

TEST_F(SpeedButtonTest, HoverMovesFromButtonToButtonAndNeedsAnActiveWindow)
{
    std::unique_ptr<TFlatSpeedButton> a(button()), b(button());
    moveOnto(*a);
    EXPECT_TRUE(a->Hovered());
    // The one shared timer belongs to the hovered button and runs only while something is hovered.
    EXPECT_EQ(TFlatSpeedButton::HoverTimer().owner(), a.get());
    EXPECT_TRUE(TFlatSpeedButton::HoverTimer().isActive());

    // Straight onto the next button: the first one is un-highlighted, the second lights up.
    moveOnto(*b);
    EXPECT_FALSE(a->Hovered());
    EXPECT_TRUE(b->Hovered());
    EXPECT_EQ(TFlatSpeedButton::HoverTimer().owner(), b.get());

    // Within a tick of the 100 ms timer the cursor is found gone and the hover ends.
    desktop.moveOnto(nullptr);
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(b->Hovered());
    EXPECT_FALSE(TFlatSpeedButton::HoverTimer().isActive());

    // With no active window, moving onto a button does not hover it.
    desktop.active = nullptr;
    moveOnto(*a);
    EXPECT_FALSE(a->Hovered());
}

TEST_F(SpeedButtonTest, TheSharedHoverTimerOutlivesNoButtonAndNeverTicksIntoADestroyedOne)
{
    ClassTimer& timer = TFlatSpeedButton::HoverTimer();
    // The count may already include buttons made elsewhere, so it is compared relative to before.
    const int before = timer.instances();
    auto* a = button();
    {
        std::unique_ptr<TFlatSpeedButton> b(button());
        EXPECT_EQ(timer.instances(), before + 2);
        moveOnto(*b);
        EXPECT_TRUE(timer.isActive());
    }
    // The hovered button is gone: the timer stopped and nobody owns it.
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.owner(), nullptr);
    moveOnto(*a);
    EXPECT_TRUE(a->Hovered());
    delete a;
    EXPECT_EQ(timer.instances(), before);
    // Only when no other buttons remain can the test expect the timer itself to be gone.
    if (before == 0) {
        EXPECT_FALSE(timer.exists());
    }
}

TEST_F(SpeedButtonTest, DisablingEndsHoverAndPaintsDisabled)
{
    std::unique_ptr<TFlatSpeedButton> b(button(1));
    b->SetDown(true);
    moveOnto(*b);
    b->setEnabled(false);
    EXPECT_FALSE(b->Hovered());
    EXPECT_EQ(b->State(), TFlatSpeedButton::bsDisabled);
    EXPECT_FALSE(TFlatSpeedButton::HoverTimer().isActive());
    // Enabled again, it shows as down at the next paint.
    b->setEnabled(true);
    // The state is brought up to date by the paint, so the check comes after a snapshot.
    snapshot(*b);
    EXPECT_EQ(b->State(), TFlatSpeedButton::bsExclusive);
}

TEST_F(SpeedButtonTest, HoverEndsOnLeaveWhenHiddenAndAfterAnEnableUnderThePointer)
{
    // The form must be shown so that hiding it later is a real change.
    form.show();
    std::unique_ptr<TFlatSpeedButton> b(button());
    b->show();
    // The leave ends the hover at once, without waiting for a tick.
    moveOnto(*b);
    ASSERT_TRUE(b->Hovered());
    desktop.moveOnto(nullptr);
    // The Leave event is sent directly, which ends the hover without a tick.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b.get(), &leave);
    EXPECT_FALSE(b->Hovered());

    // The window closes with the mouse over the button: shown again, it is not lit.
    moveOnto(*b);
    // Hiding the window ends the hover and stops the timer, so the button shows its plain face
    // when shown again.
    form.hide();
    EXPECT_FALSE(b->Hovered());
    EXPECT_FALSE(TFlatSpeedButton::HoverTimer().isActive());
    form.show();
    EXPECT_EQ(Hex{pixel(snapshot(*b), 12, 12)}, Hex{0x101010});

    // Disabled and enabled again under the pointer, it lights up, and goes dark within a tick once
    // the pointer has gone, though no leave and no mouse move came.
    moveOnto(*b);
    b->setEnabled(false);
    // Enabling again under the pointer brings the hover back, and the timer must start too, since
    // nothing else will end the hover.
    b->setEnabled(true);
    EXPECT_TRUE(b->Hovered());
    desktop.moveOnto(nullptr);
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(b->Hovered());
    EXPECT_EQ(Hex{pixel(snapshot(*b), 12, 12)}, Hex{0x101010});
}

TEST_F(SpeedButtonTest, IndexedColoursAndDerivedColours)
{
    TFlatSpeedButton b(&form);
    // Index 4 is the shadow colour, and any index past it is ignored.
    b.SetIndexedColor(5, 0x123456); // beyond the table: nothing stored
    EXPECT_EQ(b.ColorFocused(), 0xE1EAEBu);
    EXPECT_EQ(b.ColorShadow(), 0x000000u);
    b.SetIndexedColor(4, 0x123456);
    EXPECT_EQ(b.ColorShadow(), 0x123456u);

    // Setting a colour clears ParentColor.
    b.SetColor(0x808080);
    EXPECT_FALSE(b.ParentColor());
    // UseAdvColors derives the focused, down and border colours from the parent's colour with
    // ShadeFromParentColor.
    b.SetUseAdvColors(true);
    // Derived from the parent's colour, which ParentColor now follows.
    EXPECT_TRUE(b.ParentColor());
    EXPECT_EQ(b.ColorFocused(), ShadeFromParentColor(0xA4A0A0, 0, 10, false));
    EXPECT_EQ(b.ColorDown(), ShadeFromParentColor(0xA4A0A0, 0, 10, true));
    EXPECT_EQ(b.ColorBorder(), ShadeFromParentColor(0xA4A0A0, 0, 50, true));
    // A new form colour changes the derived border at once, without another setter call on the
    // button.
    SetWidgetColor(&form, 0x00FF00);
    EXPECT_EQ(b.ColorBorder(), ShadeFromParentColor(0x00FF00, 0, 50, true));
}
