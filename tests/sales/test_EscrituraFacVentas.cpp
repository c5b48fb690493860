// How invoices and sales notes are written, deleted and issued, without a
// window, on the invoices of ApoyoFacVentas.h: the receipts of the payment
// terms stored with a new document and following a stored one while they
// are pending, the issued invoice and the invoice of delivery notes
// refused with the database untouched, a rewrite that takes no stock for
// reference lines, the delete that releases what the document invoiced of
// its own kind only, and the issue: one number per invoice, in one
// transaction with its TicketBAI record.

#include "ApoyoFacVentas.h"

#include "compliance/ServicioTicketBai.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "sales/EscrituraFacVentas.h"
#include "schema/ClasesDocumento.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brv;

// Named: the unity build joins this file with the window tests.
namespace escritura_facturas {

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kNotas = QStringLiteral("Notas de Venta");
const QString kRectificativas = QStringLiteral("Facturas Rectificativas de Venta");

class TicketBaiEspia : public ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database&, qint32 numero, const QString& clase) override
    {
        if (fallar)
            throw std::runtime_error("el registro TicketBAI falló");
        emitidas << clase + QLatin1Char(' ') + QString::number(numero);
    }
    QStringList emitidas;
    bool fallar = false;
};

class EscrituraFacturas : public pruebas::ConFacVentas {
protected:
    void SetUp() override
    {
        ConFacVentas::SetUp();
        pruebas::PrepararRecibos(*empresa);
        empresa->datosEmpresa({{"Poblacion", "Bilbao"}});
        for (const auto& [ref, stock] : {std::pair{"TINTE04", 10.0}, std::pair{"MASCAR", 5.0}})
            empresa->insertar(QStringLiteral("Articulos"),
                              {{"Referencia", ref}, {"Stock", stock}, {"No Actualizar Stock", false}});
    }
    dao::Database& bd() { return empresa->bd(); }

    // The state a save hands to the writes: the receipts of method 6 for a
    // total, dated 15-03-2024, for customer 1.
    std::shared_ptr<EstadoEscrituraFactura> estadoGuardar(double total)
    {
        auto e = std::make_shared<EstadoEscrituraFactura>();
        PeticionRecibosFormaPago p;
        p.formaPago = 6;
        p.cliente = 1;
        p.fecha = QDate(2024, 3, 15);
        p.total = total;
        e->recibos = GenerarRecibosFormaPago(bd(), p);
        e->fechaTexto = QStringLiteral("15-03-2024");
        e->emision.cliente = 1;
        e->emision.caja = 2;
        e->emision.lugar = QStringLiteral("Bilbao");
        e->emision.fechaLibramiento = QDate(2024, 3, 15);
        e->emision.estado = QStringLiteral("Pendiente");
        e->emision.moneda = 2;
        return e;
    }
    // A document of one line of 100,00 at 21 % (121,00), or the lines given.
    DocumentoAEscribir documentoNuevo(const QString& clase, qint32 numero, bool nuevo,
                                      std::vector<ValoresFila> lineas = {})
    {
        DocumentoAEscribir d;
        d.clase = clase;
        d.numero = numero;
        d.nuevo = nuevo;
        d.cabecera = {{"Fecha", QDateTime(QDate(2024, 3, 15), QTime(0, 0))}, {"Cliente", 1}, {"Forma de Pago", 6}};
        if (nuevo)
            d.cabecera.append({"Moneda", 2});
        if (lineas.empty())
            lineas = {{{"Articulo", "CORTE"}, {"Cantidad", 1.0}, {"Precio", 100.0}, {"IVA", 21.0}}};
        d.lineas = lineas;
        return d;
    }
    // Everything that can change, to compare before and after a refusal.
    QStringList volcado()
    {
        QStringList r;
        for (const char* t : {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes",
                              "Cabecera Albaranes de Venta", "Articulos", "Tickets en Facturas de Venta",
                              "Cabecera Tickets de Venta", "Historico_Cabecera"})
            r << filas(QStringLiteral("SELECT * FROM [%1]").arg(QString::fromLatin1(t)));
        return r;
    }
    // The document's receipts of its own kind: key|order|amount|due date|state|description.
    QStringList recibosDe(const QString& clase, qint32 numero)
    {
        const FilasDeDocumento f = EfectosDeDocumento(clase, numero);
        const QString clave = BuscarClaseDocumento(clase)->claveEfectos;
        dao::Recordset rs = bd().OpenRecordset(
            QStringLiteral("SELECT [%1], [Orden], [Importe], [Vencimiento], [Estado], [Descripcion] FROM [%2] WHERE %3 "
                           "ORDER BY [%1]")
                .arg(clave, f.tabla, f.donde),
            f.parametros);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringList{rs.value(0).toString(), rs.value(1).toString(), QString::number(rs.value(2).toDouble()),
                             rs.value(3).toDate().toString(QStringLiteral("dd-MM-yyyy")), rs.value(4).toString(),
                             rs.value(5).toString()}
                     .join(QLatin1Char('|'));
        return r;
    }
    double stock(const char* ref)
    {
        return filas(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='%1'").arg(QString::fromLatin1(ref)))
            .value(0)
            .toDouble();
    }
};

TEST_F(EscrituraFacturas, ANewDocumentStoresTheReceiptsOfItsTermsUnderTheNextFreeKeys)
{
    // 121,00 in two halves of 60,50, due 30 and 60 days after 15-03-2024.
    const struct {
        QString clase;
        QStringList recibos;
    } casos[] = {
        {kFacturas,
         {"103|1|60.5|14-04-2024|Pendiente|Cobro Factura nº 2400010 del 15-03-2024",
          "104|2|60.5|14-05-2024|Pendiente|Cobro Factura nº 2400010 del 15-03-2024"}},
        {kNotas,
         {"502|1|60.5|14-04-2024|Pendiente|Cobro Nota nº 2400010 del 15-03-2024",
          "503|2|60.5|14-05-2024|Pendiente|Cobro Nota nº 2400010 del 15-03-2024"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(qPrintable(c.clase));
        const auto estado = estadoGuardar(121.0);
        EscribirDocumentoEnBase(bd(), documentoNuevo(c.clase, 2400010, true), EscrituraFacVentas(c.clase, estado));
        EXPECT_EQ(recibosDe(c.clase, 2400010), c.recibos);
        EXPECT_TRUE(estado->recibosEscritos);
    }
    EXPECT_EQ(filas("SELECT [Clase Documento], [Caja], [Lugar Libramiento] FROM [Recibos de Clientes] WHERE [Factura]=2400010"),
              QStringList({"Facturas de Venta|2|Bilbao", "Facturas de Venta|2|Bilbao"}));
}

TEST_F(EscrituraFacturas, AStoredDocumentsReceiptsFollowItWhilePendingAndStayOnceOneIsCollected)
{
    EscribirDocumentoEnBase(bd(), documentoNuevo(kFacturas, 2400011, true), EscrituraFacVentas(kFacturas, estadoGuardar(121.0)));
    ASSERT_EQ(recibosDe(kFacturas, 2400011).size(), 2);

    // All pending: the total goes up to 242,00 and the receipts with it,
    // under the keys the old ones left free.
    auto estado = estadoGuardar(242.0);
    std::vector<ValoresFila> dos = {{{"Articulo", "CORTE"}, {"Cantidad", 2.0}, {"Precio", 100.0}, {"IVA", 21.0}}};
    EscribirDocumentoEnBase(bd(), documentoNuevo(kFacturas, 2400011, false, dos), EscrituraFacVentas(kFacturas, estado));
    EXPECT_EQ(recibosDe(kFacturas, 2400011),
              QStringList({"103|1|121|14-04-2024|Pendiente|Cobro Factura nº 2400011 del 15-03-2024",
                           "104|2|121|14-05-2024|Pendiente|Cobro Factura nº 2400011 del 15-03-2024"}));
    EXPECT_FALSE(estado->recibosNoCoinciden);

    // One collected: both stay as they are. Saved with the same figures they
    // still match; with others the save says they no longer do.
    bd().Execute("UPDATE [Recibos de Clientes] SET [Estado]='Pagado' WHERE [Numero Recibo]=103");
    const QStringList guardados = recibosDe(kFacturas, 2400011);
    for (const auto& [total, coinciden] : {std::pair{242.0, true}, std::pair{363.0, false}}) {
        SCOPED_TRACE(total);
        estado = estadoGuardar(total);
        EscribirDocumentoEnBase(bd(), documentoNuevo(kFacturas, 2400011, false, dos), EscrituraFacVentas(kFacturas, estado));
        EXPECT_EQ(recibosDe(kFacturas, 2400011), guardados);
        EXPECT_EQ(estado->recibosNoCoinciden, !coinciden);
        EXPECT_FALSE(estado->recibosEscritos);
    }
}

TEST_F(EscrituraFacturas, AnIssuedInvoiceAndAnInvoiceOfDeliveryNotesAreRefusedWithNothingWritten)
{
    const QStringList antes = volcado();
    const struct {
        const char* caso;
        qint32 numero;
        bool eliminar;
        QString motivo;
    } casos[] = {
        {"issued, saved", kFacturaTicket, false, TextoDocumentoEmitido()},
        {"issued, deleted", kFacturaCuenta, true, TextoDocumentoEmitido()},
        {"of delivery notes, saved", kFacturaAlbaranes, false, TextoFacturaConAlbaranes()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto op = EscrituraFacVentas(kFacturas, estadoGuardar(121.0));
        try {
            if (c.eliminar)
                EliminarDocumentoDeBase(bd(), kFacturas, c.numero, op);
            else
                EscribirDocumentoEnBase(bd(), documentoNuevo(kFacturas, c.numero, false), op);
            ADD_FAILURE() << "not refused";
        } catch (const EscrituraRechazada& e) {
            EXPECT_EQ(e.descripcion(), c.motivo);
        }
        EXPECT_EQ(volcado(), antes);
    }
}

TEST_F(EscrituraFacturas, RewritingAnInvoiceOfDeliveryNotesTakesNoStockForItsReferences)
{
    // The company lets invoices of delivery notes be changed: the two
    // references stay and the own line goes from 1 to 2 mascarillas.
    auto estado = estadoGuardar(121.0);
    estado->modificarConAlbaranes = true;
    const std::vector<ValoresFila> lineas = {
        {{"Articulo", "ALBARAN2400001"}},
        {{"Articulo", "ALBARAN2400002"}},
        {{"Articulo", "MASCAR"}, {"Cantidad", 2.0}, {"Precio", 6.2}, {"IVA", 10.0}},
    };
    EscribirDocumentoEnBase(bd(), documentoNuevo(kFacturas, kFacturaAlbaranes, false, lineas),
                            EscrituraFacVentas(kFacturas, estado));
    // The stored line took none (it was written straight into the table);
    // the new one takes 2 of 5. The delivery notes' articles are untouched.
    EXPECT_DOUBLE_EQ(stock("MASCAR"), 4.0);
    EXPECT_DOUBLE_EQ(stock("TINTE04"), 10.0);
    EXPECT_EQ(filas("SELECT [Articulo], [Cantidad] FROM [Lineas Facturas de Venta] WHERE [Numero]=3 ORDER BY [Linea]"),
              QStringList({"ALBARAN2400001|0", "ALBARAN2400002|0", "MASCAR|2"}));
}

TEST_F(EscrituraFacturas, DeletingSalesInvoiceFiveLeavesRectifyingInvoiceFiveAsItWas)
{
    // Invoice 5: one line of 2 mascarillas, a delivery note, a ticket and two
    // receipts; rectifying invoice 5: its own ticket and receipt. Delivery
    // note 2400002 is also named by invoice 3.
    documento(kFacturas, 5, {{"Cliente", 1}},
              {{"ALBARAN2400009", 0, 0, 0, 0, 0, QString()}, {"ALBARAN2400002", 0, 0, 0, 0, 0, QString()},
               {"MASCAR", 2, 6.2, 0, 10, 0, "Mascarilla"}});
    documento(QStringLiteral("Albaranes de Venta"), 2400009, {{"Cliente", 1}, {"Facturado", true}, {"Documento", "En Facturas de Venta nº 5"}}, {});
    for (const auto& [ticket, clase] : {std::pair{20000500, kFacturas}, std::pair{20000501, kRectificativas}}) {
        empresa->insertar(CabeceraDocumento(kTicketsVenta),
                          {{"Numero", ticket}, {"Facturado", true}, {"Documento", "En Factura nº 5"}});
        empresa->insertar("Tickets en Facturas de Venta",
                          {{"Numero Factura", 5}, {"Numero Ticket", ticket}, {"Clase Documento", clase}});
    }
    bd().Transaccion([&] {
        GrabarRecibosDocumento(bd(), kFacturas, 5, estadoGuardar(15.0)->recibos, {});
        GrabarRecibosDocumento(bd(), kRectificativas, 5, estadoGuardar(-15.0)->recibos, {});
    });
    const QStringList rectificativa = recibosDe(kRectificativas, 5);
    ASSERT_EQ(rectificativa.size(), 2);

    for (const bool borrarRecibos : {false, true}) {
        SCOPED_TRACE(borrarRecibos);
        auto estado = std::make_shared<EstadoEscrituraFactura>();
        estado->borrarRecibos = borrarRecibos;
        if (!borrarRecibos) {
            // Deleted once without its receipts, written again for the second run.
            EliminarDocumentoDeBase(bd(), kFacturas, 5, EscrituraFacVentas(kFacturas, estado));
            EXPECT_EQ(recibosDe(kFacturas, 5).size(), 2);
            documento(kFacturas, 5, {{"Cliente", 1}}, {{"ALBARAN2400009", 0, 0, 0, 0, 0, QString()}});
            continue;
        }
        EliminarDocumentoDeBase(bd(), kFacturas, 5, EscrituraFacVentas(kFacturas, estado));
        EXPECT_TRUE(recibosDe(kFacturas, 5).isEmpty());
    }
    EXPECT_EQ(recibosDe(kRectificativas, 5), rectificativa);
    EXPECT_EQ(filas("SELECT [Numero Ticket], [Clase Documento] FROM [Tickets en Facturas de Venta] WHERE [Numero Factura]=5"),
              QStringList{"20000501|Facturas Rectificativas de Venta"});
    EXPECT_EQ(filas("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Tickets de Venta] WHERE [Numero]>=20000500 "
                    "ORDER BY [Numero]"),
              QStringList({"20000500|false|", "20000501|true|En Factura nº 5"}));
    // Its own delivery note is free again; the one invoice 3 names stays invoiced.
    EXPECT_EQ(filas("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Venta] ORDER BY [Numero]"),
              QStringList({"2400001|true|", "2400002|true|", "2400009|false|"}));
    // The first deletion gave the 2 mascarillas back; the second document had none.
    EXPECT_DOUBLE_EQ(stock("MASCAR"), 7.0);
    EXPECT_TRUE(filas("SELECT * FROM [Lineas Facturas de Venta] WHERE [Numero]=5").isEmpty());
}

TEST_F(EscrituraFacturas, ADeleteThatFailsAfterReleasingLeavesEverythingAsItWas)
{
    // Invoice 3 names two delivery notes, a ticket and two receipts; the
    // delete fails once they were released and the receipts deleted.
    empresa->insertar(CabeceraDocumento(kTicketsVenta), {{"Numero", 20000300}, {"Facturado", true}, {"Documento", "En Factura nº 3"}});
    const QStringList antes = volcado();
    auto estado = std::make_shared<EstadoEscrituraFactura>();
    estado->borrarRecibos = true;
    OpcionesEscrituraDocumento op = EscrituraFacVentas(kFacturas, estado);
    const auto liberar = op.ademas;
    bool liberado = false;
    op.ademas = [&](dao::Database& b, qint32 numero, AccionEscritura accion) {
        liberar(b, numero, accion);
        liberado = true;
        throw std::runtime_error("disco lleno");
    };
    EXPECT_THROW(EliminarDocumentoDeBase(bd(), kFacturas, kFacturaAlbaranes, op), std::runtime_error);
    ASSERT_TRUE(liberado);
    // Notes still invoiced, the ticket still linked, receipts, lines and stock, no snapshot.
    EXPECT_EQ(volcado(), antes);
}

TEST_F(EscrituraFacturas, AnIssueNumbersOnceInOneTransactionWithTheTicketBaiRecord)
{
    using Estado = ResultadoEmisionFactura::Estado;
    TicketBaiEspia tbai;
    documento(kFacturas, 4, {{"Cliente", 1}}, {{"CORTE", 1, 10, 0, 21, 0, "Corte"}});
    documento(kFacturas, 5, {{"Cliente", 1}}, {{"CORTE", 1, 10, 0, 21, 0, "Corte"}});
    const auto emitida = [&](qint32 n) {
        return filas(QStringLiteral("SELECT [SerieE], [NumeroE], [Emitida] FROM [Cabecera Facturas de Venta] WHERE [Numero]=%1")
                         .arg(n))
            .value(0);
    };
    const auto instantaneas = [&] { return filas("SELECT * FROM [Historico_Cabecera]").size(); };

    // A TicketBAI record that cannot be made takes the number back with it.
    tbai.fallar = true;
    const qsizetype antes = instantaneas();
    EXPECT_THROW(EmitirFacturaEnSerie(bd(), kFacturas, 3, QStringLiteral("F24"), tbai), std::runtime_error);
    EXPECT_EQ(emitida(3), "||");
    EXPECT_EQ(instantaneas(), antes);

    // Invoices 1 and 2 hold F24/1 and F24/2: invoice 3 gets F24/3.
    tbai.fallar = false;
    ResultadoEmisionFactura r = EmitirFacturaEnSerie(bd(), kFacturas, 3, QStringLiteral("F24"), tbai);
    EXPECT_EQ(r.estado, Estado::Emitida);
    EXPECT_EQ(r.serieE + QLatin1Char('/') + QString::number(r.numeroE), "F24/3");
    EXPECT_EQ(emitida(3), "F24|3|true");
    EXPECT_EQ(instantaneas(), antes + 1);
    EXPECT_EQ(tbai.emitidas, QStringList{"Facturas de Venta 3"});

    // Once issued it is not issued again; a note and a missing invoice never.
    EXPECT_EQ(EmitirFacturaEnSerie(bd(), kFacturas, 3, QStringLiteral("F24"), tbai).estado, Estado::YaEmitida);
    EXPECT_EQ(EmitirFacturaEnSerie(bd(), kNotas, kNota, QStringLiteral("F24"), tbai).estado, Estado::NoEmitible);
    EXPECT_EQ(EmitirFacturaEnSerie(bd(), kFacturas, 99, QStringLiteral("F24"), tbai).estado, Estado::NoEmitible);
    EXPECT_EQ(tbai.emitidas.size(), 1);

    // Two workstations issue one invoice each: two numbers, one after the other.
    dao::Database otra = dao::Database::OpenDatabase(empresa->ruta(QStringLiteral("01.MDB")));
    EXPECT_EQ(EmitirFacturaEnSerie(otra, kFacturas, 5, QStringLiteral("F24"), tbai).numeroE, 4);
    EXPECT_EQ(EmitirFacturaEnSerie(bd(), kFacturas, 4, QStringLiteral("F24"), tbai).numeroE, 5);
    otra.Close();
    EXPECT_EQ(filas("SELECT [NumeroE] FROM [Cabecera Facturas de Venta] WHERE [SerieE]='F24' ORDER BY [NumeroE]"),
              QStringList({"1", "2", "3", "4", "5"}));
}

// A rectifying invoice names the invoice it rectifies: one that does not
// exist or is not issued is refused by the save, with nothing written;
// invoice 1 (F24/1, issued 15-03-2024 from its ticket) is kept beside it by
// its legal name; naming none is a draft.
TEST_F(EscrituraFacturas, ARectifyingInvoiceIsStoredOnlyNamingAnIssuedInvoiceWhoseLegalNameItKeeps)
{
    const QString rectificada = QStringLiteral("SELECT [Factura Rectificada], [Serie Factura Rectificada], "
                                               "[NumeroE Factura Rectificada], [Fecha Factura Rectificada] FROM "
                                               "[Cabecera Facturas Rectificativas de Venta] WHERE [Numero]=10");
    const struct {
        const char* caso;
        int factura;
        const char* rechazo;  // nullptr: stored
        const char* guardada; // the four columns afterwards
    } casos[] = {
        {"missing", 99, "La factura nº 99 que se rectifica no existe en Facturas de Venta.", nullptr},
        {"not issued", kFacturaAlbaranes,
         "La factura nº 3 que se rectifica no está emitida: solo se rectifica una factura emitida.", nullptr},
        {"none, a draft", 0, nullptr, "0|||"},
        {"issued", kFacturaTicket, nullptr, "1|F24|1|2024-03-15T00:00:00.000Z"},
    };
    bool guardado = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DocumentoAEscribir d = documentoNuevo(kRectificativas, 10, !guardado);
        d.cabecera.append({kColFacturaRectificada, c.factura});
        const QStringList antes = empresa->volcado();
        if (c.rechazo) {
            try {
                EscribirDocumentoEnBase(bd(), d, EscrituraFacVentas(kRectificativas, estadoGuardar(121)));
                ADD_FAILURE() << "stored";
            } catch (const EscrituraRechazada& e) {
                EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.rechazo));
            }
            EXPECT_EQ(empresa->volcado(), antes);
            continue;
        }
        EscribirDocumentoEnBase(bd(), d, EscrituraFacVentas(kRectificativas, estadoGuardar(121)));
        guardado = true;
        EXPECT_EQ(filas(rectificada), QStringList{QString::fromUtf8(c.guardada)});
    }
    // A stored one changed to name an invoice not issued is refused as well.
    DocumentoAEscribir d = documentoNuevo(kRectificativas, 10, false);
    d.cabecera.append({kColFacturaRectificada, kFacturaAlbaranes});
    const QStringList antes = empresa->volcado();
    EXPECT_THROW(EscribirDocumentoEnBase(bd(), d, EscrituraFacVentas(kRectificativas, estadoGuardar(121))),
                 EscrituraRechazada);
    EXPECT_EQ(empresa->volcado(), antes);
}

// A rectifying invoice is issued in a series of its own kind, as an invoice
// is, once it names an issued invoice and the reason; with its TicketBAI record.
TEST_F(EscrituraFacturas, ARectifyingInvoiceIsIssuedInItsOwnSeriesOnceItNamesTheInvoiceAndTheReason)
{
    using Estado = ResultadoEmisionFactura::Estado;
    empresa->insertar(kTablaSeries, {{"SerieE", "R24"}, {"Descripcion", "Rectificativas 2024"},
                                     {"Documento", kRectificativas}, {"Predeterminada", true}});
    std::vector<QString> series;
    for (const SerieFacturacion& s : SeriesFacturasVenta(bd(), kRectificativas))
        series.push_back(s.texto());
    EXPECT_EQ(series, std::vector<QString>{"R24 - Rectificativas 2024"});

    TicketBaiEspia tbai;
    documento(kRectificativas, 1, {{"Cliente", 1}}, {{"CORTE", -1, 10, 0, 21, 0, "Corte"}});
    const auto emitida = [&] {
        return filas("SELECT [SerieE], [NumeroE], [Emitida] FROM [Cabecera Facturas Rectificativas de Venta] WHERE "
                     "[Numero]=1")
            .value(0);
    };
    const struct {
        const char* caso;
        QVariant factura, motivo;
        const char* rechazo;
    } casos[] = {
        {"no invoice named", 0, "R1", "Indique la factura que se rectifica: su número en Facturas de Venta."},
        {"an invoice not issued", kFacturaAlbaranes, "R1",
         "La factura nº 3 que se rectifica no está emitida: solo se rectifica una factura emitida."},
        {"no reason", kFacturaTicket, QVariant(), "Elija el motivo de la rectificación (R1 a R4) antes de emitirla."},
        {"a reason of another kind", kFacturaTicket, "R5", "Elija el motivo de la rectificación (R1 a R4) antes de emitirla."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        bd().Execute("UPDATE [Cabecera Facturas Rectificativas de Venta] SET [Factura Rectificada]=?, "
                     "[Motivo Rectificacion]=? WHERE [Numero]=1",
                     {c.factura, c.motivo});
        const QStringList antes = empresa->volcado();
        const ResultadoEmisionFactura r = EmitirFacturaEnSerie(bd(), kRectificativas, 1, QStringLiteral("R24"), tbai);
        EXPECT_EQ(r.estado, Estado::Rechazada);
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.rechazo));
        EXPECT_EQ(empresa->volcado(), antes);
    }
    EXPECT_TRUE(tbai.emitidas.isEmpty());

    bd().Execute("UPDATE [Cabecera Facturas Rectificativas de Venta] SET [Motivo Rectificacion]='R4' WHERE [Numero]=1");
    const ResultadoEmisionFactura r = EmitirFacturaEnSerie(bd(), kRectificativas, 1, QStringLiteral("R24"), tbai);
    EXPECT_EQ(r.estado, Estado::Emitida) << r.motivo.toStdString();
    EXPECT_EQ(emitida(), "R24|1|true");
    // It keeps the legal name of invoice 1, issued 15-03-2024.
    EXPECT_EQ(filas("SELECT [Serie Factura Rectificada], [NumeroE Factura Rectificada], [Fecha Factura Rectificada] "
                    "FROM [Cabecera Facturas Rectificativas de Venta] WHERE [Numero]=1"),
              QStringList{"F24|1|2024-03-15T00:00:00.000Z"});
    EXPECT_EQ(tbai.emitidas, QStringList{"Facturas Rectificativas de Venta 1"});
    // Issued, it is locked as an issued invoice is.
    EXPECT_TRUE(serieDocumento(bd(), 1, kRectificativas));
    EXPECT_EQ(EmitirFacturaEnSerie(bd(), kRectificativas, 1, QStringLiteral("R24"), tbai).estado, Estado::YaEmitida);
}

TEST_F(EscrituraFacturas, AnInvoiceWithAFigureNoSaleCanHaveTakesNoLegalNumber)
{
    // Figures stored by some other way than the window, in the invoice, in a
    // delivery note it names, or adding up past any sale: refused, named,
    // with no number, snapshot or TicketBAI record.
    using Estado = ResultadoEmisionFactura::Estado;
    const double inf = std::numeric_limits<double>::infinity();
    TicketBaiEspia tbai;
    const struct {
        const char* nombre;
        std::vector<pruebas::LineaPrueba> lineas;
        QVariantMap cabecera;
        const char* motivo;
    } casos[] = {
        {"quantity", {{"CORTE", 1, 10, 0, 21, 0}, {"TINTE", inf, 10, 0, 21, 0}}, {},
         "La cantidad de la línea 2 no es válida."},
        {"price", {{"CORTE", 1, 1e12, 0, 21, 0}}, {}, "El precio de la línea 1 no es válido."},
        {"negative rate", {{"CORTE", 1, 10, 0, -21, 0}}, {}, "El tipo de impuesto de la línea 1 no es válido."},
        {"prompt payment", {{"CORTE", 1, 10, 0, 21, 0}}, {{"Descuento PP", 150}},
         "El descuento por pronto pago no es válido."},
        {"a delivery note's line", {{"ALBARAN2400001", 0, 0, 0, 0, 0}}, {},
         "El precio de la línea 1 del albarán nº 2400001 no es válido."},
        // 2.000 lines of 999.999 × 999,99 each: every line within bounds, the total past them.
        {"the total", std::vector<pruebas::LineaPrueba>(2000, {"CORTE", 999999, 999.99, 0, 0, 0}), {},
         "El total del documento no es válido."},
    };
    bd().Execute(QStringLiteral("UPDATE [Lineas Albaranes de Venta] SET [Precio]=? WHERE [Numero]=2400001 AND [Linea]=1"),
                 {1e12});
    qint32 numero = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QVariantMap cabecera = c.cabecera;
        cabecera.insert(QStringLiteral("Cliente"), 1);
        documento(kFacturas, ++numero, cabecera, c.lineas);
        const QStringList antes = empresa->volcado();
        const ResultadoEmisionFactura r = EmitirFacturaEnSerie(bd(), kFacturas, numero, QStringLiteral("F24"), tbai);
        EXPECT_EQ(r.estado, Estado::Rechazada);
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(empresa->volcado(), antes);
    }
    EXPECT_TRUE(tbai.emitidas.isEmpty());
}

TEST_F(EscrituraFacturas, TheSeriesFrameOffersTheDefaultSeriesOfInvoicesFirst)
{
    for (const auto& [serie, documento_, defecto] : {std::tuple{"A1", "Facturas de Venta", false},
                                                     std::tuple{"T24", "Tickets de Venta", true},
                                                     std::tuple{"B1", "Facturas de Venta", false}})
        empresa->insertar(kTablaSeries, {{"SerieE", serie}, {"Descripcion", QStringLiteral("Serie ") + serie},
                                         {"Documento", documento_}, {"Predeterminada", defecto}});
    QStringList textos;
    for (const SerieFacturacion& s : SeriesFacturasVenta(bd()))
        textos << s.texto();
    EXPECT_EQ(textos, QStringList({"F24 - Facturas 2024", "A1 - Serie A1", "B1 - Serie B1"}));
    EXPECT_EQ(SerieDeEntrada(" F24 - Facturas 2024"), "F24");
    EXPECT_EQ(SerieDeEntrada("sin guion"), "");
}

TEST_F(EscrituraFacturas, TheIssuesClosingMessageSaysAcceptedOnlyWhenTheOfficeAccepted)
{
    const struct {
        const char* estado;
        bool lotes;
        bool aceptado;
        const char* empieza;
    } casos[] = {
        {"aceptado", false, true, "Envio Realizado Correctamente."},
        {"rechazado", false, false, "Ha ocurrido un error con en el envio: Hacienda ha rechazado"},
        {"pendiente", false, false, "La factura queda emitida, pero su registro TicketBAI no se ha podido enviar"},
        {"pendiente", true, false, "La factura queda emitida y su registro TicketBAI irá en el próximo envío del lote LROE"},
        {nullptr, false, false, "Ha ocurrido un error con en el envio: la factura no tiene registro"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado ? c.estado : "none");
        bd().Execute("DELETE FROM [RegistrosTbai]");
        if (c.estado)
            empresa->insertar("RegistrosTbai", {{"Clase", kFacturas}, {"Numero", 3}, {"Estado", c.estado}, {"Motivo", "B4_2000003"}});
        const AvisoEnvioFactura a = AvisoEnvioFacturaTbai(bd(), 3, c.lotes);
        EXPECT_EQ(a.aceptado, c.aceptado);
        EXPECT_TRUE(a.texto.startsWith(QString::fromUtf8(c.empieza))) << a.texto.toStdString();
    }
}

} // namespace escritura_facturas
