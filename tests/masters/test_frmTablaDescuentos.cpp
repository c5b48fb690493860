// The discount grid window offscreen: box i shows and stores the cell of
// partner table i mod 10 and article table i div 10, which the till's
// lookup then reads; a missing row is made by the save; a discount past
// 100 is refused naming its box; the right to change it, the keys, and the
// question on closing with changes.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "masters/ventanas/frmTablaDescuentos.h"
#include "pos/EntradaArticuloTicket.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// The tests run through a fixture that prepares the company and its users and owns the window in
// v. The window reads the grid while it is being built, so a test stores its row with fila first
// and then calls abrir or abrirVisible. Edits go into the bdCampo boxes, and a save, a key or a
// close acts on them. Results are read back from the database, through rejilla or the till's own
// lookup. Answers to dialogs are queued beforehand, because the question comes up inside the call
// under test.
class VentanaTablaDescuentos : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        // The two users differ only in C53, so a save refused to sinC53 can be put down to that
        // one right.
        empresa->usuario(QStringLiteral("ana"), QString(), {"C51", "C53"});
        empresa->usuario(QStringLiteral("sinC53"), QString(), {"C51"});
        UsuarioActual = QStringLiteral("ana");
        // The expected texts depend on this: with two decimals a stored 7.3 shows as "7,30".
        NumDecimalesDescuento = 2;
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the company it was opened on.
        v.reset();
        UsuarioActual.clear();
        ConEmpresa::TearDown();
    }
    // The grid's row with every cell 0 but those given.
    void fila(const QVariantMap& celdas)
    {
        QVariantMap m{{"Codigo", 1}};
        for (int f = 0; f < 10; ++f)
            for (int c = 0; c < 10; ++c)
                m.insert(QStringLiteral("C%1%2").arg(f).arg(c), 0);
        // Inserting an existing key in a QVariantMap replaces its value, so the given cells must
        // come after the zeros.
        for (auto it = celdas.begin(); it != celdas.end(); ++it)
            m.insert(it.key(), it.value());
        empresa->insertar(QStringLiteral("Tabla Descuentos"), m);
    }
    frmTablaDescuentos& abrir()
    {
        // The reference handed out is good only until v is reset or replaced.
        v = std::make_unique<frmTablaDescuentos>();
        return *v;
    }
    frmTablaDescuentos& abrirVisible()
    {
        abrir();
        v->show();
        // Typed keys and focus changes need an active window. The wait is checked with EXPECT
        // because gtest's ASSERT cannot be used in a function that returns a value.
        QApplication::setActiveWindow(v.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        return *v;
    }
    // Every cell as stored, "C00=0 C01=0 ...", and how many rows.
    QString rejilla()
    {
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Tabla Descuentos]"),
                                                        dao::dbOpenSnapshot);
        // All rows go into one list, so a second row would show as a second "C00=".
        for (; !rs.Eof(); rs.MoveNext())
            for (int f = 0; f < 10; ++f)
                for (int c = 0; c < 10; ++c) {
                    const QString n = QStringLiteral("C%1%2").arg(f).arg(c);
                    r << n + "=" + QString::number(rs(n).toDouble());
                }
        return r.join(' ');
    }
    QString casilla(int i) const { return v->bdCampo[size_t(i)]->text(); }
    std::unique_ptr<frmTablaDescuentos> v;
};

TEST_F(VentanaTablaDescuentos, EachBoxHoldsItsCellAndTheTillReadsWhatWasTyped)
{
    // C73 and C37 hold different values so that swapped axes would be noticed. Box 37 is partner
    // 37 mod 10 = 7 and article 37 div 10 = 3, hence C73.
    fila({{"C73", 7.3}, {"C09", 0.9}, {"C37", 37}});
    frmTablaDescuentos& f = abrirVisible();
    EXPECT_EQ(casilla(37), QStringLiteral("7,30"));  // partner table 7, article table 3
    EXPECT_EQ(casilla(90), QStringLiteral("0,90"));  // partner table 0, article table 9
    EXPECT_EQ(casilla(73), QStringLiteral("37,00"));
    EXPECT_FALSE(f.Modificado());

    // Typed as on screen: a point is a comma, and leaving the box shows the discount's decimals.
    f.bdCampo[37]->setFocus();
    f.bdCampo[37]->selectAll();
    QTest::keyClicks(f.bdCampo[37], QStringLiteral("12.5"));
    f.bdCampo[38]->setFocus();
    EXPECT_EQ(casilla(37), QStringLiteral("12,50"));
    // Only the upper end is limited: a negative discount is stored and read back as it is.
    f.bdCampo[90]->setText(QStringLiteral("-5"));
    EXPECT_TRUE(f.Modificado());
    // One save stores both edits, though the key is pressed in box 38, which was not changed.
    QTest::keyClick(f.bdCampo[38], Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f.Modificado());
    EXPECT_DOUBLE_EQ(DescuentoTablaDescuentos(empresa->bd(), 7, 3), 12.5);
    EXPECT_DOUBLE_EQ(DescuentoTablaDescuentos(empresa->bd(), 0, 9), -5);
    EXPECT_DOUBLE_EQ(DescuentoTablaDescuentos(empresa->bd(), 3, 7), 37);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaTablaDescuentos, AGridWithoutItsRowShowsEmptyAndTheSaveMakesTheRow)
{
    frmTablaDescuentos& f = abrir();
    ASSERT_TRUE(f.CargaCorrecta());
    EXPECT_EQ(casilla(0), QString());
    f.bdCampo[1]->setText(QStringLiteral("3"));
    ASSERT_TRUE(f.guarda_registro());
    const QString guardada = rejilla();
    // Box 1 is partner 1, article 0, so C10. The spaces around it keep a value such as 30 from
    // matching.
    EXPECT_TRUE(guardada.contains(QStringLiteral(" C10=3 "))) << guardada.toStdString();
    // One of the 100 cells holds 3, which leaves 99 zeros.
    EXPECT_EQ(guardada.count(QStringLiteral("=0")), 99);
    EXPECT_EQ(guardada.count(QStringLiteral("C00=")), 1); // one row
    // Shown again as stored: an emptied box is a zero.
    EXPECT_EQ(casilla(0), QStringLiteral("0,00"));
    EXPECT_EQ(casilla(1), QStringLiteral("3,00"));
    EXPECT_DOUBLE_EQ(DescuentoTablaDescuentos(empresa->bd(), 1, 0), 3);
}

TEST_F(VentanaTablaDescuentos, ADiscountPastAHundredIsRefusedAndNothingIsStored)
{
    fila({});
    const QString antes = rejilla();
    frmTablaDescuentos& f = abrir();
    // This value is valid, so it would reach the table if boxes were stored one by one before the
    // bad one was found.
    f.bdCampo[2]->setText(QStringLiteral("40"));
    // 53 mod 10 = 3 and 53 div 10 = 5, the partner and article tables the message names.
    f.bdCampo[53]->setText(QStringLiteral("150"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f.guarda_registro());
    EXPECT_EQ(dialogos().textos(), QStringList{"El descuento de la casilla de clientes y proveedores 3, artículos 5 no "
                                               "puede pasar del 100%: dejaría el precio por debajo de cero."});
    EXPECT_TRUE(f.Modificado());
    EXPECT_EQ(casilla(53), QStringLiteral("150"));
    EXPECT_EQ(rejilla(), antes);
}

TEST_F(VentanaTablaDescuentos, ClosingWithChangesAsksAndARefusedSaveKeepsTheWindowOpen)
{
    struct Caso {
        const char* nombre;
        const char* usuario;
        // In the order asked: first the save question, then, if the save is refused, the message
        // that says so.
        std::vector<Respuesta> respuestas;
        bool abierta;
        double c55; // as stored after
    };
    const Caso casos[] = {
        {"cancel", "ana", {Respuesta::Cancelar}, true, 0},
        {"no", "ana", {Respuesta::No}, false, 0},
        {"yes", "ana", {Respuesta::Si}, false, 15},
        {"yes without the right", "sinC53", {Respuesta::Si, Respuesta::Aceptar}, true, 0},
    };
    fila({});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        // The "yes" case leaves 15 stored, so the cell goes back to 0 before each window reads it.
        empresa->bd().Execute(QStringLiteral("UPDATE [Tabla Descuentos] SET [C55]=0"));
        UsuarioActual = QString::fromUtf8(c.usuario);
        frmTablaDescuentos& f = abrir();
        f.show();
        f.bdCampo[55]->setText(QStringLiteral("15"));
        for (Respuesta r : c.respuestas)
            dialogos().responder(r);
        f.close();
        // value(0) gives an empty text when no dialog appeared, so the check fails instead of
        // reading past the list.
        EXPECT_EQ(dialogos().textos().value(0),
                  QStringLiteral("La tabla de descuentos ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_EQ(f.isVisible(), c.abierta);
        EXPECT_DOUBLE_EQ(DescuentoTablaDescuentos(empresa->bd(), 5, 5), c.c55);
        v.reset();
    }
}

TEST_F(VentanaTablaDescuentos, OnlyExactlyControlRunsTheKeysAndCancelShowsTheStoredGridAgain)
{
    fila({{"C11", 10}});
    frmTablaDescuentos& f = abrirVisible();
    f.bdCampo[11]->setFocus();
    f.bdCampo[11]->setText(QStringLiteral("20"));
    // With Shift added neither key may act: the edit is still pending and the stored 10 is
    // unchanged.
    QTest::keyClick(f.bdCampo[11], Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f.bdCampo[11], Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(f.Modificado());
    EXPECT_DOUBLE_EQ(DescuentoTablaDescuentos(empresa->bd(), 1, 1), 10);
    // A QLineEdit normally copies on Ctrl+C; here the window takes the key to drop the edits.
    QTest::keyClick(f.bdCampo[11], Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(f.Modificado());
    EXPECT_EQ(casilla(11), QStringLiteral("10,00"));
    // Enter moves to the next box.
    QTest::keyClick(f.bdCampo[11], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.bdCampo[12]);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

} // namespace
