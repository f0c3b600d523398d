#include "framework/MsgBox.h"
#include "framework/Native.h"
#include "tests/support/Accessible.h"
#include "tests/support/EventLoop.h"
#include "tests/support/MessageBoxes.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

using namespace Testing;

// The complaint of ln about a folder whose name is one long word, in a read-only sync folder.
String LongComplaint()
{
    String name;
    while (name.size() < 240)
        name += "Progetto_";
    name += "Fine";
    return "Errore imprevisto\nln: failed to create symbolic link '/home/utente/Dropbox/" + name +
           "': Permission denied\n";
}

// A text that reaches below the screen's bottom.
String TallText()
{
    String text = "Errore imprevisto";
    for (int line = 0; line < 400; ++line)
        text += "\nln: failed to create symbolic link: line " + std::to_string(line);
    return text;
}

// The number of lines that the box's text shows: runs of rows of its picture that hold dark
// pixels.
int InkedLines(QDialog& box)
{
    const QImage picture = box.findChild<QWidget*>(QStringLiteral("text"))->grab().toImage();
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < picture.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < picture.width() && !inked; ++x)
            inked = qGray(picture.pixel(x, y)) < 96;
        lines += inked && !inLine ? 1 : 0;
        inLine = inked;
    }
    return lines;
}

// A box as MsgBox shows it, on screen until the end of the test.
struct ShownBox {
    explicit ShownBox(const String& text) : box(NewMessageBox(text))
    {
        box->show();
        ProcessEvents();
    }
    std::unique_ptr<QDialog> box;
};

TEST(MsgBox, AWordLongerThanTheBoxIsWrappedInsideAndShowsWhole)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const ShownBox shown(LongComplaint());
    EXPECT_LE(shown.box->width(), screen.width());
    EXPECT_LE(shown.box->height(), screen.height());
    // "Errore imprevisto", then the complaint over several lines.
    EXPECT_GE(InkedLines(*shown.box), 5);
}

TEST(MsgBox, ShortTextsStayOnTheirOwnLinesAndTheBoxFitsThem)
{
    const ShownBox one("Collegamento alla cartella creato correttamente in DropBox");
    const ShownBox two("Errore imprevisto\nImpossibile trovare Dropbox");
    EXPECT_EQ(InkedLines(*one.box), 1);
    EXPECT_EQ(InkedLines(*two.box), 2);
    EXPECT_LT(one.box->width(), 600);
}

TEST(MsgBox, ATextTallerThanTheScreenScrollsInABoxThatFitsIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const ShownBox shown(TallText());
    EXPECT_LE(shown.box->height(), screen.height());
    EXPECT_NE(shown.box->findChild<QScrollArea*>(), nullptr);
}

TEST(MsgBox, TheCopyKeyCopiesTheTextExactlyAsGiven)
{
    const String text = LongComplaint();
    const ShownBox shown(text);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(shown.box.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FromQString(QGuiApplication::clipboard()->text()), text);
}

// The interfaces below the one given that have the role.
std::vector<QAccessibleInterface*> WithRole(QAccessibleInterface& top, QAccessible::Role role)
{
    std::vector<QAccessibleInterface*> found = AccessibleBelow(top);
    std::erase_if(found, [role](QAccessibleInterface* below) { return below->role() != role; });
    return found;
}

struct ReadText {
    const char* what;
    String text;
};

TEST(MsgBox, AssistiveTechnologyReadsTheBoxAsAnAlertWhoseLabelHoldsTheWholeText)
{
    const ReadText rows[] = {
        {"one line", "Trascina la cartella da aggiungere sul Logo DropBox"},
        {"letters beyond ASCII", "Cartella gi\xC3\xA0 esistente"},
        {"two lines", "Errore imprevisto\nImpossibile trovare Dropbox"},
        {"a word wrapped inside the box", LongComplaint()},
        {"a text that scrolls", TallText()},
    };
    for (const ReadText& row : rows) {
        SCOPED_TRACE(row.what);
        const ShownBox shown(row.text);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(shown.box.get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::AlertMessage);
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Quorvane"));
        const std::vector<QAccessibleInterface*> labels = WithRole(*box, QAccessible::StaticText);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(FromQString(labels.front()->text(QAccessible::Name)), row.text);
        QAccessibleTextInterface* reading = labels.front()->textInterface();
        ASSERT_NE(reading, nullptr);
        EXPECT_EQ(FromQString(reading->text(0, reading->characterCount())), row.text);
        EXPECT_EQ(WithRole(*box, QAccessible::Button).size(), 1u);
    }
}

TEST(MsgBox, TheLabelTellsWhereEachCharacterOfAWrappedTextStands)
{
    const String text = LongComplaint();
    const ShownBox shown(text);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(shown.box.get());
    ASSERT_NE(box, nullptr);
    const std::vector<QAccessibleInterface*> labels = WithRole(*box, QAccessible::StaticText);
    ASSERT_EQ(labels.size(), 1u);
    QAccessibleTextInterface& reading = *labels.front()->textInterface();
    const QRect label = labels.front()->rect();
    // The first letter, a letter of the long name on a later line, and the last letter.
    const int name = static_cast<int>(ToQString(text).indexOf(QStringLiteral("Fine")));
    const int last = reading.characterCount() - 2; // the text ends in a line end
    QRect previous;
    for (const int offset : {0, name, last}) {
        SCOPED_TRACE(offset);
        const QRect place = reading.characterRect(offset);
        EXPECT_FALSE(place.isEmpty());
        EXPECT_TRUE(label.contains(place)) << "the letter stands outside the label";
        EXPECT_EQ(reading.offsetAtPoint(place.center()), offset);
        EXPECT_GE(place.top(), previous.bottom()) << "a later letter stands above an earlier one";
        previous = place;
    }
}

TEST(MsgBox, TheBoxIsModalTitledAfterTheProgramAndEndsWithReturn)
{
    MessageBoxes boxes;
    MsgBox("Trascina la cartella da aggiungere sul Logo DropBox");
    EXPECT_EQ(boxes.Texts(),
              (std::vector<String>{"Trascina la cartella da aggiungere sul Logo DropBox"}));

    const ShownBox shown("Cartella gi\xC3\xA0 esistente");
    EXPECT_TRUE(shown.box->isModal());
    EXPECT_EQ(shown.box->windowTitle(), QStringLiteral("Quorvane"));
    QTest::keyClick(shown.box.get(), Qt::Key_Return);
    EXPECT_FALSE(shown.box->isVisible());
    EXPECT_EQ(shown.box->result(), QDialog::Accepted);
}

struct DismissingKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

TEST(MsgBox, EachKeyThatDismissesAStandardMessageBoxDismissesThisOne)
{
    const DismissingKey rows[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
    };
    for (const DismissingKey& row : rows) {
        SCOPED_TRACE(row.what);
        const ShownBox shown("Cartella gi\xC3\xA0 esistente");
        ASSERT_TRUE(shown.box->isVisible());
        QTest::keyClick(shown.box.get(), row.key, row.modifiers);
        EXPECT_FALSE(shown.box->isVisible());
    }
}

} // namespace
} // namespace Quorvane
