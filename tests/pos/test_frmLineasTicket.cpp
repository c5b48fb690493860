// The ticket screen's line entry as a window, offscreen: the grids set up,
// a stored ticket totalled, articles pressed in, accumulated, refused and
// deleted, and the finish button following the lines.

#include "ApoyoPantallaTicket.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "pos/LineasTicket.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmTicket1024.h"
#include "ui/TobrelButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace brv;

namespace {

class LineasVentanaTicket : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        // A company in euros with two decimals for amounts and totals.
        formato_ = AjustesFormato();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesTotalDocumento = 2;
        NumDecimalesDescuento = 2;
        NumDecimalesCantidadTicket = 2;
        OlvidarVentanas();
        RegistrarVentanasPos();
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "CHAMPU"},
                                                        {"Descripcion", "Champú suave"},
                                                        {"Descripcion Corta", "Champú"},
                                                        {"Tipo Impuesto", 1},
                                                        {"PVP 1", 10},
                                                        {"Stock", 100}});
    }
    void TearDown() override
    {
        AjustesFormato() = formato_;
        ConPantallaTicket::TearDown();
    }
    static double v(const QString& texto) { return ConvertirTextoASingle(texto); }

private:
    std::remove_reference_t<decltype(AjustesFormato())> formato_;
};

TEST_F(LineasVentanaTicket, AStoredTicketIsTotalledIntoTheLabelsAndBases)
{
    frmTicket1024 p;
    p.NombreDocumento = QStringLiteral("Tickets de Venta");
    p.CajaActual = 2;
    p.CodigoBusqueda = QStringLiteral("20000003");
    p.Form_Load();
    p.Form_Activate();
    EXPECT_EQ(p.modeloLineas->columnCount(), kColumnasLineaTicket);
    EXPECT_EQ(p.modeloBases->Celda(0, ColTipoIva), QStringLiteral("%IVA"));
    EXPECT_TRUE(p.gridArticulos->isColumnHidden(ColIva));
    // 1 × 15 + 1 × 30 + 2 × 12.50 at rate 0: 70.00, all of it base.
    EXPECT_NEAR(v(p.modeloLineas->Celda(3, ColImporte)), 25, 1e-9);
    EXPECT_NEAR(v(p.etiImportes[1]->text()), 70, 1e-9);
    EXPECT_NEAR(v(p.modeloBases->Celda(1, ColBaseImponible)), 70, 1e-9);
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 70, 1e-9);
}

TEST_F(LineasVentanaTicket, PressedArticlesAccumulateUnknownOnesAreRefusedAndLinesGo)
{
    frmTicket1024 p;
    p.NombreDocumento = QStringLiteral("Tickets de Venta");
    p.CajaActual = 2;
    p.Form_Load();
    p.Form_Activate();
    ASSERT_EQ(p.Panel(4), QStringLiteral("Abierto"));
    EXPECT_FALSE(p.btnTerminar->isEnabled());

    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColDescripcion), QStringLiteral("Champú"));
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColPrecio)), 12.10, 1e-9);
    EXPECT_TRUE(p.btnTerminar->isEnabled());

    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), 2, 1e-9);
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 24.20, 1e-9);
    EXPECT_NEAR(v(p.modeloBases->Celda(1, ColBaseImponible)), 20, 1e-9);

    dialogos().responder(Respuesta::Aceptar);
    p.AgregarArticuloTicket(QStringLiteral("NOHAY"));
    EXPECT_TRUE(dialogos().textos().contains(QStringLiteral("Este Artículo no existe.")));
    EXPECT_EQ(p.modeloLineas->Rows(), 3);
    EXPECT_TRUE(p.modeloLineas->Celda(2, ColArticulo).isEmpty());

    p.eliminar_articulo(0);
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    p.eliminar_articulo(0);
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    EXPECT_TRUE(p.modeloLineas->Celda(1, ColArticulo).isEmpty());
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 0, 1e-9);
    EXPECT_FALSE(p.btnTerminar->isEnabled());
}

} // namespace
