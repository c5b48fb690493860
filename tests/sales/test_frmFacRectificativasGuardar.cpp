// The rectifying sales invoice window's commands on whole documents,
// offscreen, on rectifying invoice 3 and sales invoice 3, which share their
// number, their receipts table and their ticket links: deleting either with
// its receipts leaves the other whole; a document with a delivery-note
// reference line saved again unchanged keeps its lines and the stock; the
// totals and the receipts of a new document worked by hand, stored as
// shown; a failure in the middle of a save or a deletion leaves everything
// as it was, the edit on screen.

#include "ApoyoRectificativas.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "compliance/ServicioLroe.h"
#include "compliance/ServicioTicketBai.h"
#include "compliance/v10.h"
#include "core/ModClaves.h"
#include "core/RegistroVentanas.h"
#include "platform/settings/Configuracion.h"
#include "sales/modFacVentas.h"
#include "sales/ventanas/frmFacRectificativasVentas.h"
#include "sales/ventanas/frmFacVentas.h"
#include "schema/ClasesDocumento.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace brv;

// Named: the unity build joins this file with the other window tests.
namespace guardar_rectificativas {

const QString kFacturas = QStringLiteral("Facturas de Venta");

// The windows with every right and a failure that a test can switch on.
class Rectificativa : public frmFacRectificativasVentas {
public:
    pruebas::FalloEscritura fallo = std::make_shared<std::optional<AccionEscritura>>();

protected:
    bool tienePermiso(const QString&) override { return true; }
    DescripcionDocumento descripcion(const QString& clase) override
    {
        DescripcionDocumento d = frmFacRectificativasVentas::descripcion(clase);
        pruebas::InyectarFallo(d, fallo);
        return d;
    }
};

class Factura : public frmFacVentas {
protected:
    bool tienePermiso(const QString&) override { return true; }
};

struct CasoBorrado;

class GuardarRectificativas : public pruebas::ConFacRectificativas {
protected:
    void borrarNumeroTres(const CasoBorrado& c);
    void SetUp() override
    {
        ConFacRectificativas::SetUp();
        pruebas::PrepararRecibos(*empresa);
        empresa->datosEmpresa({{QStringLiteral("Poblacion"), QStringLiteral("Bilbao")}});
        for (const auto& [ref, stock] : {std::pair{"TINTE04", 10.0}, std::pair{"MASCAR", 5.0}, std::pair{"AMPOLLA", 20.0}})
            empresa->insertar(QStringLiteral("Articulos"),
                              {{"Referencia", ref}, {"Stock", stock}, {"No Actualizar Stock", false}});
        // Each document invoiced its ticket and its delivery notes.
        for (const auto& [ticket, documento] :
             {std::pair{20000300, QStringLiteral("Facturas de Venta nº 3")},
              std::pair{kTicketRectificativa, QStringLiteral("Facturas Rectificativas de Venta nº 3")}})
            empresa->insertar(CabeceraDocumento(kTicketsVenta),
                              {{"Numero", ticket}, {"Fecha", QDateTime(QDate(2024, 3, 11), QTime(0, 0))},
                               {"Moneda", 2}, {"Cliente", 1}, {"Facturado", true}, {"Documento", documento}});
        empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=True, "
                                             "[Documento]='Facturas Rectificativas de Venta nº 3' WHERE [Numero]=?"),
                              {kAlbaranRectificativa});
    }
    void TearDown() override
    {
        for (const char* clave : {"ModificarFacturasAlbaranes", "SerieDefecto"})
            GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(clave), QString());
        OlvidarVentanas();
        ConFacRectificativas::TearDown();
    }
    // What document 3 of a kind holds: header, lines, receipts and ticket
    // links of its own kind, and the tickets those links name.
    QStringList documento3(const QString& clase)
    {
        const FilasDeDocumento recibos = EfectosDeDocumento(clase, 3);
        const FilasDeDocumento enlaces = TicketsDeFactura(clase, 3, QStringLiteral("E"));
        return filas(QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=3").arg(CabeceraDocumento(clase)))
               + filas(QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=3 ORDER BY [Linea]").arg(LineaDocumento(clase)))
               + filas(QStringLiteral("SELECT * FROM [%1] WHERE %2 ORDER BY [Numero Recibo]").arg(recibos.tabla, recibos.donde),
                         recibos.parametros)
               + filas(QStringLiteral("SELECT E.*, T.[Numero], T.[Facturado], T.[Documento] FROM [%1] AS E LEFT JOIN "
                                        "[Cabecera Tickets de Venta] AS T ON T.[Numero]=E.[Numero Ticket] WHERE %2")
                             .arg(enlaces.tabla, enlaces.donde),
                         enlaces.parametros);
    }
    // Everything a save or a deletion can change.
    QStringList volcado()
    {
        QStringList r;
        for (const QString& t :
             {CabeceraDocumento(kRectificativasVenta), LineaDocumento(kRectificativasVenta), CabeceraDocumento(kFacturas),
              LineaDocumento(kFacturas), QStringLiteral("Recibos de Clientes"),
              QStringLiteral("Tickets en Facturas de Venta"), CabeceraDocumento(kTicketsVenta),
              QStringLiteral("Cabecera Albaranes de Venta"), QStringLiteral("Articulos"),
              QStringLiteral("Historico_Cabecera"), QStringLiteral("Historico_Lineas")})
            r << filas(QStringLiteral("SELECT * FROM [%1]").arg(t));
        return r;
    }
    QString existencias()
    {
        return filas(QStringLiteral("SELECT [Referencia], [Stock] FROM [Articulos] ORDER BY [Referencia]"))
            .join(QLatin1Char(' '));
    }
    QStringList instantaneas(const QString& clase)
    {
        return filas(QStringLiteral("SELECT [Numero], [accion] FROM [Historico_Cabecera] WHERE [TipoDocumento]='%1' "
                                    "ORDER BY [ID]")
                         .arg(clase));
    }
};

// Deletes document 3 of the kind, with its receipts, from its own window.
struct CasoBorrado {
    QString clase, otra;
    QString fecha;
    qint32 ticket;
    QString existencias; // a return of TINTE04 taken out again, MASCAR given back
    QStringList albaranesLibres;
    QString mostrado; // the document shown afterwards
};

void GuardarRectificativas::borrarNumeroTres(const CasoBorrado& c)
{
    const QStringList otra = documento3(c.otra);
    ASSERT_EQ(otra.size(), 1 + 3 + 2 + 1); // header, lines, receipts, ticket link
    const QStringList instantaneasOtra = instantaneas(c.otra);

    VentanaDocumento& v = c.clase == kFacturas ? static_cast<VentanaDocumento&>(abrir<Factura>(c.clase, "3"))
                                               : abrir<Rectificativa>(c.clase, "3");
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    dialogos().responder(Respuesta::Si); // the deletion
    dialogos().responder(Respuesta::Si); // with its receipts
    v.EliminarDocumento();
    EXPECT_EQ(dialogos().textos().join(QLatin1Char('/')).toStdString(),
              (QStringLiteral("Confirma la eliminación  del ") + PalabrasFacVentas(c.clase)[1]
               + QStringLiteral("\n nº 0000003 de fecha ") + c.fecha
               + QStringLiteral("/¿Desea eliminar también los recibos de la factura?"))
                  .toStdString());

    // Gone with its receipts and its ticket link; its ticket and its
    // delivery notes can be invoiced again; its stock is given back.
    EXPECT_TRUE(documento3(c.clase).isEmpty());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Facturado], [Documento] FROM [Cabecera Tickets de Venta] WHERE [Numero]=%1")
                        .arg(c.ticket)),
              QStringList{"false|"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Albaranes de Venta] WHERE NOT [Facturado] "
                                   "ORDER BY [Numero]")),
              c.albaranesLibres);
    EXPECT_EQ(existencias(), c.existencias);
    // Its snapshot keeps it on the record.
    EXPECT_EQ(instantaneas(c.clase).value(instantaneas(c.clase).size() - 1), QStringLiteral("3|Eliminada"));
    // The other number 3 is untouched.
    EXPECT_EQ(documento3(c.otra), otra);
    EXPECT_EQ(instantaneas(c.otra), instantaneasOtra);
    EXPECT_EQ(v.textoCampo(0), c.mostrado);
}

TEST_F(GuardarRectificativas, DeletingRectifyingInvoiceThreeWithItsReceiptsLeavesSalesInvoiceThreeWhole)
{
    borrarNumeroTres({kRectificativasVenta, kFacturas, QStringLiteral("12-03-2024"), kTicketRectificativa,
                      QStringLiteral("AMPOLLA|20 MASCAR|6 TINTE04|9"), {"2400003"}, QStringLiteral("00001")});
}

TEST_F(GuardarRectificativas, DeletingSalesInvoiceThreeWithItsReceiptsLeavesRectifyingInvoiceThreeWhole)
{
    borrarNumeroTres({kFacturas, kRectificativasVenta, QStringLiteral("10-03-2024"), 20000300,
                      QStringLiteral("AMPOLLA|20 MASCAR|6 TINTE04|10"), {"2400001", "2400002"}, QStringLiteral("00002")});
}

TEST_F(GuardarRectificativas, ADocumentWithAReferenceLineSavedAgainUnchangedKeepsItsLinesAndTheStock)
{
    auto& v = abrir<Rectificativa>(kRectificativasVenta, "3");
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    EXPECT_TRUE(v.DocumentoTieneAlbaranes());
    const QString lineas = QStringLiteral("SELECT [Linea], [Articulo], [Descripcion], [Cantidad], [Precio], [IVA] FROM "
                                          "[Lineas Facturas Rectificativas de Venta] WHERE [Numero]=3 ORDER BY [Linea]");
    const QStringList lineasAntes = filas(lineas);
    ASSERT_EQ(lineasAntes.size(), 3);
    const QStringList albaran = filas(QStringLiteral("SELECT * FROM [Lineas Albaranes de Venta] ORDER BY [Numero], [Linea]"));
    const QString stockAntes = existencias();
    const QStringList antes = volcado();
    const auto marcar = [&v] {
        // Marked changed, with every value as it was.
        v.campo(12)->setText(QStringLiteral("Gran Vía 14"));
        v.campo(12)->setText(QStringLiteral("Gran Vía 12"));
        ASSERT_TRUE(v.DocumentoModificado());
    };

    // By default a document of delivery notes is not rewritten: said, and nothing written.
    marcar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.GuardarCambios());
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Imposible modificar una factura hecha a partir de albaranes.")});
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_EQ(volcado(), antes);
    v.CancelarEdicion();

    // Allowed, the reference stays one line, the note's lines are not
    // stored with it, and the stock ends where it was.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        marcar();
        dialogos().reiniciar();
        ASSERT_TRUE(v.GuardarCambios());
        EXPECT_TRUE(dialogos().textos().isEmpty());
        EXPECT_FALSE(v.DocumentoModificado());
        EXPECT_EQ(filas(lineas), lineasAntes);
        EXPECT_EQ(existencias(), stockAntes);
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM [Lineas Albaranes de Venta] ORDER BY [Numero], [Linea]")), albaran);
        // Shown again as before: the heading with the note's line under it.
        EXPECT_EQ(rejilla(v).size(), 4);
        EXPECT_EQ(importes(v, {8}), QStringLiteral("8,09"));
        EXPECT_EQ(instantaneas(kRectificativasVenta).value(instantaneas(kRectificativasVenta).size() - 1),
                  QStringLiteral("3|Modificacion"));
    }

    v.IrAlPrimero();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_FALSE(v.DocumentoTieneAlbaranes());
}

TEST_F(GuardarRectificativas, TheTotalsAndTheReceiptsOfANewDocumentFollowTheWorkedExamples)
{
    // Payment methods: 11 at 30, 60 and 90 days for 33,33, 33,33 and 33,34 %;
    // 12 for 33 % three times; 13 for 33,33 % three times; 14 for 60 %
    // three times; 15 one payment at 30 days.
    const auto forma = [this](int codigo, std::vector<std::pair<int, double>> plazos) {
        QVariantMap f = {{"Codigo", codigo}, {"Nombre", "Plazos"}, {"Numero Pagos", int(plazos.size())}};
        for (size_t i = 0; i < plazos.size(); ++i) {
            f.insert(QStringLiteral("Dias Pago %1").arg(i + 1), plazos[i].first);
            f.insert(QStringLiteral("Porcentaje Pago %1").arg(i + 1), plazos[i].second);
        }
        empresa->insertar(QStringLiteral("Formas de Pago"), f);
    };
    forma(11, {{30, 33.33}, {60, 33.33}, {90, 33.34}});
    forma(12, {{30, 33}, {60, 33}, {90, 33}});
    forma(13, {{30, 33.33}, {60, 33.33}, {90, 33.33}});
    forma(14, {{30, 60}, {60, 60}, {90, 60}});
    forma(15, {{30, 100}});
    // A customer who pays on the 10th.
    empresa->insertar(QStringLiteral("Clientes"),
                      {{"Codigo", 9}, {"Razon Social", "Salón Diez"}, {"Dia Pago 1", 10}, {"Dia Pago 2", 0}});

    // Worked by hand from 05-03-2023, with the carriage alone as the total;
    // the receipts are numbered after the highest stored one, 302.
    const struct {
        const char* caso;
        QString forma, cliente, portes;
        QStringList recibos;
        QString sumas;
    } casos[] = {
        {"thirds to 100", "11", "1", "100",
         {"303|04-04-2023|33,33", "304|04-05-2023|33,33", "305|03-06-2023|33,34"}, "100,00|0,00"},
        {"33 % three times: the last takes the rest", "12", "1", "100",
         {"303|04-04-2023|33,00", "304|04-05-2023|33,00", "305|03-06-2023|34,00"}, "100,00|0,00"},
        {"a third of 10 three times", "13", "1", "10",
         {"303|04-04-2023|3,33", "304|04-05-2023|3,33", "305|03-06-2023|3,34"}, "10,00|0,00"},
        // 180 %: no instalment goes past what is left, none below zero.
        {"percentages over 100", "14", "1", "100",
         {"303|04-04-2023|60,00", "304|04-05-2023|40,00", "305|03-06-2023|0,00"}, "100,00|0,00"},
        {"due on the customer's payment day", "15", "9", "100", {"303|10-04-2023|100,00"}, "100,00|0,00"},
        {"no payment method", "", "1", "100", {}, "0,00|100,00"},
    };
    auto& v = abrir<Rectificativa>(kRectificativasVenta);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        v.AnadirDocumento();
        ASSERT_TRUE(v.AnadiendoDocumento());
        escribir(v, 1, QStringLiteral("05-03-2023"));
        escribir(v, 4, c.cliente);
        escribir(v, 8, c.forma);
        escribir(v, 22, c.portes);
        EXPECT_EQ(importes(v, {8}), c.portes + QStringLiteral(",00"));
        EXPECT_EQ(filasLista(v.lvRecibos, {0, 1, 2}), c.recibos);
        EXPECT_EQ(importes(v, {9, 10}), c.sumas);
        v.CancelarEdicion(); // the new document is dropped
        EXPECT_TRUE(dialogos().textos().isEmpty());
    }

    // A prompt-payment discount of 10 % on 2 × 50,00 at 21 %: line 100,00,
    // net 90,00, base 90,00, VAT 18,90, total 108,90; with 1,10 of
    // expenses, 110,00 in thirds of 36,66, 36,66 and the rest, 36,68.
    v.AnadirDocumento();
    escribir(v, 1, QStringLiteral("05-03-2023"));
    escribir(v, 4, QStringLiteral("1"));
    escribir(v, 8, QStringLiteral("11"));
    ModeloLineasDocumento& l = v.lineas();
    for (const auto& [columna, texto] : {std::pair{0, "CORTE"}, std::pair{1, "Corte y peinado"}, std::pair{5, "2"},
                                         std::pair{6, "50"}, std::pair{9, "21"}})
        l.setData(l.index(0, columna), QString::fromUtf8(texto));
    v.CalcularTotales();
    escribir(v, 20, QStringLiteral("10"));
    EXPECT_EQ(l.index(0, 8).data().toString(), QStringLiteral("100,00"));
    EXPECT_EQ(importes(v, {1, 2, 3, 4, 5, 6, 7, 8}), QStringLiteral("100,00|0,00|10,00|90,00|90,00|18,90|0,00|108,90"));
    EXPECT_EQ(textosBases(v.gridBases), QStringList{"90,00|21|18,90||"});
    escribir(v, 21, QStringLiteral("1,10"));
    EXPECT_EQ(importes(v, {8}), QStringLiteral("110,00"));
    EXPECT_EQ(filasLista(v.lvRecibos, {0, 1, 2}),
              QStringList({"303|04-04-2023|36,66", "304|04-05-2023|36,66", "305|03-06-2023|36,68"}));
    // The commission: 10 % of the total, then of the sum of bases; the
    // carriage terms change no figure.
    escribir(v, 7, QStringLiteral("10"));
    EXPECT_EQ(importes(v, {0}), QStringLiteral("11,00"));
    v.comAplicar->setCurrentIndex(1);
    emit v.comAplicar->activated(1);
    EXPECT_EQ(importes(v, {0}), QStringLiteral("9,00"));
    const QString cifras = importes(v, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    v.comPortes->setCurrentIndex(1);
    emit v.comPortes->activated(1);
    EXPECT_EQ(importes(v, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), cifras);

    // Stored as shown, the receipts under the rectifying invoice's kind.
    ASSERT_TRUE(v.GuardarCambios());
    // The next number of its own table, 4, whatever sales invoices there are.
    const QString numero = v.textoCampo(24) + v.textoCampo(0);
    ASSERT_EQ(numero.toStdString(), "0000004");
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero Recibo], [Orden], [Importe], [Vencimiento], [Estado], [Caja], "
                                   "[Lugar Libramiento], [Descripcion] FROM [Recibos de Clientes] WHERE [Factura]=%1 "
                                   "AND [%2]='%3' ORDER BY [Numero Recibo]")
                        .arg(QStringLiteral("4"), kCampoClaseFactura, kRectificativasVenta))
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              QStringList({"303|1|36.66|2023-04-04T00:00:00.000Z|Pendiente|2|Bilbao|Cobro Factura nº " + numero
                               + " del 05-03-2023",
                           "304|2|36.66|2023-05-04T00:00:00.000Z|Pendiente|2|Bilbao|Cobro Factura nº " + numero
                               + " del 05-03-2023",
                           "305|3|36.68|2023-06-03T00:00:00.000Z|Pendiente|2|Bilbao|Cobro Factura nº " + numero
                               + " del 05-03-2023"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Linea], [Articulo], [Cantidad], [Precio], [IVA] FROM [Lineas Facturas "
                                   "Rectificativas de Venta] WHERE [Numero]=4")),
              QStringList{"1|CORTE|2|50|21"});
    EXPECT_EQ(instantaneas(kRectificativasVenta).value(instantaneas(kRectificativasVenta).size() - 1),
              QStringLiteral("4|Creada"));
    EXPECT_EQ(filasLista(v.lvRecibos, {0, 2}), QStringList({"303|36,66", "304|36,66", "305|36,68"}));
}

TEST_F(GuardarRectificativas, ANewDocumentTakesTheNextNumberOfItsTableWithoutSeries)
{
    // Neither the default series nor the year's gives a rectifying invoice its number.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("SerieDefecto"), QStringLiteral("07"));
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas Rectificativas de Venta]"));
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas Rectificativas de Venta]"));
    auto& v = abrir<Rectificativa>(kRectificativasVenta);
    ASSERT_FALSE(v.HayDocumentos());
    for (const QString esperado : {QStringLiteral("1"), QStringLiteral("2")}) {
        SCOPED_TRACE(qPrintable(esperado));
        v.AnadirDocumento();
        ASSERT_TRUE(v.AnadiendoDocumento());
        EXPECT_EQ(v.textoCampo(24) + QLatin1Char('/') + v.textoCampo(0),
                  QStringLiteral("00/0000") + esperado);
        EXPECT_TRUE(v.campo(24)->isReadOnly());
        escribir(v, 4, QStringLiteral("1"));
        ASSERT_TRUE(v.GuardarCambios());
        EXPECT_EQ(filas(QStringLiteral("SELECT Max([Numero]) FROM [Cabecera Facturas Rectificativas de Venta]")),
                  QStringList{esperado});
    }
}

// Rectifying invoice 1 rectifies invoice 1 (F24/1 of 15-03-2024): the
// window asks which invoice and why, shows the invoice's legal number as it
// is typed, refuses to store one that is missing or not issued, refuses to
// issue before the invoice and the reason are given, and then issues it in
// the series of rectifying invoices, locked as an issued invoice is.
TEST_F(GuardarRectificativas, TheInvoiceItRectifiesIsAskedCheckedKeptAndItIsIssuedInItsOwnSeries)
{
    empresa->insertar(kTablaSeries, {{"SerieE", "R24"}, {"Descripcion", "Rectificativas 2024"},
                                     {"Documento", kRectificativasVenta}, {"Predeterminada", true}});
    auto& v = abrir<Rectificativa>(kRectificativasVenta, "1");
    mostrar();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_TRUE(v.textoCampo(3).isEmpty());
    EXPECT_EQ(v.comMotivo->currentText(), QStringLiteral("Sin indicar"));
    const QString cabecera = QStringLiteral("SELECT [SerieE], [Factura Rectificada], [Serie Factura Rectificada], "
                                            "[NumeroE Factura Rectificada], [Motivo Rectificacion] FROM "
                                            "[Cabecera Facturas Rectificativas de Venta] WHERE [Numero]=1");
    const auto emitir = [&v] {
        v.cmdMandarTbai_Click();
        ASSERT_TRUE(v.FrmSerie->isVisible());
        EXPECT_EQ(v.cmbSerie->currentText(), QStringLiteral("R24 - Rectificativas 2024"));
        v.btnSeleccionar_Click();
    };

    // Not issued while it names no invoice.
    dialogos().responder(Respuesta::Aceptar);
    emitir();
    EXPECT_EQ(dialogos().textos(), QStringList{"Indique la factura que se rectifica: su número en Facturas de Venta."});
    dialogos().reiniciar();

    const struct {
        const char* numero;
        QString etiqueta;
        const char* rechazo; // nullptr: stored
    } casos[] = {
        {"99", kNoExiste, "La factura nº 99 que se rectifica no existe en Facturas de Venta."},
        {"3", QStringLiteral(" Sin emitir "),
         "La factura nº 3 que se rectifica no está emitida: solo se rectifica una factura emitida."},
        {"1", QStringLiteral("F24 - 1 del 15-03-2024"), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const QStringList antes = filas(cabecera);
        escribir(v, 3, QString::fromLatin1(c.numero));
        EXPECT_EQ(v.etiFacturaRectificada->text(), c.etiqueta);
        if (c.rechazo) {
            dialogos().responder(Respuesta::Aceptar);
            EXPECT_FALSE(v.GuardarCambios());
            EXPECT_EQ(dialogos().textos(), QStringList{QString::fromUtf8(c.rechazo)});
            EXPECT_TRUE(v.DocumentoModificado());
            EXPECT_EQ(filas(cabecera), antes);
            dialogos().reiniciar();
        } else {
            ASSERT_TRUE(v.GuardarCambios());
            EXPECT_EQ(filas(cabecera), QStringList{"|1|F24|1|"});
        }
    }

    // No reason yet: not issued.
    dialogos().responder(Respuesta::Aceptar);
    emitir();
    EXPECT_EQ(dialogos().textos(), QStringList{"Elija el motivo de la rectificación (R1 a R4) antes de emitirla."});
    dialogos().reiniciar();

    // The reason chosen, the issue stores it and gives the legal number.
    v.comMotivo->setCurrentIndex(0);
    emit v.comMotivo->activated(0);
    ASSERT_TRUE(v.DocumentoModificado());
    emitir();
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();
    EXPECT_EQ(filas(cabecera), QStringList{"R24|1|F24|1|R1"});
    EXPECT_EQ(v.textoCampo(2), QStringLiteral("R24 - 1"));
    EXPECT_EQ(v.etiFacturaRectificada->text(), QStringLiteral("F24 - 1 del 15-03-2024"));
    EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Factura Emitida"));
    EXPECT_TRUE(v.SoloLectura());
}

// With TicketBAI on a rectifying invoice is issued as an invoice is: its
// record made with its own kind, sent (or, in Bizkaia, left for the invoices'
// LROE batch), and the button then shows where it went.
TEST_F(GuardarRectificativas, WithTicketBaiOnTheIssueMakesItsRecordSendsItAndShowsWhereItWent)
{
    pruebas::TicketBaiFalso tbai;
    pruebas::LroeFalso lroe;
    RegistrarServicioTicketBai(&tbai);
    RegistrarServicioLroe(&lroe);
    QStringList abiertas;
    for (const char* nombre : {"frmTbaiHistorico", "frmtbaiLore"})
        RegistrarVentana(QString::fromLatin1(nombre), [&abiertas, nombre](const AperturaVentana& d) {
            abiertas << QString::fromLatin1(nombre) + QLatin1Char('|') + d.CodigoBusqueda + QLatin1Char('|')
                            + d.NombreDocumento;
        });
    empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera Facturas Rectificativas de Venta] ADD [QrLabel] TEXT(250)"));
    empresa->insertar(kTablaSeries, {{"SerieE", "R24"}, {"Descripcion", "Rectificativas 2024"},
                                     {"Documento", kRectificativasVenta}, {"Predeterminada", true}});
    // Both rectify invoice 1, for a return.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Facturas Rectificativas de Venta] SET [Factura Rectificada]=1, "
                                         "[Motivo Rectificacion]='R1'"));
    GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("Activar"), QStringLiteral("1"));
    const struct {
        const char* foral;
        qint32 numero;
        const char* emitida;
        const char* mensaje;
        QList<bool> lotes;
        const char* historial;
    } casos[] = {
        {"2", 1, "R24|1", "Envio Realizado Correctamente.", {}, "frmTbaiHistorico|1|Facturas Rectificativas de Venta"},
        {"1", 3, "R24|2", "La factura queda emitida y su registro TicketBAI irá en el próximo envío del lote LROE",
         {false}, "frmtbaiLore|3|Facturas Rectificativas de Venta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.foral);
        GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QString::fromLatin1(c.foral));
        tbai.porLotes = QLatin1String(c.foral) == QLatin1String("1");
        tbai.emitidas.clear();
        tbai.clases.clear();
        lroe.lotes.clear();
        abiertas.clear();
        auto& v = abrir<Rectificativa>(kRectificativasVenta, QString::number(c.numero));
        mostrar();
        ASSERT_TRUE(v.TicketBaiActivo);
        ASSERT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Mandar Tbai"));
        v.cmdMandarTbai_Click();
        ASSERT_TRUE(v.FrmSerie->isVisible());
        dialogos().responder(Respuesta::Aceptar);
        v.btnSeleccionar_Click();
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QString::fromUtf8(c.mensaje))) << dialogos().textos()[0].toStdString();
        dialogos().reiniciar();
        EXPECT_EQ(filas(QStringLiteral("SELECT [SerieE], [NumeroE] FROM [Cabecera Facturas Rectificativas de Venta] "
                                       "WHERE [Numero]=%1")
                            .arg(c.numero)),
                  QStringList{QString::fromLatin1(c.emitida)});
        EXPECT_EQ(tbai.emitidas, QList<qint32>{c.numero});
        EXPECT_EQ(tbai.clases, QStringList{kRectificativasVenta});
        EXPECT_EQ(lroe.lotes, c.lotes);
        EXPECT_EQ(v.cmdMandarTbai->text(), QStringLiteral("Mostrar Tbai"));
        v.cmdMandarTbai_Click();
        EXPECT_FALSE(v.FrmSerie->isVisible());
        EXPECT_EQ(abiertas, QStringList{QString::fromLatin1(c.historial)});
        ventana.reset();
    }
    for (const char* clave : {"Activar", "foral"})
        GuardarConfiguracion(QStringLiteral("tBai"), QString::fromLatin1(clave), QString());
    RegistrarServicioTicketBai(nullptr);
    RegistrarServicioLroe(nullptr);
}

TEST_F(GuardarRectificativas, AFailureInTheMiddleOfASaveOrADeletionLeavesEverythingAsItWas)
{
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    auto& v = abrir<Rectificativa>(kRectificativasVenta, "3");
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    const QStringList antes = volcado();

    const auto ahora = [this] { return volcado(); };
    // A deletion that fails once its stock, tickets, delivery note and
    // receipts are done, before its lines and header go.
    pruebas::ComprobarEliminacionFallida(v, v.fallo, ahora, antes);
    EXPECT_EQ(filasLista(v.lvRecibos, {0}), QStringList({"301", "302"}));
    // A save that fails once its header, stock, lines and receipts are
    // written: nothing stays written, and the edit stays on screen.
    pruebas::ComprobarGuardadoFallido(v, v.fallo, ahora, antes, 12, QStringLiteral("Calle Nueva 3"));

    // Once the failure is gone the same commands go through.
    v.fallo->reset();
    ASSERT_TRUE(v.GuardarCambios());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Domicilio] FROM [Cabecera Facturas Rectificativas de Venta] WHERE [Numero]=3")),
              QStringList{"Calle Nueva 3"});
}

} // namespace guardar_rectificativas
