// The sales invoice window's commands on whole documents, offscreen: a new
// invoice typed and stored with the receipts its payment terms show, a
// document issued or deleted elsewhere meanwhile refused with the edit
// kept, the delete with its receipts question, and the issue through the
// series frame (which sits whole on the salon's 1024×768 screen).

#include "ApoyoFacVentas.h"
#include "apoyo/PantallaPrincipal.h"

#include "compliance/ServicioTicketBai.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "sales/EscrituraFacVentas.h"
#include "sales/ventanas/RegistroVentas.h"
#include "sales/ventanas/frmFacVentas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;

// Named: the unity build joins this file with the other window tests.
namespace guardar_facturas {

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kRectificativas = QStringLiteral("Facturas Rectificativas de Venta");

// The window with every right.
class FacVentasConDerechos : public frmFacVentas {
protected:
    bool tienePermiso(const QString&) override { return true; }
};

class GuardarFacVentas : public pruebas::ConFacVentas {
protected:
    void SetUp() override
    {
        ConFacVentas::SetUp();
        pruebas::PrepararRecibos(*empresa);
    }
    void TearDown() override
    {
        OlvidarVentanas();
        ConFacVentas::TearDown();
    }
};

TEST_F(GuardarFacVentas, ANewInvoiceIsStoredWithTheReceiptsItsTermsShow)
{
    auto& v = abrir<FacVentasConDerechos>(kFacturas);
    v.NuevoDocumento();
    ASSERT_TRUE(v.AnadiendoDocumento());
    EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Emitir Factura"));
    escribir(v, 4, QStringLiteral("1"));
    escribir(v, 8, QStringLiteral("6"));
    // Carriage of 100,00 alone: a total of 100,00 in two receipts of 50,00,
    // due 30 and 60 days after today (15-03-2024), numbered after receipt 102.
    escribir(v, 22, QStringLiteral("100"));
    EXPECT_EQ(filasLista(v.lvRecibos, {0, 1, 2, 3}),
              QStringList({"103|14-04-2024|50,00|Pendiente", "104|14-05-2024|50,00|Pendiente"}));
    EXPECT_EQ(v.etiImportes[9]->text() + QLatin1Char('|') + v.etiImportes[10]->text(), QStringLiteral("100,00|0,00"));

    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(filas("SELECT [Numero Recibo], [Factura], [Importe], [Clase Documento], [Descripcion] FROM "
                    "[Recibos de Clientes] WHERE [Factura]=4 ORDER BY [Numero Recibo]"),
              QStringList({"103|4|50|Facturas de Venta|Cobro Factura nº 0000004 del 15-03-2024",
                           "104|4|50|Facturas de Venta|Cobro Factura nº 0000004 del 15-03-2024"}));
    // Shown again as stored.
    EXPECT_EQ(filasLista(v.lvRecibos, {0, 2}), QStringList({"103|50,00", "104|50,00"}));
}

TEST_F(GuardarFacVentas, ADocumentIssuedMeanwhileIsRefusedAndTheEditStays)
{
    auto& v = abrir<FacVentasConDerechos>(kFacturas, QStringLiteral("3"));
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    escribir(v, 12, QStringLiteral("Otra calle"));
    ASSERT_TRUE(v.DocumentoModificado());
    // Another workstation issues it.
    ServicioTicketBai& tbai = ServicioTicketBaiActual();
    ASSERT_EQ(EmitirFacturaEnSerie(empresa->bd(), kFacturas, 3, QStringLiteral("F24"), tbai).estado,
              ResultadoEmisionFactura::Estado::Emitida);
    const QStringList antes = filas("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=3")
                              + filas("SELECT * FROM [Recibos de Clientes] WHERE [Factura]=3");

    for (const auto& [orden, hacer] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"save", [&v] { EXPECT_FALSE(v.GuardarDocumento()); }}, {"delete", [&v] { v.EliminarDocumento(); }}}) {
        SCOPED_TRACE(orden);
        dialogos().responder(Respuesta::Aceptar);
        hacer();
        EXPECT_EQ(dialogos().textos(), QStringList{TextoDocumentoEmitido()});
        EXPECT_TRUE(v.DocumentoModificado());
        EXPECT_EQ(v.textoCampo(12), QStringLiteral("Otra calle"));
        dialogos().reiniciar();
    }
    EXPECT_EQ(filas("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=3")
                  + filas("SELECT * FROM [Recibos de Clientes] WHERE [Factura]=3"),
              antes);
    v.CancelarEdicion();
}

TEST_F(GuardarFacVentas, DeletingAsksAboutTheReceiptsAndKeepsTheRectifyingInvoicesOwn)
{
    empresa->insertar(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 150},
                                                              {"Factura", kFacturaAlbaranes},
                                                              {"Importe", -5},
                                                              {"Clase Documento", kRectificativas}});
    auto& v = abrir<FacVentasConDerechos>(kFacturas, QStringLiteral("3"));
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    dialogos().responder(Respuesta::Si); // the deletion
    dialogos().responder(Respuesta::No); // its receipts stay
    v.EliminarDocumento();
    ASSERT_EQ(dialogos().textos().size(), 2);
    EXPECT_EQ(dialogos().textos()[1], QStringLiteral("¿Desea eliminar también los recibos de la factura?"));
    EXPECT_TRUE(filas("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=3").isEmpty());
    EXPECT_EQ(filas("SELECT [Numero Recibo] FROM [Recibos de Clientes] WHERE [Factura]=3 ORDER BY [Numero Recibo]"),
              QStringList({"101", "102", "150"}));
    // Its delivery notes can be invoiced again; its ticket link is gone.
    EXPECT_EQ(filas("SELECT [Facturado] FROM [Cabecera Albaranes de Venta] ORDER BY [Numero]"),
              QStringList({"false", "false"}));
    EXPECT_TRUE(filas("SELECT * FROM [Tickets en Facturas de Venta] WHERE [Numero Factura]=3").isEmpty());
    // The document before it is shown.
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00002"));
}

TEST_F(GuardarFacVentas, TheIssueButtonOffersTheSeriesAndIssuesTheShownInvoice)
{
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana datos;
    datos.NombreDocumento = kFacturas;
    datos.CodigoBusqueda = QStringLiteral("3");
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFacVentas"), datos));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacVentas*>(marco->widget());
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->textoCampo(0), QStringLiteral("00003"));
    EXPECT_EQ(v->cmdMandarTbai->text(), QStringLiteral("Emitir Factura"));

    v->cmdMandarTbai_Click();
    QApplication::processEvents();
    ASSERT_TRUE(v->FrmSerie->isVisible());
    EXPECT_EQ(v->cmbSerie->count(), 1);
    EXPECT_EQ(v->cmbSerie->currentText(), QStringLiteral("F24 - Facturas 2024"));
    // The frame sits whole inside the window, its buttons big enough for a finger.
    EXPECT_TRUE(v->rect().contains(v->FrmSerie->geometry()));
    for (const QPushButton* b : {v->btnSeleccionar, v->btnCancelar}) {
        EXPECT_GE(b->height(), 48);
        EXPECT_GE(b->width(), b->sizeHint().width());
    }
    if (const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS"); !carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("factura-serie.png")));

    // Cancel leaves it as it was; choosing the series issues it.
    v->btnCancelar_Click();
    EXPECT_FALSE(v->FrmSerie->isVisible());
    EXPECT_EQ(filas("SELECT [SerieE] FROM [Cabecera Facturas de Venta] WHERE [Numero]=3"), QStringList{""});
    v->cmdMandarTbai_Click();
    v->btnSeleccionar_Click();
    QApplication::processEvents();
    EXPECT_EQ(filas("SELECT [SerieE], [NumeroE] FROM [Cabecera Facturas de Venta] WHERE [Numero]=3"),
              QStringList{"F24|3"});
    EXPECT_EQ(v->textoCampo(2), QStringLiteral("F24 - 3"));
    EXPECT_EQ(v->cmdMandarTbai->text(), QStringLiteral("Factura Emitida"));
    // Issued: the button does nothing more.
    v->cmdMandarTbai_Click();
    EXPECT_FALSE(v->FrmSerie->isVisible());
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();
    marco->close();
    QApplication::processEvents();
}

} // namespace guardar_facturas
