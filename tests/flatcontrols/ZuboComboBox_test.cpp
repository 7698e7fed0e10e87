/*
 * Tests TZuboComboBox by snapshotting it and checking pixels of its border, inner ring, arrow
 * button and arrow, and by sending keys to it and opening its list. Before each test the fixture
 * shows the form and makes it the active window. combo() builds a 73 x 21 box with three items and
 * a known face colour, and arrowOrigin turns the box size into the point the arrow samples are
 * measured from. Further tests cover the list's width, indexed colours, where the text field sits,
 * owner drawing, when OnChange fires, and Alt+arrow and F4.
 */
#include "ZuboComboBox.h"
#include "flattest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

namespace {

class ComboTest : public FlatTest {
protected:
    ComboTest()
    {
        form.show();
        QApplication::setActiveWindow(&form);
    }

    TZuboComboBox* combo(TComboBoxStyle style = csDropDownList)
    {
        auto* c = new TZuboComboBox(&form);
        c->SetStyle(style);
        // At 73 x 21, arrowOrigin is (60, 9).
        c->setGeometry(10, 10, 73, 21);
        c->SetColor(0xEDFBFE);
        c->SetItems({"stycznia", "lutego", "marca"});
        c->show();
        return c;
    }

    // The arrow's origin: the button (W - 13 .. W) is 13 wide, so X0 = W - 13, Y0 = H / 2 - 1.
    static QPoint arrowOrigin(const TZuboComboBox& c) { return {c.width() - 13, c.height() / 2 - 1}; }
};

} // namespace

TEST_F(ComboTest, ANewBoxShowsAMaroonArrowOnItsOwnButtonColours)
{
    TZuboComboBox* c = combo();
    EXPECT_EQ(c->ColorArrow(), 0x000080u);
    EXPECT_EQ(c->ColorArrowBackground(), 0x60B3FDu);
    EXPECT_EQ(c->ColorBorder(), 0x000040u);
    // A box that is given no colour uses clWindow.
    EXPECT_EQ(TZuboComboBox(&form).Color(), clWindow);

    const QImage image = snapshot(*c);
    const int w = c->width(), h = c->height();
    const QPoint o = arrowOrigin(*c);
    EXPECT_EQ(Hex{pixel(image, 0, 0)}, Hex{0x000040}); // border
    EXPECT_EQ(Hex{pixel(image, 0, h - 1)}, Hex{0x000040});
    EXPECT_EQ(Hex{pixel(image, 1, 1)}, Hex{0xEDFBFE}); // the ring in Color
    EXPECT_EQ(Hex{pixel(image, 2, h - 3)}, Hex{0xEDFBFE});
    EXPECT_EQ(Hex{pixel(image, w - 13, 5)}, Hex{0x000040}); // button frame
    EXPECT_EQ(Hex{pixel(image, w - 1, h - 1)}, Hex{0x000040});
    EXPECT_EQ(Hex{pixel(image, w - 12, 2)}, Hex{0x60B3FD});        // button face
    // A down arrow is widest at its top row, so (o.x + 4, o.y) is ink and (o.x + 4, o.y + 2) is
    // face, while the tip at (o.x + 6, o.y + 2) is ink.
    EXPECT_EQ(Hex{pixel(image, o.x() + 4, o.y())}, Hex{0x000080}); // arrow, pointing down
    EXPECT_EQ(Hex{pixel(image, o.x() + 6, o.y() + 2)}, Hex{0x000080});
    EXPECT_EQ(Hex{pixel(image, o.x() + 4, o.y() + 2)}, Hex{0x60B3FD});
}

TEST_F(ComboTest, ArrowPointsUpWhileDroppedDownAndIsEmbossedWhenDisabled)
{
    TZuboComboBox* c = combo();
    int dropDowns = 0;
    QObject::connect(c, &TZuboComboBox::OnDropDown, [&] { ++dropDowns; });
    const QPoint o = arrowOrigin(*c);
    c->showPopup();
    EXPECT_EQ(dropDowns, 1);
    QImage image = snapshot(*c);
    // Pointing up, the tip moves to the top row at o.x + 6, and the wide row moves to o.y + 2.
    EXPECT_EQ(Hex{pixel(image, o.x() + 6, o.y())}, Hex{0x000080});
    EXPECT_EQ(Hex{pixel(image, o.x() + 4, o.y() + 2)}, Hex{0x000080});
    EXPECT_EQ(Hex{pixel(image, o.x() + 4, o.y())}, Hex{0x60B3FD});
    c->hidePopup();
    image = snapshot(*c);
    EXPECT_EQ(Hex{pixel(image, o.x() + 4, o.y())}, Hex{0x000080});

    c->setEnabled(false);
    image = snapshot(*c);
    // Disabled, the arrow is drawn in gray with white below and to the right of it.
    EXPECT_EQ(Hex{pixel(image, o.x() + 6, o.y() + 2)}, Hex{clGray});
    EXPECT_EQ(Hex{pixel(image, o.x() + 7, o.y() + 3)}, Hex{clWhite});
    EXPECT_EQ(Hex{pixel(image, o.x() + 9, o.y() + 1)}, Hex{clWhite});
}

TEST_F(ComboTest, TheOpenListFitsItsWidestRowAndAnOwnerDrawnOneKeepsItsBoxsWidth)
{
    struct Case {
        const char* what;
        TComboBoxStyle style;
        QStringList items;
        bool widened; // wider than the 73-pixel box
    };
    const QString longest = QString::fromUtf8("października");
    const QString path = QStringLiteral("/home/someone/Zubo/baza/1234-5678-9012.wps");
    const Case cases[] = {
        {"short items", csDropDownList, {"maja", "lipca"}, false},
        {"a long month", csDropDownList, {"maja", longest, "lipca"}, true},
        {"owner-drawn rows of long paths", csOwnerDrawFixed, {path, path + "x"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TZuboComboBox* box = combo(c.style);
        box->SetItems(c.items);
        box->showPopup();
        // The popup's window is the frame whose width is measured.
        const QWidget* list = box->view()->window();
        if (c.widened) {
            // Every row's text and its margins fit inside the list's frame, with no scroll bar.
            EXPECT_GE(list->width(), QFontMetrics(box->font()).horizontalAdvance(longest) + 2 * 2 + 2);
            EXPECT_FALSE(box->view()->horizontalScrollBar()->isVisible());
        } else {
            // Owner-drawn rows keep the box's width even when their paths are far longer.
            EXPECT_EQ(list->width(), box->width());
        }
        box->hidePopup();
        // Each box is deleted after its case so the boxes do not pile up on the form.
        delete box;
    }
}

TEST_F(ComboTest, IndexedColoursRepaintTheButton)
{
    TZuboComboBox* c = combo();
    // Index 3 is past the table, so all three colours stay as they were; index 1 sets the button
    // face and index 2 sets the border.
    c->SetIndexedColor(3, 0x123456);
    EXPECT_EQ(c->ColorArrow(), 0x000080u);
    EXPECT_EQ(c->ColorArrowBackground(), 0x60B3FDu);
    EXPECT_EQ(c->ColorBorder(), 0x000040u);
    c->SetIndexedColor(1, 0x00FF00);
    c->SetIndexedColor(2, 0xFF0000);
    const QImage image = snapshot(*c);
    EXPECT_EQ(Hex{pixel(image, c->width() - 12, 2)}, Hex{0x00FF00});
    EXPECT_EQ(Hex{pixel(image, 0, 0)}, Hex{0xFF0000});
}

TEST_F(ComboTest, TheTextFieldSitsInsideTheFlatFrame)
{
    TZuboComboBox* c = combo(csDropDown);
    ASSERT_TRUE(c->lineEdit());
    // The field sits 3 pixels in from the top, left and bottom, and the arrow button's 13 pixels
    // are kept clear: 73 - 18 = 55 wide, 21 - 6 = 15 high.
    EXPECT_EQ(c->lineEdit()->geometry(), QRect(3, 3, c->width() - 18, c->height() - 6));
    // Typing into the field must not paint over the frame.
    c->setEditText("12");
    EXPECT_EQ(Hex{pixel(snapshot(*c), 0, 0)}, Hex{0x000040});
}

TEST_F(ComboTest, OwnerDrawnBoxesLeaveTheFaceToTheWindowAndKeepTheFrame)
{
    TZuboComboBox* c = combo(csOwnerDrawFixed);
    std::vector<int> drawn;
    bool faceFlag = false;
    QObject::connect(c, &TZuboComboBox::OnDrawItem,
                     [&](QPainter* canvas, int index, const QRect& rect, TOwnerDrawState state) {
                         drawn.push_back(index);
                         // comboBoxEdit marks the call that draws the box's face, not a row of the
                         // list.
                         faceFlag = state.comboBoxEdit;
                         canvas->fillRect(rect, Qt::green);
                     });
    c->setCurrentIndex(1);
    const QImage image = snapshot(*c);
    // Only the current item is drawn, once, for the face.
    EXPECT_EQ(drawn, std::vector<int>{1});
    EXPECT_TRUE(faceFlag);
    // The handler's green covers the face, while the frame, the ring and the button are still
    // painted by the box.
    EXPECT_EQ(Hex{pixel(image, 10, 10)}, Hex{0x00FF00});
    EXPECT_EQ(Hex{pixel(image, 0, 0)}, Hex{0x000040});
    EXPECT_EQ(Hex{pixel(image, 2, 2)}, Hex{0xEDFBFE});
    EXPECT_EQ(Hex{pixel(image, c->width() - 12, 2)}, Hex{0x60B3FD});
}

TEST_F(ComboTest, OnlyTheUsersChoiceRaisesOnChange)
{
    TZuboComboBox* c = combo();
    int changes = 0;
    QObject::connect(c, &TZuboComboBox::OnChange, [&] { ++changes; });
    // Setting the index in code raises no OnChange; only activated, which stands for the user's
    // choice, does.
    c->setCurrentIndex(2);
    EXPECT_EQ(changes, 0);
    emit c->activated(1);
    EXPECT_EQ(changes, 1);
}

TEST_F(ComboTest, AltWithAnArrowDropsTheListDownWithoutSteppingTheSelection)
{
    for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            SCOPED_TRACE(testing::Message() << "style " << style << (key == Qt::Key_Up ? ", Alt+Up" : ", Alt+Down"));
            TZuboComboBox* c = combo(style);
            c->setCurrentIndex(1);
            c->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier);
            QApplication::sendEvent(c, &press);
            // Alt+Up and Alt+Down on a closed box open the list and leave the choice at 1 in both
            // styles.
            EXPECT_EQ(c->currentIndex(), 1);
            EXPECT_TRUE(c->DroppedDown());
            c->hidePopup();
            delete c;
        }
    }
    // Without Alt the arrows still step the selection of a closed box.
    TZuboComboBox* c = combo();
    c->setCurrentIndex(1);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The plain Up arrow steps the choice from 1 to 0 and keeps the list closed.
    QApplication::sendEvent(c, &up);
    EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_FALSE(c->DroppedDown());
}

// With the list open, Alt+Up closes it as Alt+Down and F4 do; none of them moves the highlight or
// changes the choice.
TEST_F(ComboTest, AltWithAnArrowOrF4ClosesTheOpenList)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
        {"F4", Qt::Key_F4, Qt::NoModifier},
    };
    for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", " << k.name);
            std::unique_ptr<TZuboComboBox> c(combo(style));
            int changes = 0;
            QObject::connect(c.get(), &TZuboComboBox::OnChange, [&] { ++changes; });
            c->setCurrentIndex(0);
            c->setFocus();
            c->showPopup();
            // Only the list's highlight moves to row 2; the box's choice stays at 0.
            c->view()->setCurrentIndex(c->model()->index(2, 0));
            // The key goes to the view because the open list receives the keys.
            QTest::keyClick(c->view(), k.key, k.modifiers);
            EXPECT_FALSE(c->DroppedDown());
            EXPECT_FALSE(c->view()->isVisible());
            // Closing keeps the highlight at row 2 without copying it into the choice, so OnChange
            // stays at zero.
            EXPECT_EQ(c->view()->currentIndex().row(), 2);
            EXPECT_EQ(c->currentIndex(), 0);
            EXPECT_EQ(changes, 0);
        }
    }
}

// A list of thousands (the person chooser) and a short one fill the box alike: the items in their
// order, none chosen, each item's text replaceable, and a later list in place of the earlier one.
TEST_F(ComboTest, ShortAndLongListsFillTheBoxAlike)
{
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many.append(QStringLiteral("/baza/%1.wps").arg(i));
    for (const QStringList& first : {QStringList{"a", "b"}, many}) {
        TZuboComboBox* c = combo();
        c->setCurrentIndex(1);
        // SetItems replaces the whole list and clears the choice to -1, whatever was chosen
        // before.
        c->SetItems(first);
        EXPECT_EQ(c->count(), first.size());
        EXPECT_EQ(c->currentIndex(), -1);
        EXPECT_EQ(c->itemText(int(first.size()) - 1), first.last());
        EXPECT_EQ(c->findText(first[1]), 1);
        c->setItemText(0, QStringLiteral("nowy"));
        EXPECT_EQ(c->itemText(0), QStringLiteral("nowy"));
        // The next lists are short, long and empty; after the empty one the count is 0 and no
        // index is chosen.
        for (const QStringList& next : {QStringList{"x", "y", "z"}, many, QStringList{}}) {
            c->setCurrentIndex(0);
            c->SetItems(next);
            EXPECT_EQ(c->count(), next.size());
            EXPECT_EQ(c->currentIndex(), -1);
            if (!next.isEmpty()) {
                EXPECT_EQ(c->itemText(0), next.first());
                EXPECT_EQ(c->itemText(int(next.size()) - 1), next.last());
            }
        }
    }
}
