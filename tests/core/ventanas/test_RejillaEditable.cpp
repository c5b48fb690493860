/*
 * Drives an editable grid with simulated keys and mouse clicks, checking when its cell editor
 * opens, commits, discards and moves on. A key sent to the grid opens the editor, after which the
 * keys must go to the editor itself. Committing writes the text into the cell and closes the
 * editor, so the tests read the cell and the current position afterwards. Most cases start from
 * the same window, with "García" in the focused top left cell.
 */
#include "core/ventanas/RejillaEditable.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// A window with a three-column grid (the phone book's columns) and a button.
struct Ventana {
    // Held by value and parent of both the grid and the button, so destroying it deletes them.
    QWidget w;
    RejillaEditable* rejilla;
    QPushButton* boton;
    Ventana(bool flechas = false)
    {
        // The last number of each column is its maximum text length. "Teléfono" takes 10
        // characters, and a column given 0 is not edited at all.
        rejilla = new RejillaEditable({{"Nombre", 3500, 40}, {"Teléfono", 1200, 10}, {"E-Mail", 3000, 40}}, 5, &w);
        rejilla->setFlechasCambianFila(flechas);
        boton = new QPushButton("Otro", &w);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(rejilla);
        l->addWidget(boton);
        w.resize(700, 400);
        w.show();
        w.activateWindow();
        // An ASSERT macro returns from the function, which a constructor does not allow, so a
        // window that fails to activate is only recorded as a failure.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        rejilla->fijarTextoCelda(0, 0, "García");
        rejilla->setCurrentCell(0, 0);
        rejilla->setFocus();
    }
    // Ask again after every key: the editor is null while no cell is being edited, and a pointer
    // kept from earlier may be stale.
    QLineEdit* editor() const { return rejilla->editor(); }
};

} // namespace

TEST(RejillaEditable, OpeningKeysKeepOrReplaceTheCellText)
{
    struct Caso {
        Qt::Key tecla;
        const char* texto;
        const char* editor;
    } casos[] = {
        {Qt::Key_Space, " ", "García"},
        {Qt::Key_Return, "\r", "García"},
        {Qt::Key_Backspace, "\b", "García"},
        {Qt::Key_B, "b", "b"},
    };
    // A new window for each key, so an editor left open by one case cannot affect the next.
    for (const auto& c : casos) {
        Ventana v;
        QTest::keyClick(v.rejilla, c.tecla, Qt::NoModifier);
        ASSERT_NE(v.editor(), nullptr) << c.editor;
        EXPECT_EQ(v.editor()->text(), QString::fromUtf8(c.editor));
        EXPECT_EQ(v.editor()->cursorPosition(), v.editor()->text().size());
    }
}

TEST(RejillaEditable, DoubleClickOpensWithTheCellText)
{
    Ventana v;
    // visualRect gives viewport coordinates, so the click has to be sent to the viewport and not
    // to the grid.
    const QRect celda = v.rejilla->visualRect(v.rejilla->model()->index(0, 0));
    QTest::mouseDClick(v.rejilla->viewport(), Qt::LeftButton, {}, celda.center());
    ASSERT_NE(v.editor(), nullptr);
    EXPECT_EQ(v.editor()->text(), QString("García"));
}

TEST(RejillaEditable, EnterCommitsAndMovesOneColumnButNeverTheRow)
{
    Ventana v;
    QSignalSpy ultima(v.rejilla, &RejillaEditable::enterEnUltimaColumna);
    // The first letter goes to the grid and replaces "García" with "B". The rest goes to the open
    // editor, giving "Benito".
    QTest::keyClick(v.rejilla, 'B');
    QTest::keyClicks(v.editor(), "enito");
    QTest::keyClick(v.editor(), Qt::Key_Return);
    EXPECT_EQ(v.rejilla->textoCelda(0, 0), QString("Benito"));
    EXPECT_EQ(v.rejilla->currentRow(), 0);
    EXPECT_EQ(v.rejilla->currentColumn(), 1);
    EXPECT_EQ(v.editor(), nullptr);

    // Column 2 is the last one. Enter commits there but the current cell stays, and the signal
    // fires instead. The total of 1 also shows that the earlier Enter in column 0 did not fire it.
    v.rejilla->setCurrentCell(0, 2);
    QTest::keyClick(v.rejilla, Qt::Key_A);
    QTest::keyClick(v.editor(), Qt::Key_Return);
    EXPECT_EQ(v.rejilla->textoCelda(0, 2), QString("a"));
    EXPECT_EQ(v.rejilla->currentColumn(), 2);
    EXPECT_EQ(ultima.count(), 1);
}

TEST(RejillaEditable, EscapeDropsTheEdit)
{
    Ventana v;
    QTest::keyClick(v.rejilla, Qt::Key_Z);
    QTest::keyClick(v.editor(), Qt::Key_Escape);
    EXPECT_EQ(v.rejilla->textoCelda(0, 0), QString("García"));
    EXPECT_EQ(v.editor(), nullptr);
}

TEST(RejillaEditable, ClickingAnotherCellCommitsIntoTheEditedCell)
{
    Ventana v;
    QTest::keyClick(v.rejilla, 'P');
    QTest::keyClicks(v.editor(), "az");
    const QRect otra = v.rejilla->visualRect(v.rejilla->model()->index(2, 1));
    QTest::mouseClick(v.rejilla->viewport(), Qt::LeftButton, {}, otra.center());
    // The text lands in the cell where editing began, although the click has already chosen
    // another one. The clicked cell must stay empty.
    EXPECT_EQ(v.rejilla->textoCelda(0, 0), QString("Paz"));
    EXPECT_EQ(v.rejilla->textoCelda(2, 1), QString());
    EXPECT_EQ(v.rejilla->currentRow(), 2);
}

TEST(RejillaEditable, ColumnMaximumLengthIsEnforced)
{
    Ventana v;
    v.rejilla->setCurrentCell(1, 1);
    QTest::keyClick(v.rejilla, Qt::Key_6);
    // One 6 and twelve zeros make 13 characters. The column holds 10, so the 6 and nine zeros
    // remain.
    QTest::keyClicks(v.editor(), "000000000000");
    QTest::keyClick(v.editor(), Qt::Key_Return);
    EXPECT_EQ(v.rejilla->textoCelda(1, 1), QString("6000000000"));
}

TEST(RejillaEditable, ArrowsMoveRowsOnlyWhenAsked)
{
    {
        Ventana v(true);
        v.rejilla->setCurrentCell(1, 0);
        QTest::keyClick(v.rejilla, Qt::Key_X);
        QTest::keyClick(v.editor(), Qt::Key_Down);
        EXPECT_EQ(v.rejilla->textoCelda(1, 0), QString("x"));
        EXPECT_EQ(v.rejilla->currentRow(), 2);
        // Down has left the grid on row 2, so this edit starts there, and Up commits "y" to row 2
        // before going to row 1.
        QTest::keyClick(v.rejilla, Qt::Key_Y);
        QTest::keyClick(v.editor(), Qt::Key_Up);
        EXPECT_EQ(v.rejilla->textoCelda(2, 0), QString("y"));
        EXPECT_EQ(v.rejilla->currentRow(), 1);
        v.rejilla->setCurrentCell(0, 0);
        QTest::keyClick(v.rejilla, Qt::Key_Space);
        QTest::keyClick(v.editor(), Qt::Key_Up); // already on the first row
        EXPECT_EQ(v.rejilla->currentRow(), 0);
    }
    {
        Ventana v(false);
        v.rejilla->setCurrentCell(1, 0);
        QTest::keyClick(v.rejilla, Qt::Key_X);
        QTest::keyClick(v.editor(), Qt::Key_Down);
        // With the option off, Down neither commits nor closes the editor, so the row stays the
        // same.
        ASSERT_NE(v.editor(), nullptr); // the key acts inside the text box
        EXPECT_EQ(v.rejilla->currentRow(), 1);
    }
}

TEST(RejillaEditable, ColumnsWithoutMaximumLengthAreNotEdited)
{
    QWidget w;
    auto* r = new RejillaEditable({{"Fijo", 1500, 0}, {"Libre", 1500, 5}}, 2, &w);
    w.show();
    r->setCurrentCell(0, 0);
    QTest::keyClick(r, Qt::Key_A);
    EXPECT_EQ(r->editor(), nullptr);
    // The same key on the neighbouring column opens an editor, so the null above is due to the
    // zero length and not to a lost key.
    r->setCurrentCell(0, 1);
    QTest::keyClick(r, Qt::Key_A);
    EXPECT_NE(r->editor(), nullptr);
}

TEST(RejillaEditable, EditorTextChangesAreSignalledFromTheOpening)
{
    Ventana v;
    // The spy is connected before the editor opens because the opening itself counts as the first
    // change.
    QSignalSpy cambios(v.rejilla, &RejillaEditable::textoEditorCambiado);
    QTest::keyClick(v.rejilla, Qt::Key_Space);
    EXPECT_EQ(cambios.count(), 1);
    QTest::keyClicks(v.editor(), "!");
    EXPECT_EQ(cambios.count(), 2);
    EXPECT_EQ(cambios.last().at(0).toString(), QString("García!"));
}
