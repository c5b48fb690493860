// The sales invoice window's commands on whole documents, offscreen: a new
// invoice typed and stored with the receipts its payment terms show, a
// document issued or deleted elsewhere meanwhile refused with the edit
// kept, the delete with its receipts question, the record commands under
// the window's names, printing that stores the changes first, and the issue
// through the series frame (which sits whole on the salon's 1024×768
// screen), with TicketBAI off and on.

#include "ApoyoFacVentas.h"
#include "apoyo/FacturasCalculadas.h"
#include "apoyo/PantallaPrincipal.h"

#include "compliance/ServicioLroe.h"
#include "compliance/ServicioTicketBai.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/settings/Configuracion.h"
#include "printing/CamposDocumento.h"
#include "printing/ImprimirDocumento.h"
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
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;

// Named: the unity build joins this file with the other window tests.
namespace guardar_facturas {

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kNotas = QStringLiteral("Notas de Venta");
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

// A quantity still open in the cell editor when the invoice is saved counts
// in its receipts as in its lines: carriage of 100,00 and a line of 50,00 at
// 0 % whose quantity is typed over from 1 to 2 make 200,00, two receipts of
// 100,00.
TEST_F(GuardarFacVentas, AQuantityStillInTheEditorWhenSavingCountsInTheReceiptsToo)
{
    auto& v = abrir<FacVentasConDerechos>(kFacturas);
    mostrar();
    v.NuevoDocumento();
    escribir(v, 4, QStringLiteral("1"));
    escribir(v, 8, QStringLiteral("6"));
    escribir(v, 22, QStringLiteral("100"));
    ModeloLineasDocumento& l = v.lineas();
    for (const auto& [columna, texto] : {std::pair{1, "Corte"}, std::pair{5, "1"}, std::pair{6, "50"}, std::pair{9, "0"}})
        l.setData(l.index(0, columna), QString::fromUtf8(texto));
    v.CalcularTotalesVentana();
    ASSERT_EQ(filasLista(v.lvRecibos, {2}), QStringList({"75,00", "75,00"}));
    v.gridArticulos->setFocus();
    v.gridArticulos->setCurrentIndex(l.index(0, 5));
    QTest::keyClick(v.gridArticulos, '2');
    ASSERT_TRUE(v.editorLineas->Abierto());
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(filas("SELECT [Cantidad] FROM [Lineas Facturas de Venta] WHERE [Numero]=4"), QStringList{"2"});
    EXPECT_EQ(filas("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=4 ORDER BY [Numero Recibo]"),
              QStringList({"100", "100"}));
}

TEST_F(GuardarFacVentas, InvoicesWorkedByHandShowPrintAndAreCollectedByTheirPrintedRows)
{
    // The window's figures and rows, the footer names of the print
    // catalogue, and the receipts a save stores from payment terms of two
    // halves: all the same figures, worked out by hand.
    qint32 numero = 40;
    for (const pruebas::FacturaCalculada& f : pruebas::FacturasCalculadas()) {
        SCOPED_TRACE(f.nombre);
        ++numero;
        std::vector<pruebas::LineaPrueba> lineas;
        for (const pruebas::LineaCalculada& l : f.lineas)
            lineas.push_back({QString::fromUtf8(l.articulo), l.cantidad, l.precio, l.descuento, l.iva, l.re,
                              QString::fromUtf8(l.descripcion)});
        documento(kFacturas, numero,
                  {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Descuento PP"), f.descuentoPP},
                   {QStringLiteral("Gastos"), f.gastos}, {QStringLiteral("Portes"), f.portes}},
                  lineas);
        auto& v = abrir<FacVentasConDerechos>(kFacturas, QString::number(numero));
        const auto etiqueta = [&v](int i) { return pruebas::Centimos(v.etiImportes[size_t(i)]->text()); };
        EXPECT_EQ(etiqueta(1), f.bruto);
        EXPECT_EQ(etiqueta(3), f.dtoPP);
        EXPECT_EQ(etiqueta(4), f.neto);
        EXPECT_EQ(etiqueta(5), f.neto) << "the bases add up to the net";
        EXPECT_EQ(etiqueta(6), f.iva);
        EXPECT_EQ(etiqueta(7), f.re);
        EXPECT_EQ(etiqueta(8), f.total);
        const QStringList filasMostradas = textosBases(v.gridBases);
        ASSERT_EQ(size_t(filasMostradas.size()), f.filas.size());

        // The print catalogue of the stored invoice, slot by slot.
        RegistrosCabecera registros = AbrirRegistrosCabecera(kFacturas, false, numero);
        CatalogoPie pie(registros, kFacturas, OpcionesCatalogo::Impresora(false));
        const auto impreso = [&pie](const QString& campo) {
            ElementoImpresion e;
            e.campo = campo;
            return pruebas::Centimos(pie.Texto(e).texto);
        };
        for (size_t k = 0; k < f.filas.size(); ++k) {
            SCOPED_TRACE(k);
            const pruebas::FilaCalculada& e = f.filas[k];
            const QStringList celdas = filasMostradas[qsizetype(k)].split(QLatin1Char('|'));
            EXPECT_EQ(pruebas::Centimos(celdas.value(0)), e.base);
            EXPECT_EQ(pruebas::Centimos(celdas.value(2)), e.iva);
            EXPECT_EQ(pruebas::Centimos(celdas.value(4)), e.re);
            const QString n = QString::number(k + 1);
            EXPECT_EQ(impreso(QStringLiteral("Base Imponible ") + n), e.base);
            EXPECT_EQ(impreso(QStringLiteral("Importe IVA ") + n), e.iva);
            EXPECT_EQ(impreso(QStringLiteral("Importe RE ") + n), e.re);
        }
        EXPECT_EQ(impreso(QStringLiteral("Suma Neto")), f.neto);
        EXPECT_EQ(impreso(QStringLiteral("Total Base Imponible")), f.neto);
        EXPECT_EQ(impreso(QStringLiteral("Total IVA")), f.iva);
        EXPECT_EQ(impreso(QStringLiteral("Total RE")), f.re);
        EXPECT_EQ(impreso(QStringLiteral("Total")), f.total);

        // Saved with payment terms of two halves, the receipts add up to the total.
        escribir(v, 8, QStringLiteral("6"));
        ASSERT_TRUE(v.GuardarDocumento());
        long long cobrado = 0;
        for (const QString& importe :
             filas(QStringLiteral("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=?"), {numero}))
            cobrado += pruebas::Centimos(importe.toDouble());
        EXPECT_EQ(cobrado, f.total);
        ventana.reset();
    }
}

TEST_F(GuardarFacVentas, PaymentTermsOfMoreThanTwelvePaymentsAreRefusedWithNothingStored)
{
    // "Formas de Pago" holds twelve instalments; a method that asks for 13 cannot be stored.
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 13},
                                                         {"Nombre", "Trece"},
                                                         {"Numero Pagos", 13},
                                                         {"Dias Pago 1", 30},
                                                         {"Porcentaje Pago 1", 100}});
    auto& v = abrir<FacVentasConDerechos>(kFacturas);
    v.NuevoDocumento();
    escribir(v, 4, QStringLiteral("1"));
    escribir(v, 8, QStringLiteral("13"));
    escribir(v, 22, QStringLiteral("100"));
    EXPECT_EQ(v.lvRecibos->topLevelItemCount(), 0);
    const QStringList antes = filas("SELECT * FROM [Cabecera Facturas de Venta]") + filas("SELECT * FROM [Recibos de Clientes]");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.GuardarDocumento());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("13 pagos"))) << dialogos().textos()[0].toStdString();
    EXPECT_TRUE(v.AnadiendoDocumento());
    EXPECT_EQ(filas("SELECT * FROM [Cabecera Facturas de Venta]") + filas("SELECT * FROM [Recibos de Clientes]"), antes);
    dialogos().reiniciar();
    v.CancelarEdicion();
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

// An invoice one of whose receipts a cash closing counted is not deleted:
// told in a sentence naming the closing, before any question. A closing
// that counted the rectifying invoice's receipt of the same number does not
// hold this invoice back.
TEST_F(GuardarFacVentas, AnInvoiceWhoseReceiptAClosingCountedIsNotDeletedAndTheClosingIsNamed)
{
    empresa->insertar(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 150},
                                                              {"Factura", kFacturaAlbaranes},
                                                              {"Importe", -5},
                                                              {"Clase Documento", kRectificativas}});
    struct Caso {
        const char* nombre;
        int recibo; // the receipt closing 5 counted
        QString primero; // the first box, or how it begins: the refusal, or the deletion's own question
        int preguntas;
        bool borrada;
    } casos[] = {
        {"SuRecibo", 101,
         QStringLiteral("Imposible eliminar la factura de venta nº 3: el cierre de caja nº 5 ya cuenta uno de sus "
                        "cobros."),
         1, false},
        {"ElDeLaRectificativa", 150, QStringLiteral("Confirma la eliminación"), 2, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa->bd().Execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Historico]=IIf([Numero Recibo]=?, 5, -1)"),
                              {c.recibo});
        auto& v = abrir<FacVentasConDerechos>(kFacturas, QStringLiteral("3"));
        ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
        dialogos().reiniciar();
        if (c.borrada) {
            dialogos().responder(Respuesta::Si); // the deletion
            dialogos().responder(Respuesta::No); // its receipts stay
        } else {
            dialogos().responder(Respuesta::Aceptar);
        }
        v.EliminarDocumento();
        ASSERT_EQ(dialogos().textos().size(), c.preguntas);
        EXPECT_TRUE(dialogos().textos().front().startsWith(c.primero)) << dialogos().textos().front().toStdString();
        EXPECT_EQ(filas("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=3").isEmpty(), c.borrada);
        EXPECT_EQ(filas("SELECT [Numero Recibo] FROM [Recibos de Clientes] WHERE [Factura]=3 ORDER BY [Numero Recibo]"),
                  QStringList({"101", "102", "150"}));
    }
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

TEST_F(GuardarFacVentas, TheRecordCommandsMoveRefreshStartAndCancelUnderTheWindowsNames)
{
    // Series 23 beside invoices 1 to 3 of series 00.
    for (const qint32 n : {2300005, 2300007})
        documento(kFacturas, n, {{"Cliente", 1}}, {{"CORTE", 1, 10, 0, 21, 0, "Corte"}});
    auto& v = abrir<FacVentasConDerechos>(kFacturas, QStringLiteral("2300005"));
    mostrar();
    const auto numero = [&v] { return v.textoCampo(24) + v.textoCampo(0); };
    ASSERT_EQ(numero(), QStringLiteral("2300005"));

    // Another workstation deletes the shown invoice: refresh shows the next one.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas de Venta] WHERE [Numero]=2300005"));
    v.ActualizarDocumentos();
    EXPECT_EQ(numero(), QStringLiteral("2300007"));

    // A new invoice takes the series shown and its next counter; pressed
    // again it does nothing; cancelled, the invoice shown before is back.
    v.NuevoDocumento();
    ASSERT_TRUE(v.AnadiendoDocumento());
    EXPECT_EQ(numero(), QStringLiteral("2300008"));
    EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Emitir Factura"));
    v.campo(12)->setText(QStringLiteral("Calle nueva"));
    v.NuevoDocumento();
    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Calle nueva"));
    v.CancelarEdicion();
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(numero(), QStringLiteral("2300007"));

    // With nothing at or above the shown number, refresh shows the first.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas de Venta] WHERE [Numero]=2300007"));
    v.ActualizarDocumentos();
    EXPECT_EQ(numero(), QStringLiteral("0000001"));

    // The moves stop at either end and show the document they stop on.
    const struct {
        const char* orden;
        void (frmFacVentas::*mover)();
        const char* despues;
    } movimientos[] = {
        {"previous on the first", &frmFacVentas::IrRegistroAnterior, "0000001"},
        {"next", &frmFacVentas::IrRegistroSiguiente, "0000002"},
        {"last", &frmFacVentas::IrUltimoRegistro, "0000003"},
        {"next on the last", &frmFacVentas::IrRegistroSiguiente, "0000003"},
        {"previous", &frmFacVentas::IrRegistroAnterior, "0000002"},
        {"first", &frmFacVentas::IrPrimerRegistro, "0000001"},
    };
    for (const auto& m : movimientos) {
        SCOPED_TRACE(m.orden);
        (v.*m.mover)();
        EXPECT_EQ(numero(), QString::fromLatin1(m.despues));
    }
    // Nothing was asked on the way: nothing was pending.
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();

    v.CerrarFormulario();
    EXPECT_FALSE(v.isVisible());
}

TEST_F(GuardarFacVentas, PrintingStoresTheChangesFirstAndRefusesADocumentStillBeingCreated)
{
    QStringList impresos;
    RegistrarImpresorDocumentos([&impresos](const PeticionImpresionDocumento& p) {
        impresos << p.tabla + QLatin1Char('|') + QString::number(p.CodigoFormato) + QLatin1Char('|') + p.CodigoRegistro;
    });
    // A changed invoice is stored without a question, then printed as stored.
    documento(kFacturas, 5, {{"Cliente", 1}}, {{"CORTE", 1, 10, 0, 21, 0, "Corte"}});
    {
        auto& v = abrir<FacVentasConDerechos>(kFacturas, QStringLiteral("5"));
        escribir(v, 12, QStringLiteral("Otra calle"));
        ASSERT_TRUE(v.DocumentoModificado());
        v.ImprimirDocumentoActual(QStringLiteral("1 - Factura"));
        EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();
        EXPECT_FALSE(v.DocumentoModificado());
        EXPECT_EQ(filas("SELECT [Domicilio] FROM [Cabecera Facturas de Venta] WHERE [Numero]=5"), QStringList{"Otra calle"});
        EXPECT_EQ(impresos, QStringList{"Cabecera Facturas de Venta|1|0000005"});
        // An empty format stores and prints nothing more.
        impresos.clear();
        v.ImprimirDocumentoActual(QString());
        EXPECT_TRUE(impresos.isEmpty());
        ventana.reset();
    }
    // A new document without its customer: the save says so, then the print
    // is refused in the kind's own words; nothing is stored.
    for (const auto& [clase, nombre] :
         {std::pair{kFacturas, QStringLiteral("Factura de Venta")}, std::pair{kNotas, QStringLiteral("Nota de Venta")}}) {
        SCOPED_TRACE(qPrintable(clase));
        impresos.clear();
        auto& v = abrir<FacVentasConDerechos>(clase);
        v.NuevoDocumento();
        ASSERT_TRUE(v.AnadiendoDocumento());
        const QStringList antes = filas(QStringLiteral("SELECT * FROM [Cabecera %1]").arg(clase));
        dialogos().responder(Respuesta::Aceptar);
        dialogos().responder(Respuesta::Aceptar);
        v.ImprimirDocumentoActual(QStringLiteral("1 - Factura"));
        ASSERT_EQ(dialogos().textos().size(), 2);
        EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("Cliente"))) << dialogos().textos()[0].toStdString();
        EXPECT_EQ(dialogos().textos()[1], QStringLiteral("No existe ningun ") + nombre
                                              + QStringLiteral(" activa.\nDebe de guardar la ") + nombre
                                              + QStringLiteral(" que se está creando."));
        EXPECT_TRUE(impresos.isEmpty());
        EXPECT_TRUE(v.AnadiendoDocumento());
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM [Cabecera %1]").arg(clase)), antes);
        dialogos().reiniciar();
        ventana.reset();
    }
    RegistrarImpresorDocumentos({});
}

TEST_F(GuardarFacVentas, WithTicketBaiOnTheIssueKeepsTheRecordSendsItAndSaysAcceptedOnlyWhenItWas)
{
    pruebas::TicketBaiFalso tbai;
    pruebas::LroeFalso lroe;
    RegistrarServicioTicketBai(&tbai);
    RegistrarServicioLroe(&lroe);
    empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera Facturas de Venta] ADD [QrLabel] TEXT(250)"));
    GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("Activar"), QStringLiteral("1"));
    for (const qint32 n : {5, 6, 7})
        documento(kFacturas, n, {{"Cliente", 1}}, {{"CORTE", 1, 10, 0, 21, 0, "Corte"}});
    const auto instantaneas = [this] { return filas("SELECT * FROM [Historico_Cabecera]").size(); };

    // Invoices 1 and 2 hold F24/1 and F24/2.
    const struct {
        const char* caso;
        qint32 numero;
        const char* foral;
        bool fallar;
        const char* emitida;   // SerieE|NumeroE afterwards
        const char* mensaje;   // how the closing message starts
        const char* boton;     // the button's caption afterwards
        const char* historial; // the window the button then opens (absent: it says so)
    } casos[] = {
        {"sent and accepted", 5, "2", false, "F24|3", "Envio Realizado Correctamente.", "Mostrar Tbai",
         "del histórico de envíos TicketBAI"},
        {"Bizkaia: the LROE batch", 6, "1", false, "F24|4",
         "La factura queda emitida y su registro TicketBAI irá en el próximo envío del lote LROE", "Mostrar Tbai",
         "de lotes LROE"},
        {"the record cannot be made", 7, "2", true, "|", "No se puede leer el certificado.", "Mandar Tbai", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QString::fromLatin1(c.foral));
        tbai.fallar = c.fallar;
        tbai.porLotes = QLatin1String(c.foral) == QLatin1String("1");
        tbai.emitidas.clear();
        tbai.envios = 0;
        lroe.lotes.clear();
        auto& v = abrir<FacVentasConDerechos>(kFacturas, QString::number(c.numero));
        mostrar();
        ASSERT_TRUE(v.TicketBaiActivo);
        ASSERT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Mandar Tbai"));
        const qsizetype antes = instantaneas();

        v.cmdMandarTbai_Click();
        ASSERT_TRUE(v.FrmSerie->isVisible());
        dialogos().responder(Respuesta::Aceptar);
        v.btnSeleccionar_Click();
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].contains(QString::fromUtf8(c.mensaje))) << dialogos().textos()[0].toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT [SerieE], [NumeroE] FROM [Cabecera Facturas de Venta] WHERE [Numero]=%1")
                            .arg(c.numero)),
                  QStringList{QString::fromLatin1(c.emitida)});
        EXPECT_EQ(v.cmdMandarTbai->text(), QString::fromLatin1(c.boton));
        if (c.fallar) {
            // Nothing kept: no number, no snapshot, no record, nothing sent.
            EXPECT_EQ(instantaneas(), antes);
            EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM [RegistrosTbai] WHERE [Numero]=%1").arg(c.numero)).isEmpty());
            EXPECT_EQ(tbai.envios, 0);
        } else {
            EXPECT_EQ(instantaneas(), antes + 1);
            EXPECT_EQ(tbai.emitidas, QList<qint32>{c.numero});
            EXPECT_EQ(tbai.envios, 1);
            // Only Bizkaia makes the invoices' batch ready.
            EXPECT_EQ(lroe.lotes, tbai.porLotes ? QList<bool>{false} : QList<bool>{});
        }
        dialogos().reiniciar();
        if (c.historial) {
            // Sent: the button shows where it went, never the series again.
            dialogos().responder(Respuesta::Aceptar);
            v.cmdMandarTbai_Click();
            EXPECT_FALSE(v.FrmSerie->isVisible());
            EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("La ventana ") + QString::fromUtf8(c.historial)
                                                       + QStringLiteral(" todavía no está disponible en esta versión del programa.")});
            dialogos().reiniciar();
        }
        ventana.reset();
    }

    // A new invoice whose save is refused (no customer) is not issued.
    tbai.fallar = false;
    tbai.emitidas.clear();
    {
        auto& v = abrir<FacVentasConDerechos>(kFacturas);
        mostrar();
        v.NuevoDocumento();
        const QStringList antes = filas("SELECT [Numero], [SerieE] FROM [Cabecera Facturas de Venta] ORDER BY [Numero]");
        v.cmdMandarTbai_Click();
        ASSERT_TRUE(v.FrmSerie->isVisible());
        dialogos().responder(Respuesta::Aceptar);
        v.btnSeleccionar_Click();
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("Cliente"))) << dialogos().textos()[0].toStdString();
        EXPECT_TRUE(v.AnadiendoDocumento());
        EXPECT_EQ(filas("SELECT [Numero], [SerieE] FROM [Cabecera Facturas de Venta] ORDER BY [Numero]"), antes);
        EXPECT_TRUE(tbai.emitidas.isEmpty());
        dialogos().reiniciar();
        v.CancelarEdicion();
        ventana.reset();
    }
    // A sales note is issued in no series and gets no TicketBAI record.
    {
        auto& v = abrir<FacVentasConDerechos>(kNotas, QString::number(kNota));
        mostrar();
        const QStringList antes = filas("SELECT * FROM [Cabecera Notas de Venta] WHERE [Numero]=3");
        dialogos().responder(Respuesta::Aceptar);
        v.cmdMandarTbai_Click();
        EXPECT_FALSE(v.FrmSerie->isVisible());
        EXPECT_EQ(dialogos().textos().size(), 1);
        v.EmitirDocumentoSerie(QStringLiteral("F24"));
        EXPECT_TRUE(tbai.emitidas.isEmpty());
        EXPECT_EQ(filas("SELECT * FROM [Cabecera Notas de Venta] WHERE [Numero]=3"), antes);
        ventana.reset();
    }
    for (const char* clave : {"Activar", "foral"})
        GuardarConfiguracion(QStringLiteral("tBai"), QString::fromLatin1(clave), QString());
    RegistrarServicioTicketBai(nullptr);
    RegistrarServicioLroe(nullptr);
}

} // namespace guardar_facturas
