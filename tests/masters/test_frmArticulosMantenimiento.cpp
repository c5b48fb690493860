// The stock and price grid offscreen, opened modally through its menu
// command: the articles loaded, a price with VAT typed into its cell that
// works out the price without VAT, the save, and the close box that asks as
// Salir does.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/ventanas/RejillaEditable.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "masters/ventanas/frmArticulosMantenimiento.h"
#include "shell/Comandos.h"

#include <QApplication>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Drives the stock and price window through its menu command against a test company holding two
// articles, A and B, each with stock 3 and price 20. The fixture seeds the data and the current
// user, then conVentana opens the window and runs a test's steps inside its modal loop. Each test
// edits one grid cell there and, once the window has closed, reads the Articulos table to see what
// was stored.
class VentanaMantenimiento : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base set-up comes first because every later step works on empresa.
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesCantidades = 2;
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("luis"), QString(), {QStringLiteral("C121")});
        UsuarioActual = QStringLiteral("luis");
        RegistrarVentanasMaestros();
        // The articles below point to this rate as tax type 1; its 21 % turns the price of 20 into
        // the 24,20 the grid must show.
        empresa->tiposImpuestos({{21, 5.2}});
        for (const char* r : {"A", "B"})
            empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QString::fromUtf8(r)},
                                                            {QStringLiteral("Descripcion"), QStringLiteral("Art")},
                                                            {QStringLiteral("Stock"), 3.0},
                                                            {QStringLiteral("PVP 1"), 20.0},
                                                            {QStringLiteral("Tipo Impuesto"), 1}});
    }

    // Runs `paso` on the modal window once the command has shown it.
    void conVentana(const std::function<void(frmArticulosMantenimiento*)>& paso)
    {
        bool visto = false;
        // Queued before the command runs, because the modal window holds up EjecutarComando until
        // it closes; the timer fires inside that window's own event loop.
        QTimer::singleShot(0, [&] {
            auto* v = qobject_cast<frmArticulosMantenimiento*>(QApplication::activeModalWidget());
            visto = v != nullptr;
            if (v)
                paso(v);
            // Closes the window so the command can return, unless the step has already closed it.
            // A failed ASSERT in the step leaves only the step, so this still runs.
            if (QApplication::activeModalWidget() == v && v)
                v->done(0);
        });
        EXPECT_TRUE(EjecutarComando(QStringLiteral("mnuUtiModMantenimiento")));
        // Without this check, a window that never appeared would skip the step and its
        // expectations unnoticed.
        EXPECT_TRUE(visto);
    }

    double pvp(const char* ref)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [PVP 1] FROM [Articulos] WHERE [Referencia]=?"), {QString::fromUtf8(ref)});
        return rs(QStringLiteral("PVP 1")).toDouble();
    }
};

} // namespace

TEST_F(VentanaMantenimiento, PrecioConIvaTecleadoSeGuarda)
{
    conVentana([&](frmArticulosMantenimiento* v) {
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Mantenimiento de Stock y Precios de Artículos"));
        v->CargarArticulos();
        ASSERT_EQ(v->gridArticulos->rowCount(), 2);
        // 20 × 1.21 = 24.2 with VAT.
        EXPECT_EQ(v->gridArticulos->textoCelda(1, frmArticulosMantenimiento::ColPrecioIva), QStringLiteral("24,20"));
        v->gridArticulos->setCurrentCell(1, frmArticulosMantenimiento::ColPrecioIva);
        v->gridArticulos->abrirEditor(QStringLiteral("12,10"));
        v->gridArticulos->confirmarEdicion();
        EXPECT_TRUE(v->Modificado());
        // 12.10 / 1.21 = 10 without VAT.
        EXPECT_EQ(v->gridArticulos->textoCelda(1, frmArticulosMantenimiento::ColPrecio), QStringLiteral("10"));
        v->GuardarCambios();
        EXPECT_FALSE(v->Modificado());
    });
    // The division by 1.21 may leave a rounding remainder, hence the tolerance; A was not edited
    // and must match exactly.
    EXPECT_NEAR(pvp("B"), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(pvp("A"), 20.0);
}

TEST_F(VentanaMantenimiento, LaCruzDeCierrePreguntaComoSalir)
{
    conVentana([&](frmArticulosMantenimiento* v) {
        v->CargarArticulos();
        v->gridArticulos->setCurrentCell(0, frmArticulosMantenimiento::ColStock);
        v->gridArticulos->abrirEditor(QStringLiteral("8"));
        v->gridArticulos->confirmarEdicion();
        // The answer is queued before close(), which asks its question during the call.
        dialogos().responder(Respuesta::Cancelar);
        v->close();
        EXPECT_TRUE(v->isVisible());
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(dialogos().preguntas()[0].texto,
                  QString::fromUtf8("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?"));
        dialogos().responder(Respuesta::No);
        v->close();
        EXPECT_FALSE(v->isVisible());
    });
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT Sum([Stock]) AS S FROM [Articulos]"));
    // Answering No drops the typed 8: the sum stays 3 + 3 = 6, where a save would give 8 + 3 = 11.
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("S")).toDouble(), 6.0);
}
