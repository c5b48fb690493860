// The tax types window offscreen: the four rows of a company made from the
// template fill the shared rate slots as the company opening does, a bad
// rate refuses the whole save naming its row, a Null shows empty, the right
// to change them, and the question on closing with changes.

#include "apoyo/EmpresaPrueba.h"
#include "core/ClavesInstalacion.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "masters/ventanas/frmTiposImpuestos.h"
#include "shell/Sesion.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;

namespace {

using Ranuras = std::array<double, 5>;

// The fixture makes a company from the template, opens it, and then lets each test edit the tax
// types window. Rates live in three places that must agree: the table rows, the window's boxes,
// and the shared arrays TiposIVA and TiposRecargo. Tests compare all three, using tipos for the
// stored rows. A save that succeeds refreshes the arrays, while a refused one leaves rows and
// arrays alone. The window loads when it is built, so the user, the table and any queued dialog
// answer have to be set before abrir.
class VentanaTiposImpuestos : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // Protected by the installation's password, as start-up leaves it.
        empresa->baseUsuarios(LeerClaveBaseUsuarios());
        empresa->usuario(QStringLiteral("ana"), QString(), {"C51", "C53"});
        empresa->usuario(QStringLiteral("sinC53"), QString(), {"C51"});
        UsuarioActual = QStringLiteral("ana");
        // A company as the program makes it, from the template, opened.
        FicheroEmpresa = CrearEmpresa(QStringLiteral("Salón Lucía"), 2026);
        // Reads the company named by FicheroEmpresa, so it must follow that assignment. It also
        // fills the rate arrays that the tests take as their starting point.
        CargarDatosEmpresa();
    }
    void TearDown() override
    {
        v.reset();
        UsuarioActual.clear();
        // The arrays are global and outlive the fixture; emptying them stops a later test from
        // passing on rates left here.
        TiposIVA = {};
        TiposRecargo = {};
        ConEmpresa::TearDown();
    }
    frmTiposImpuestos& abrir()
    {
        v = std::make_unique<frmTiposImpuestos>();
        return *v;
    }
    // The four rows as stored: "name|VAT|surcharge".
    QStringList tipos()
    {
        QStringList r;
        // Ordered by Codigo, so element 0 is row 1 of the window.
        dao::Recordset rs = AbrirBaseDatosEmpresaAbierta().OpenRecordset(
            QStringLiteral("SELECT [Nombre], [IVA], [Recargo] FROM [Tipos de Impuestos] ORDER BY [Codigo]"),
            dao::dbOpenSnapshot);
        // Numbers come out with a point, as in "5.2", while the window shows "5,2". A Null comes
        // out as an empty text.
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.value(0).toString() + "|" + rs.value(1).toString() + "|" + rs.value(2).toString();
        return r;
    }
    bool habilitado(const char* clave) const
    {
        // clave has to be the object name of an action in the toolbar, since findChild returns
        // null for an unknown name and the result is used at once.
        return v->toolFichero->findChild<QAction*>(QString::fromUtf8(clave))->isEnabled();
    }
    std::unique_ptr<frmTiposImpuestos> v;
};

TEST_F(VentanaTiposImpuestos, TheFourRowsFillTheRateSlotsAsTheCompanyOpeningDoes)
{
    // Rows 1 to 4: 21/5,2, 10/1,4, 4/0,5, 0/0, in slots 3, 2, 1 and 4.
    const Ranuras iva{0, 4, 10, 21, 0}, recargo{0, 0.5, 1.4, 5.2, 0};
    EXPECT_EQ(TiposIVA, iva);
    EXPECT_EQ(TiposRecargo, recargo);

    frmTiposImpuestos& f = abrir();
    ASSERT_TRUE(f.CargaCorrecta());
    EXPECT_EQ(f.bdCampoIVA[0]->text(), QStringLiteral("21"));
    EXPECT_EQ(f.bdCampoRE[0]->text(), QStringLiteral("5,2"));
    EXPECT_EQ(f.bdCampoNombre[3]->text(), QStringLiteral("Exento"));
    EXPECT_FALSE(habilitado("guardar"));
    // Emptied on purpose: the checks after the save can then pass only if the save itself filled
    // the arrays.
    TiposIVA = {};
    TiposRecargo = {};
    // Changing a name alone is enough to enable the buttons, and the save still refills both rate
    // arrays.
    f.bdCampoNombre[0]->setText(QStringLiteral("General 21"));
    EXPECT_TRUE(f.Modificado());
    EXPECT_TRUE(habilitado("guardar") && habilitado("cancelar"));
    ASSERT_TRUE(f.GuardarTiposImpuestos());
    EXPECT_EQ(TiposIVA, iva);
    EXPECT_EQ(TiposRecargo, recargo);
    EXPECT_FALSE(habilitado("guardar"));

    // A new rate for row 2 moves slot 2, and the company opening reads it alike.
    f.bdCampoIVA[1]->setText(QStringLiteral("12,5"));
    f.bdCampoRE[1]->setText(QStringLiteral("1,75"));
    ASSERT_TRUE(f.GuardarTiposImpuestos());
    // Only slot 2 differs from before: "12,5" typed in row 2 becomes 12.5 there, and its surcharge
    // 1.75.
    const Ranuras iva2{0, 4, 12.5, 21, 0}, recargo2{0, 0.5, 1.75, 5.2, 0};
    EXPECT_EQ(TiposIVA, iva2);
    EXPECT_EQ(TiposRecargo, recargo2);
    EXPECT_EQ(f.bdCampoIVA[1]->text(), QStringLiteral("12,5"));
    // Cleared again so that 12.5 must come back from the database and not from what the save left
    // in memory.
    TiposIVA = {};
    CargarDatosEmpresa();
    EXPECT_EQ(TiposIVA, iva2);
    EXPECT_EQ(tipos()[0], QStringLiteral("General 21|21|5.2"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaTiposImpuestos, ABadRateRefusesTheWholeSaveAndNamesItsRow)
{
    struct Caso {
        const char* nombre;
        const char* iva;
        const char* recargo;
        const char* mensaje;
    };
    const char* iva = "El impuesto de la fila 3 no es válido: escriba un porcentaje de 0 a 100.";
    // The message counts rows from 1, so row 3 is box index 2. Each case spoils one rate and keeps
    // the other valid, so the message can only come from the spoiled one.
    const Caso casos[] = {
        {"an emptied rate", "", "0,5", iva},
        {"a lone minus", "-", "0,5", iva},
        {"a negative rate", "-4", "0,5", iva},
        {"past 100", "104", "0,5", iva},
        {"two commas", "4,5,1", "0,5", iva},
        {"a bad surcharge", "4", "x",
         "El recargo de equivalencia de la fila 3 no es válido: escriba un porcentaje de 0 a 100."},
    };
    const QStringList antes = tipos();
    const Ranuras ivaAntes = TiposIVA;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        frmTiposImpuestos& f = abrir();
        f.bdCampoIVA[0]->setText(QStringLiteral("22")); // row 1 is fine, and is not stored either
        f.bdCampoIVA[2]->setText(QString::fromUtf8(c.iva));
        f.bdCampoRE[2]->setText(QString::fromUtf8(c.recargo));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(f.GuardarTiposImpuestos());
        // The whole list is compared, so a second message would fail the case too.
        EXPECT_EQ(dialogos().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(f.Modificado());
        EXPECT_EQ(f.bdCampoIVA[0]->text(), QStringLiteral("22"));
        EXPECT_EQ(tipos(), antes);
        // Row 1's 22 would have gone to slot 3; the arrays must not run ahead of the table.
        EXPECT_EQ(TiposIVA, ivaAntes);
        v.reset();
    }
}

TEST_F(VentanaTiposImpuestos, WithoutTheRightToChangeThemNothingIsStored)
{
    UsuarioActual = QStringLiteral("sinC53");
    frmTiposImpuestos& f = abrir();
    // An unchanged form counts as saved, and the missing right is not even mentioned.
    EXPECT_TRUE(f.GuardarTiposImpuestos()); // nothing changed: nothing asked
    EXPECT_TRUE(dialogos().preguntas().empty());
    const QStringList antes = tipos();
    f.bdCampoIVA[0]->setText(QStringLiteral("30"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f.GuardarTiposImpuestos());
    EXPECT_EQ(dialogos().textos(), QStringList{"El usuario actual sinC53 no tiene acceso a esta opción."});
    EXPECT_TRUE(f.Modificado());
    EXPECT_EQ(tipos(), antes);
    // Row 1 feeds slot 3, which must still hold 21 and not the refused 30.
    EXPECT_EQ(TiposIVA[3], 21);
    // "cancelar" brings the stored rows back.
    f.CancelarTiposImpuestos();
    EXPECT_EQ(f.bdCampoIVA[0]->text(), QStringLiteral("21"));
    EXPECT_FALSE(f.Modificado());
    EXPECT_FALSE(habilitado("cancelar"));
}

TEST_F(VentanaTiposImpuestos, ANullShowsEmptyAndATableShortOfFourRowsClosesTheWindow)
{
    AbrirBaseDatosEmpresaAbierta().Execute(QStringLiteral("UPDATE [Tipos de Impuestos] SET [Recargo]=Null WHERE [Codigo]=4"));
    frmTiposImpuestos& f = abrir();
    EXPECT_TRUE(f.CargaCorrecta());
    EXPECT_EQ(f.bdCampoRE[3]->text(), QString());
    EXPECT_TRUE(dialogos().preguntas().empty());
    v.reset();

    AbrirBaseDatosEmpresaAbierta().Execute(QStringLiteral("DELETE FROM [Tipos de Impuestos] WHERE [Codigo]=4"));
    // Queued before abrir because the message appears while the window is being built.
    dialogos().responder(Respuesta::Aceptar);
    frmTiposImpuestos& corta = abrir();
    EXPECT_FALSE(corta.CargaCorrecta());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("no tiene sus cuatro tipos")));
    // A failed load still yields a window object that can be shown; it is the call to activar that
    // closes it.
    corta.show();
    corta.activar();
    EXPECT_FALSE(corta.isVisible());
}

TEST_F(VentanaTiposImpuestos, ClosingWithChangesAsksAndARefusedSaveKeepsTheWindowOpen)
{
    struct Caso {
        const char* nombre;
        const char* usuario;
        std::vector<Respuesta> respuestas;
        bool abierta;
        const char* iva1; // row 1's VAT as stored after
    };
    const Caso casos[] = {
        {"cancel", "ana", {Respuesta::Cancelar}, true, "21"},
        {"no", "ana", {Respuesta::No}, false, "21"},
        {"yes", "ana", {Respuesta::Si}, false, "23"},
        {"yes without the right", "sinC53", {Respuesta::Si, Respuesta::Aceptar}, true, "21"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        // The "yes" case stores 23, so row 1 goes back to 21 before the next window loads it.
        AbrirBaseDatosEmpresaAbierta().Execute(QStringLiteral("UPDATE [Tipos de Impuestos] SET [IVA]=21 WHERE [Codigo]=1"));
        UsuarioActual = QString::fromUtf8(c.usuario);
        frmTiposImpuestos& f = abrir();
        f.show();
        f.bdCampoIVA[0]->setText(QStringLiteral("23"));
        for (Respuesta r : c.respuestas)
            dialogos().responder(r);
        // The close event is handled inside this call, which is why the answers were queued above.
        f.close();
        EXPECT_EQ(dialogos().textos().value(0),
                  QStringLiteral("El tipo de impuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_EQ(f.isVisible(), c.abierta);
        // Field 1 of "name|VAT|surcharge" is the VAT, so the name and surcharge play no part here.
        EXPECT_EQ(tipos()[0].section('|', 1, 1), QString::fromUtf8(c.iva1));
        v.reset();
    }
}

} // namespace
