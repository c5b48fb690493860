// Invoicing delivery notes without a window: the notes still to invoice,
// the totals of the invoice they make, the writers and the bulk run, on the
// hand-worked notes of ApoyoFacturarAlbaranes.h.

#include "ApoyoFacturarAlbaranes.h"

#include "apoyo/ProcesosHijos.h"
#include "apoyo/ImprimirQt.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"
#include "printing/modTotalesDocumento.h"
#include "sales/modFacturarAlbaranes.h"
#include "ui/EscrituraDocumento.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brv;

namespace pruebas {
namespace {

// Checks here compare two views of the same operation: what the writers return and what the stored
// rows say afterwards. The helpers serve the second view, reading the database again instead of
// relying on the returned structure.
class FacturarAlbaranes : public ConAlbaranesPorFacturar {
protected:
    // The date is fixed because the expected due dates count from it: 15-03-2024 gives 14-04-2024
    // at 30 days and 14-05-2024 at 60.
    CabeceraFacturaAlbaranes cabecera(qint32 cliente)
    {
        return CabeceraDesdeCliente(LeerClienteFacturacion(empresa->bd(), cliente), cliente, QDate(2024, 3, 15));
    }
    // Works the total out again from the stored invoice. An invoice made of reference lines has
    // quantity 0 in each line, so this also shows that the references still lead to the amounts of
    // their notes.
    double totalFactura(qint32 numero)
    {
        return CalcularTotalesDocumento(empresa->bd(), numero, kFacturasDeVenta, ajustes).imp_total;
    }
    // The brackets are needed because the table names contain spaces.
    int cuenta(const QString& tabla) { return valor(QStringLiteral("SELECT COUNT(*) FROM [") + tabla + QLatin1Char(']')).toInt(); }
};

TEST_F(FacturarAlbaranes, ListaLosAlbaranesSinFacturarDeCadaClienteConSusTotales)
{
    // An invoice of another kind naming note 202 takes it as well.
    documento(QStringLiteral("Notas de Venta"), 9, {{QStringLiteral("Cliente"), 12}}, {{QStringLiteral("ALBARAN202"), 0, 0}});
    // Customer 7 also has note 103, which is marked as invoiced from the start and so is left out.
    const std::vector<AlbaranPendiente> siete = AlbaranesPendientes(empresa->bd(), ajustes, 7);
    ASSERT_EQ(siete.size(), 2u);
    EXPECT_EQ(siete[0].numero, 101);
    EXPECT_DOUBLE_EQ(siete[0].total, 29.70);
    EXPECT_EQ(siete[1].numero, 102);
    EXPECT_DOUBLE_EQ(siete[1].total, 43.56);
    const std::vector<AlbaranPendiente> doce = AlbaranesPendientes(empresa->bd(), ajustes, 12);
    ASSERT_EQ(doce.size(), 1u);
    EXPECT_EQ(doce[0].numero, 201);

    // The search goes up by customer code and excludes the one given: from 7 it answers 12, not 7
    // again. After 20, the last customer with notes, there is no value, which is how a caller
    // learns that it has finished.
    EXPECT_EQ(SiguienteClienteConAlbaranes(empresa->bd()), std::optional<qint32>(7));
    EXPECT_EQ(SiguienteClienteConAlbaranes(empresa->bd(), 7), std::optional<qint32>(12));
    EXPECT_EQ(SiguienteClienteConAlbaranes(empresa->bd(), 20), std::nullopt);
}

// What the creation report says of an invoice before it prints: not yet
// issued, it prints as a draft and is issued with the sales invoice
// window's button, which TicketBAI names «Mandar Tbai»; issued, nothing.
TEST_F(FacturarAlbaranes, UnaFacturaSinEmitirSeAnunciaComoBorradorHastaQueSeEmite)
{
    // The two invoices differ in their legal number: 8 has neither series nor number, while 9
    // carries series A and number 1 and therefore counts as issued.
    documento(QStringLiteral("Facturas de Venta"), 8, {{QStringLiteral("Cliente"), 7}}, {});
    documento(QStringLiteral("Facturas de Venta"), 9, {{QStringLiteral("Cliente"), 7}, {QStringLiteral("SerieE"), QStringLiteral("A")},
                                                       {QStringLiteral("NumeroE"), 1}},
              {});
    // Builds the whole expected text, so any change of wording shows up here; only the name of the
    // button varies between cases.
    const auto borrador = [](const char* boton) {
        return QStringLiteral("Todavía no está emitida: hasta que se emita no tiene número de su serie de facturación y "
                              "se imprime como «Borrador», que no vale como factura para el cliente. Se emite con «")
               + QString::fromUtf8(boton) + QStringLiteral("» en Ventas > Facturas de Venta.");
    };
    struct Caso {
        const char* nombre;
        qint32 factura;
        const char* tbai; // tBai\Activar
        QString texto;
    } casos[] = {
        {"SinEmitir", 8, "", borrador("Emitir Factura")},
        {"SinEmitirConTicketBai", 8, "1", borrador("Mandar Tbai")},
        {"Emitida", 9, "", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Written before each call because the button named in the text depends on this setting:
        // empty gives «Emitir Factura», "1" gives «Mandar Tbai».
        GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("Activar"), QString::fromUtf8(c.tbai));
        EXPECT_EQ(TextoFacturaSinEmitir(empresa->bd(), QStringLiteral("Facturas de Venta"), c.factura), c.texto);
    }
    // Leaves the setting empty whatever the last case of the table wrote.
    GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("Activar"), QString());
}

TEST_F(FacturarAlbaranes, LosTotalesDeLaSeleccionSonLosDeLaFacturaQueSeEscribira)
{
    // The total is the taxable base plus the tax plus the charges: 98.00 + 15.19 + 3 = 116.19. The
    // commission of 10 % on the base is 9.80; the same rate on the total, checked last, is 11.619,
    // rounded to 11.62.
    const TotalesFacturaAlbaranes t = CalcularTotalesSeleccion(empresa->bd(), ajustes, {201, 202}, 10, QStringLiteral("Base Imponible"));
    EXPECT_TRUE(t.rechazo.isEmpty());
    EXPECT_DOUBLE_EQ(t.descuentoPP, 2);
    EXPECT_DOUBLE_EQ(t.gastos, 3);
    EXPECT_NEAR(t.totales.imp_neto, 98.00, 1e-9);
    EXPECT_NEAR(t.totales.imp_baseim, 98.00, 1e-9);
    EXPECT_NEAR(t.totales.imp_iva, 15.19, 1e-9);
    EXPECT_NEAR(t.totales.imp_total, 116.19, 1e-9);
    EXPECT_NEAR(t.totales.imp_comision, 9.80, 1e-9);
    EXPECT_NEAR(ComisionFactura(t.totales, 10, QStringLiteral("Total"), ajustes), 11.62, 1e-9);

    struct Caso {
        std::vector<qint32> albaranes;
        const char* rechazo;
    };
    // An invoice header holds one prompt-payment discount, so notes that differ in it cannot share
    // an invoice. A note that does not exist is refused by its number, and an empty text here
    // means that the selection is accepted.
    const Caso casos[] = {
        {{101, 201}, "distintos descuentos por pronto pago"},
        {{101, 999}, "El albarán nº 999 ya no existe."},
        {{101, 102}, ""},
    };
    for (const Caso& c : casos) {
        const TotalesFacturaAlbaranes r = CalcularTotalesSeleccion(empresa->bd(), ajustes, c.albaranes);
        // The accepted case needs its own branch: every text contains the empty one, so the check
        // below would pass even with a refusal.
        if (*c.rechazo == 0)
            EXPECT_TRUE(r.rechazo.isEmpty()) << r.rechazo.toStdString();
        else
            EXPECT_TRUE(r.rechazo.contains(QString::fromUtf8(c.rechazo))) << r.rechazo.toStdString();
    }
}

// Follows one invoice through everything it writes: header, reference lines, marks on the notes,
// receipts and history. A second invoice, for customer 12, then shows the numbering and what is
// carried over from the notes.
TEST_F(FacturarAlbaranes, UnaFacturaConUnaLineaDeReferenciaPorAlbaranYSusMarcas)
{
    CabeceraFacturaAlbaranes c = cabecera(7);
    c.observaciones = QStringLiteral("Marzo");
    // The notes are given as 102 and then 101, out of numeric order, because the invoice lines
    // must keep the order of the selection.
    const FacturaEscrita f = CrearFacturaDesdeAlbaranes(empresa->bd(), ajustes, 120, c, {102, 101});
    EXPECT_EQ(f.numero, 120);
    // 73.26 is 29.70 of note 101 plus 43.56 of note 102, and halves exactly into the two receipts
    // of 36.63 expected further down.
    EXPECT_NEAR(f.total, 73.26, 1e-9);
    EXPECT_NEAR(totalFactura(120), 73.26, 1e-9);
    // The last column, the series, comes out empty: creating an invoice does not issue it. The
    // remark typed in the header travels with the customer's own data.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Cliente], [Observaciones], [Razon Social], [Domicilio], [Codigo Postal], "
                                   "[Tipo Portes], [Forma de Pago], [Moneda], [Fecha], [SerieE] "
                                   "FROM [Cabecera Facturas de Venta]")),
              QStringList{QStringLiteral("7|Marzo|Salón Marta|Calle Mayor 1|48990|P|5|2|2024-03-15T00:00:00.000Z|")});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Linea], [Articulo], [Cantidad] FROM [Lineas Facturas de Venta] "
                                   "ORDER BY [Linea]")),
              (QStringList{QStringLiteral("120|1|ALBARAN102|0"), QStringLiteral("120|2|ALBARAN101|0")}));
    // Note 103 is read along with the others to show that its earlier mark, invoice 90, is not
    // overwritten.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Venta] "
                                   "WHERE [Cliente]=7 ORDER BY [Numero]")),
              (QStringList{QStringLiteral("101|true|En Factura nº 120"), QStringLiteral("102|true|En Factura nº 120"),
                           QStringLiteral("103|true|En Factura nº 90")}));

    // The receipts of its payment method on its total, in the invoices' kind.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero Recibo], [Factura], [Orden], [Cliente], [Caja], [Lugar Libramiento], "
                                   "[Descripcion], [Vencimiento], [Importe], [Estado], [Banco], [Clase Documento] "
                                   "FROM [Recibos de Clientes] ORDER BY [Numero Recibo]")),
              (QStringList{QStringLiteral("1|120|1|7|1|Bilbao|Cobro Factura nº 120 del 15-03-2024|2024-04-14T00:00:00.000Z|"
                                          "36.63|Pendiente|Banco Norte|Facturas de Venta"),
                           QStringLiteral("2|120|2|7|1|Bilbao|Cobro Factura nº 120 del 15-03-2024|2024-05-14T00:00:00.000Z|"
                                          "36.63|Pendiente|Banco Norte|Facturas de Venta")}));

    // The notes' prompt-payment discount and charges go with them.
    const FacturaEscrita g = CrearFacturaDesdeAlbaranes(empresa->bd(), ajustes, 0, cabecera(12), {201, 202});
    // Number 0 asks the writer to choose one, and it takes the number after the highest stored:
    // 121 after 120.
    EXPECT_EQ(g.numero, 121);
    EXPECT_NEAR(totalFactura(121), 116.19, 1e-9);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Descuento PP], [Gastos], [Domicilio] FROM [Cabecera Facturas de Venta] WHERE [Numero]=121")),
              QStringList{QStringLiteral("2|3|Almacén Norte 9")});

    // Each invoice's snapshot records the total its receipts square, with its reference lines.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [accion], [TotalDocumento] FROM [Historico_Cabecera] ORDER BY [Numero]")),
              (QStringList{QStringLiteral("120|Creada|73.26"), QStringLiteral("121|Creada|116.19")}));
    // Two invoices with two reference lines each make four. The pattern uses the Access wildcard,
    // an asterisk.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Historico_Lineas] WHERE [Articulo] LIKE 'ALBARAN*'")), QStringLiteral("4"));
}

// In the cases that name notes, 101 comes first and is free, and the second note is the one
// refused. This shows that a refusal found late in the list leaves nothing done for the notes
// before it.
TEST_F(FacturarAlbaranes, UnAlbaranQueNoEstaLibreDetieneLaFacturaSinEscribirNada)
{
    struct Caso {
        const char* nombre;
        // Runs on the fresh company of its case, before the invoices are counted, to add what that
        // case needs.
        std::function<void()> preparar;
        qint32 numero;
        std::vector<qint32> albaranes;
        const char* mensaje;
    };
    // In the second case note 102 has no mark of its own; it is taken because an invoice line
    // names it. The line is written "Albaran102" to show that letter case does not matter in that
    // search.
    const Caso casos[] = {
        {"ya marcado", [] {}, 0, {101, 103}, "El albarán nº 103 ya está facturado (En Factura nº 90)."},
        {"nombrado por una factura",
         [this] { documento(QStringLiteral("Facturas de Venta"), 77, {{QStringLiteral("Cliente"), 7}}, {{QStringLiteral("Albaran102"), 0, 0}}); },
         0, {101, 102}, "El albarán nº 102 ya está facturado: está en Facturas de Venta nº 77."},
        {"de otro cliente", [] {}, 0, {101, 201}, "El albarán nº 201 es de otro cliente."},
        {"borrado", [] {}, 0, {101, 404}, "El albarán nº 404 ya no existe."},
        {"sin albaranes", [] {}, 0, {}, "No hay ningún albarán seleccionado para facturar."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // GoogleTest prepares the fixture once per test, not once per case, so each case discards
        // the company and builds a new one. The order matters: the first pass has to close what
        // the framework already opened.
        TearDown();
        SetUp();
        c.preparar();
        // Counted after the preparation, since one case adds invoice 77 itself and a fixed zero
        // would not hold.
        const int facturas = cuenta(QStringLiteral("Cabecera Facturas de Venta"));
        try {
            CrearFacturaDesdeAlbaranes(empresa->bd(), ajustes, c.numero, cabecera(7), c.albaranes);
            // Reached only when the call did not throw; without it a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << "no se rechazó";
        } catch (const EscrituraRechazada& e) {
            EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.mensaje));
        }
        EXPECT_EQ(cuenta(QStringLiteral("Cabecera Facturas de Venta")), facturas);
        // Note 101 must still be free. A mark of 0 and an empty one both mean not invoiced, so the
        // query accepts either.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Albaranes de Venta] WHERE [Numero]=101 AND ([Facturado]=0 OR [Facturado] IS NULL)")),
                  QStringLiteral("1"));
    }
    // A number typed that is taken.
    documento(QStringLiteral("Facturas de Venta"), 5, {{QStringLiteral("Cliente"), 1}}, {});
    // Number 5 belongs to an invoice of customer 1, yet it is taken for customer 7 too. A typed
    // number is not replaced by the next free one: the call throws, and with a type of its own.
    EXPECT_THROW(CrearFacturaDesdeAlbaranes(empresa->bd(), ajustes, 5, cabecera(7), {101}), NumeroDocumentoOcupado);
}

TEST_F(FacturarAlbaranes, ANoteWithAFigureNoSaleCanHaveMakesNoInvoiceAndNothingIsWritten)
{
    // A figure stored in customer 7's note 102 by some other way than its
    // window: each invoicing refuses it, naming the note and its line, and
    // leaves the database as it was; the bulk run stops at that customer.
    const double inf = std::numeric_limits<double>::infinity();
    // Each row damages one column of note 102, with a value out of range or infinite, and gives
    // the exact message. Line figures are reported with their line, header figures with the note
    // alone.
    const struct {
        const char* tabla;
        const char* columna;
        double valor;
        const char* mensaje;
    } casos[] = {
        {"Lineas", "Cantidad", inf, "La cantidad de la línea 1 del albarán nº 102 no es válida."},
        {"Lineas", "Precio", 1e12, "El precio de la línea 1 del albarán nº 102 no es válido."},
        {"Lineas", "Descuento", -10, "El descuento de la línea 1 del albarán nº 102 no es válido."},
        {"Lineas", "IVA", 210, "El tipo de impuesto de la línea 1 del albarán nº 102 no es válido."},
        {"Cabecera", "Descuento PP", -1, "El descuento por pronto pago del albarán nº 102 no es válido."},
        {"Cabecera", "Gastos", -inf, "El importe de los gastos del albarán nº 102 no es válido."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        TearDown();
        SetUp();
        // The first placeholder chooses between the lines and the header table. The figure goes as
        // a parameter because infinity cannot be written as an SQL number.
        empresa->bd().Execute(QStringLiteral("UPDATE [%1 Albaranes de Venta] SET [%2]=? WHERE [Numero]=102")
                                  .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna)),
                              {c.valor});
        const QString mensaje = QString::fromUtf8(c.mensaje);
        // The preview of the totals must refuse with the same words as the writers, so the user
        // reads one message whichever comes first.
        EXPECT_EQ(CalcularTotalesSeleccion(empresa->bd(), ajustes, {101, 102}).rechazo, mensaje);
        // Taken after the damage is stored, so the comparisons below see only what the invoicing
        // itself might change.
        const QStringList antes = empresa->volcado();
        // Both ways of invoicing are tried, a single invoice and one per article, each against the
        // same dump.
        for (const bool porArticulo : {false, true}) {
            try {
                if (porArticulo)
                    CrearFacturasPorArticulo(empresa->bd(), ajustes, cabecera(7), {101, 102});
                else
                    CrearFacturaDesdeAlbaranes(empresa->bd(), ajustes, 0, cabecera(7), {101, 102});
                ADD_FAILURE() << "no se rechazó";
            } catch (const EscrituraRechazada& e) {
                EXPECT_EQ(e.descripcion(), mensaje);
            }
            EXPECT_EQ(empresa->volcado(), antes);
        }
        // Customer 7 is the first with pending notes, so stopping there leaves the list of written
        // invoices empty: customers 12 and 20 are not reached, although their own notes are valid.
        const ResultadoFacturarTodo r = FacturarTodosLosAlbaranes(empresa->bd(), ajustes, QDate(2024, 3, 15));
        EXPECT_TRUE(r.escritas.empty());
        EXPECT_EQ(r.clienteFallido, 7);
        EXPECT_EQ(r.fallo, mensaje);
        EXPECT_EQ(empresa->volcado(), antes);
    }
}

TEST_F(FacturarAlbaranes, LosRecibosCuadranElTotalYNoPasanDeDocePagos)
{
    // 30,58 in thirds: 10,19 and 10,19 rounded, the last 10,20 squaring the total.
    CabeceraFacturaAlbaranes c = cabecera(20);
    // Replaces the customer's own payment method; method 6 pays in three parts, at 0, 30 and 60
    // days from the invoice date.
    c.formaPago = 6;
    const FacturaEscrita f = CrearFacturaDesdeAlbaranes(empresa->bd(), ajustes, 0, c, {301, 302});
    EXPECT_EQ(f.recibos, 3);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Orden], [Vencimiento], [Importe] FROM [Recibos de Clientes] ORDER BY [Orden]")),
              (QStringList{QStringLiteral("1|2024-03-15T00:00:00.000Z|10.19"), QStringLiteral("2|2024-04-14T00:00:00.000Z|10.19"),
                           QStringLiteral("3|2024-05-14T00:00:00.000Z|10.2")}));

    // Thirteen payments: refused, and nothing of the invoice is written.
    CabeceraFacturaAlbaranes d = cabecera(7);
    d.formaPago = 8;
    EXPECT_THROW(CrearFacturaDesdeAlbaranes(empresa->bd(), ajustes, 0, d, {101}), EscrituraRechazada);
    // The one header left is customer 20's invoice from the first half of the test.
    EXPECT_EQ(cuenta(QStringLiteral("Cabecera Facturas de Venta")), 1);
    // Both notes of customer 7 are still pending, so the refusal left no mark on 101 either.
    EXPECT_EQ(AlbaranesPendientes(empresa->bd(), ajustes, 7).size(), 2u);
}

TEST_F(FacturarAlbaranes, UnaFacturaPorArticuloCopiaLasLineasDeCadaArticulo)
{
    // Gives the numbering a starting point: with 115 stored, the three invoices must take 116, 117
    // and 118.
    documento(QStringLiteral("Facturas de Venta"), 115, {{QStringLiteral("Cliente"), 1}}, {});
    const std::vector<FacturaEscrita> f = CrearFacturasPorArticulo(empresa->bd(), ajustes, cabecera(20), {301, 302});
    // The three totals, 8.80 + 7.26 + 14.52, add up to 30.58, the same amount these two notes make
    // when invoiced together.
    ASSERT_EQ(f.size(), 3u);
    // The line without article first, then "a1" and "A1" together, then "B2".
    EXPECT_EQ(f[0].numero, 116);
    EXPECT_EQ(f[0].articulo, QString());
    EXPECT_NEAR(f[0].total, 8.80, 1e-9);
    EXPECT_EQ(f[1].numero, 117);
    EXPECT_EQ(f[1].articulo, QStringLiteral("a1"));
    // One unit at 3 plus two at 1.50 make 6.00, and 21 % tax brings it to 7.26.
    EXPECT_NEAR(f[1].total, 7.26, 1e-9);
    EXPECT_EQ(f[2].numero, 118);
    EXPECT_EQ(f[2].articulo, QStringLiteral("B2"));
    EXPECT_NEAR(f[2].total, 14.52, 1e-9);
    // The first line is only a heading with the article and zero figures. The copied lines put
    // their note, such as "Alb. 301", in the article column and keep their own description,
    // quantity, price and tax.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Linea], [Articulo], [Descripcion], [Cantidad], [Precio], [IVA] "
                                   "FROM [Lineas Facturas de Venta] WHERE [Numero]=117 ORDER BY [Linea]")),
              (QStringList{QStringLiteral("1||Referencia: a1|0|0|0"), QStringLiteral("2|Alb. 301|Champú muestra|1|3|21"),
                           QStringLiteral("3|Alb. 302|Champú|2|1.5|21")}));
    // The lines of these two notes are spread over three invoices, so the mark is a plain word
    // instead of an invoice number.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Documento] FROM [Cabecera Albaranes de Venta] WHERE [Cliente]=20 ORDER BY [Numero]")),
              (QStringList{QStringLiteral("FACTURADO"), QStringLiteral("FACTURADO")}));
    // The copied lines do not name the notes in the ALBARAN form, so it is the mark that keeps
    // them from being offered again.
    EXPECT_EQ(AlbaranesPendientes(empresa->bd(), ajustes, 20).size(), 0u);
}

TEST_F(FacturarAlbaranes, LaFacturacionGeneralFacturaClientePorCliente)
{
    std::vector<qint32> vistas;
    // The callback receives each invoice once it is written, and its true answer lets the run go
    // on to the next customer.
    const ResultadoFacturarTodo r = FacturarTodosLosAlbaranes(empresa->bd(), ajustes, QDate(2024, 3, 15),
                                                              [&vistas](const FacturaEscrita& f) {
                                                                  vistas.push_back(f.numero);
                                                                  return true;
                                                              });
    EXPECT_EQ(r.clienteFallido, 0);
    ASSERT_EQ(r.escritas.size(), 3u);
    EXPECT_EQ(vistas, (std::vector<qint32>{1, 2, 3}));
    // Customers are taken in ascending code, one invoice each, and the numbering starts at 1
    // because no invoice header exists yet.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Cliente] FROM [Cabecera Facturas de Venta] ORDER BY [Numero]")),
              (QStringList{QStringLiteral("1|7"), QStringLiteral("2|12"), QStringLiteral("3|20")}));
    // The totals match those the other tests get for the same notes, so the bulk run and the
    // single invoice must agree.
    EXPECT_NEAR(totalFactura(1), 73.26, 1e-9);
    EXPECT_NEAR(totalFactura(2), 116.19, 1e-9);
    EXPECT_NEAR(totalFactura(3), 30.58, 1e-9);
    EXPECT_EQ(SiguienteClienteConAlbaranes(empresa->bd()), std::nullopt);
}

TEST_F(FacturarAlbaranes, LaFacturacionGeneralPasaPorAltoLosAlbaranesQueYaNombraUnaFactura)
{
    // Customer 7's notes lost their mark but an invoice line names each one:
    // they are invoiced already, so the run goes on with the next customer.
    empresa->bd().Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo]) "
                                         "VALUES (900,1,'ALBARAN101'), (900,2,'ALBARAN102')"));
    // Here a note already named by an invoice is passed over, whereas asking for it explicitly is
    // refused. The planted lines have number 900 but no header, and the numbering still starts at
    // 1, so it follows the headers.
    const ResultadoFacturarTodo r = FacturarTodosLosAlbaranes(empresa->bd(), ajustes, QDate(2024, 3, 15));
    EXPECT_EQ(r.clienteFallido, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Cliente] FROM [Cabecera Facturas de Venta] ORDER BY [Numero]")),
              (QStringList{QStringLiteral("1|12"), QStringLiteral("2|20")}));
    // Only the two planted lines may exist; a third would mean that a note was invoiced twice.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Lineas Facturas de Venta] WHERE [Articulo] IN "
                                   "('ALBARAN101','ALBARAN102')"))
                  .toInt(),
              2);
}

TEST_F(FacturarAlbaranes, UnaFacturacionGeneralInterrumpidaDejaSoloFacturasEnteras)
{
    // After the first invoice the snapshot table goes away: the second
    // invoice fails once its header, lines and marks are written.
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // The callback runs between one invoice and the next, which makes it the place to break the
    // database: invoice 1 is complete by then and the one for customer 12 has not begun.
    const ResultadoFacturarTodo r =
        FacturarTodosLosAlbaranes(empresa->bd(), ajustes, QDate(2024, 3, 15), [&](const FacturaEscrita&) {
            RenombrarTabla(fichero, QStringLiteral("Historico_Cabecera"), QStringLiteral("Apartada"));
            return true;
        });
    // Put back before the checks, so that they read a company with all its tables.
    RenombrarTabla(fichero, QStringLiteral("Apartada"), QStringLiteral("Historico_Cabecera"));
    ASSERT_EQ(r.escritas.size(), 1u);
    EXPECT_EQ(r.clienteFallido, 12);
    EXPECT_FALSE(r.fallo.isEmpty());
    // Invoice 2 must leave no trace: no header, no lines below, and both notes of customer 12
    // pending again. What was written for customer 7 stays.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Cliente] FROM [Cabecera Facturas de Venta]")), QStringList{QStringLiteral("1|7")});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Articulo] FROM [Lineas Facturas de Venta] ORDER BY [Linea]")),
              (QStringList{QStringLiteral("1|ALBARAN101"), QStringLiteral("1|ALBARAN102")}));
    EXPECT_EQ(AlbaranesPendientes(empresa->bd(), ajustes, 12).size(), 2u);
}

// -- Two workstations invoicing the same note ---------------------------------

const char* const kVariableFichero = "BRV_PRUEBA_FACTURAR_FICHERO";
const char* const kVariableNumero = "BRV_PRUEBA_FACTURAR_NUMERO";

// This is the work of one workstation, not a test to run by itself. The DISABLED_ prefix keeps it
// out of a normal run, and the next test starts it by name in child processes. It does without the
// fixture so that it opens the shared file instead of creating a company of its own.
TEST(FacturarAlbaranesProcesos, DISABLED_FacturaElAlbaran101)
{
    const QString fichero = qEnvironmentVariable(kVariableFichero);
    // Without the variable there is no shared file to work on, as when someone runs the disabled
    // tests by hand.
    if (fichero.isEmpty())
        GTEST_SKIP();
    dao::Database bd = dao::Database::OpenDatabase(fichero);
    AjustesImportes aj;
    aj.MonedaPrincipal = 2;
    aj.NumDecimalesEuros = 2;
    CabeceraFacturaAlbaranes c;
    c.fecha = QDate(2024, 3, 15);
    c.cliente = 7;
    try {
        // Each process brings a different number, so the two can only clash over the note and not
        // over the invoice number.
        CrearFacturaDesdeAlbaranes(bd, aj, qEnvironmentVariableIntValue(kVariableNumero), c, {101});
    } catch (const EscrituraRechazada&) {
        // The other workstation invoiced it first.
    }
    bd.Close();
}

TEST_F(FacturarAlbaranes, DosPuestosQueFacturanElMismoAlbaranHacenUnaSolaFactura)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // Closed before the children start, so that only they have the company open while they
    // compete.
    empresa->bd().Close();
    std::vector<VariablesEntorno> entornos;
    for (int numero : {501, 502})
        entornos.push_back({{QString::fromLatin1(kVariableFichero), fichero},
                            {QString::fromLatin1(kVariableNumero), QString::number(numero)}});
    // The filter is the suite and test name of the worker above and has to change if that one is
    // renamed.
    EjecutarEnProcesos(QStringLiteral("FacturarAlbaranesProcesos.DISABLED_FacturaElAlbaran101"), entornos);
    dao::Database bd = dao::Database::OpenDatabase(fichero);
    QStringList lineas;
    bd.CadaFila(QStringLiteral("SELECT [Numero] FROM [Lineas Facturas de Venta] WHERE [Articulo]='ALBARAN101'"), {},
                [&lineas](const dao::FilaLeida& f) { lineas << f.value(0).toString(); });
    // On failure the message lists the invoices that took the note, for example 501,502.
    EXPECT_EQ(lineas.size(), 1) << lineas.join(QLatin1Char(',')).toStdString();
    int cabeceras = 0;
    bd.PrimeraFila(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Facturas de Venta]"), QVariantList{},
                   [&cabeceras](const dao::FilaLeida& f) { cabeceras = f.value(0).toInt(); });
    // One header as well as one line: the process that lost must not leave an invoice without
    // lines.
    EXPECT_EQ(cabeceras, 1);
    bd.Close();
}

} // namespace
} // namespace pruebas
