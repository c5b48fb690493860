/*
 * Turns a customer's pending sales delivery notes into invoices: one invoice for the chosen notes,
 * one per article, or a run that goes from customer to customer. The writers meet in
 * EscribirFactura, which hands the document to EscribirDocumentoEnBase together with hooks that
 * mark the notes, store the receipts and save the snapshot. The public function opens the
 * transaction, and the notes are totalled before anything is written, so a refusal thrown at a
 * later step undoes the invoice, its receipts and its marks together. No state is kept here
 * between calls: what has been invoiced is known from the database alone.
 */
#include "sales/modFacturarAlbaranes.h"

#include "compliance/historicoLey.h"
#include "compliance/tbai/AjustesTbai.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "printing/CifrasDocumento.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "sales/modDocVentas.h"
#include "sales/modFacVentas.h"
#include "schema/ClasesDocumento.h"
#include "ui/EscrituraDocumento.h"
#include "ui/FacturaDeAlbaranes.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>

namespace brv {
namespace {

// An invalid QDate, such as an expiry date left blank, gives an invalid QDateTime and is not
// passed to dao::FechaHora.
QDateTime SoloFecha(const QDate& d) { return d.isValid() ? dao::FechaHora(d) : QDateTime(); }

QString Digitos(qint32 n) { return QString::number(n); }

// Inside the writing transaction: what the notes read give the invoice;
// notes that cannot make one invoice are refused.
TotalesFacturaAlbaranes TotalizarEnTransaccion(const AjustesImportes& ajustes, const CabeceraFacturaAlbaranes& cabecera,
                                               const std::vector<qint32>& albaranes,
                                               const std::map<qint32, NotaLeida>& notas)
{
    TotalesFacturaAlbaranes t = Totalizar(LadoFacturacionVentas(), ajustes, albaranes, notas, cabecera.comision, cabecera.aplicarComision);
    // Totalizar reports notes that do not fit together as text in `rechazo`. Inside a transaction
    // that text has to become an exception, because a normal return would let the caller go on and
    // write the invoice.
    if (!t.rechazo.isEmpty())
        throw EscrituraRechazada(t.rechazo, 5);
    return t;
}

// The same for notes chosen before the transaction: checked again first,
// since another workstation may have invoiced one meanwhile.
TotalesFacturaAlbaranes ComprobarYTotalizar(dao::Database& bd, const AjustesImportes& ajustes,
                                            const CabeceraFacturaAlbaranes& cabecera, const std::vector<qint32>& albaranes)
{
    // Must run before LeerNotas and in the same transaction as the write. Otherwise totals could
    // be built on a note that was invoiced between the check and the writing.
    ComprobarAlbaranesLibres(bd, LadoFacturacionVentas(), cabecera.cliente, albaranes);
    return TotalizarEnTransaccion(ajustes, cabecera, albaranes, LeerNotas(bd, LadoFacturacionVentas(), ajustes, albaranes));
}

// The currency, discount, charges and carriage come as separate arguments because they belong to
// the notes and not to the form. That lets the per-article writer pass 0 for charges and carriage
// from its second invoice on, while `c` stays the same.
ValoresFila ColumnasCabecera(const CabeceraFacturaAlbaranes& c, int moneda, double descuentoPP, double gastos,
                             double portes)
{
    return {
        {QStringLiteral("Fecha"), SoloFecha(c.fecha)},
        {QStringLiteral("Moneda"), moneda},
        {QStringLiteral("Cliente"), c.cliente},
        {QStringLiteral("Observaciones"), c.observaciones},
        {QStringLiteral("Representante"), c.representante},
        {QStringLiteral("Comision"), c.comision},
        {QStringLiteral("Aplicar Comision"), c.aplicarComision},
        {QStringLiteral("Forma de Pago"), c.formaPago},
        {QStringLiteral("Fecha Caducidad"), SoloFecha(c.fechaCaducidad)},
        {QStringLiteral("Realizado por"), c.realizadoPor},
        {QStringLiteral("Razon Social"), c.razonSocial},
        {QStringLiteral("Domicilio"), c.domicilio},
        {QStringLiteral("Codigo Postal"), c.codigoPostal},
        {QStringLiteral("Poblacion"), c.poblacion},
        {QStringLiteral("Provincia"), c.provincia},
        {QStringLiteral("Pais"), c.pais},
        {QStringLiteral("Telefono"), c.telefono},
        {QStringLiteral("Notas"), c.notas},
        {QStringLiteral("Transportista"), c.transportista},
        {QStringLiteral("Tipo Portes"), c.tipoPortes},
        // What the notes carried beside their lines, so the invoice totals
        // what its notes total.
        {QStringLiteral("Descuento PP"), descuentoPP},
        {QStringLiteral("Gastos"), gastos},
        {QStringLiteral("Portes"), portes},
    };
}

// Writes one invoice inside the caller's transaction: number (the next free
// one when 0), header, lines, receipts and snapshot. `ademas` runs after the
// lines (the marks on the notes).
FacturaEscrita EscribirFactura(dao::Database& bd, const AjustesImportes& aj, qint32 numero,
                               const CabeceraFacturaAlbaranes& c, const ValoresFila& cabecera,
                               std::vector<ValoresFila> lineas, const std::function<void(qint32)>& ademas,
                               const std::optional<TotalesDocumento>& totales)
{
    DocumentoAEscribir d;
    d.clase = kFacturasDeVenta;
    d.nuevo = true;
    d.numero = numero;
    // With 0 the number is chosen during the write, so `numero` must not be used afterwards as the
    // invoice's number. The hooks get the real one as `n`, and the caller gets it in `f.numero`.
    d.numeroLibre = numero == 0;
    d.cabecera = cabecera;
    d.lineas = std::move(lineas);
    FacturaEscrita f;
    OpcionesEscrituraDocumento op = EscrituraDocVentas(kFacturasDeVenta);
    // The notes took the stock of their lines already: the invoice moves none.
    op.stock.clear();
    // The receipts square the invoice's own total and the snapshot records
    // it: as the stored invoice totals, which the caller may have worked out
    // from the same notes; worked out once for both.
    std::optional<TotalesDocumento> guardados;
    // The hooks capture `f`, `guardados`, `c` and `totales` by reference, so `op` is good for this
    // call and must not be stored. This one sets `guardados`, which the snapshot hook needs later.
    op.ademas = [&](dao::Database& b, qint32 n, AccionEscritura) {
        if (ademas)
            ademas(n);
        // The invoice of whole notes brings its totals ready made. A per-article invoice brings
        // none, so they are calculated from the lines just stored, which is why this cannot move
        // ahead of the writing of the lines.
        guardados = totales ? *totales : CalcularTotalesDocumento(b, n, kFacturasDeVenta, aj);
        const TotalesDocumento& t = *guardados;
        f.total = t.imp_total;
        f.moneda = t.moneda_documento;
        const RecibosFormaPago recibos = RecibosFactura(b, aj, c, t);
        // By now the header, the lines and perhaps the marks are written. Throwing is what undoes
        // them, so EscribirFactura has to be called inside a transaction.
        if (recibos.rechazado())
            throw EscrituraRechazada(recibos.motivo, 5);
        EmisionRecibos e;
        e.cliente = c.cliente;
        e.caja = CodigoCajaRecibos;
        e.lugar = LugarLibramientoEmpresa(b);
        e.fechaLibramiento = c.fecha;
        e.descripcion = DescripcionRecibos(kFacturasDeVenta, Digitos(n), c.fecha.toString(QStringLiteral("dd-MM-yyyy")));
        e.estado = EstadoInicialRecibos;
        // The receipts are in the main currency, since RecibosFactura converts the total before
        // splitting it. `f.moneda` keeps the invoice's own currency, and the two may differ.
        e.moneda = aj.MonedaPrincipal;
        f.recibos = int(GrabarRecibosDocumento(b, kFacturasDeVenta, n, recibos, e).size());
    };
    // Relies on the `ademas` hook having run before it: until then `guardados` is empty and must
    // not be dereferenced.
    op.instantanea = [&](dao::Database& b, qint32 n, AccionEscritura) {
        guardarHistoricoLey(b, n, kFacturasDeVenta, AccionHistorico::Creada, aj, *guardados);
    };
    f.numero = EscribirDocumentoEnBase(bd, d, op);
    return f;
}

// Writes the invoice of the notes from their totals, inside the caller's
// transaction.
FacturaEscrita EscribirFacturaDeAlbaranes(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                          const CabeceraFacturaAlbaranes& cabecera,
                                          const std::vector<qint32>& albaranes, const TotalesFacturaAlbaranes& t)
{
    std::vector<ValoresFila> lineas;
    // Note 123 gives a line whose article is "ALBARAN123", with no quantity or price set. The line
    // is a reference, and the amounts come from the totals in `t`. The lines follow the order of
    // `albaranes`.
    for (qint32 n : albaranes)
        lineas.push_back({{QStringLiteral("Articulo"), QStringLiteral("ALBARAN") + Digitos(n)}});
    // The mark is passed as a hook because its text holds the invoice number, which is not known
    // before the write when `numero` is 0.
    return EscribirFactura(bd, ajustes, numero, cabecera,
                           ColumnasCabecera(cabecera, t.moneda, t.descuentoPP, t.gastos, t.portes), std::move(lineas),
                           [&](qint32 n) { MarcarAlbaranes(bd, LadoFacturacionVentas(), albaranes, QStringLiteral("En Factura nº ") + Digitos(n)); },
                           t.totales);
}

// The first customer after `despuesDe` (walked in customer order through
// the customer index) with a note (alias M) that satisfies `condicion`.
std::optional<qint32> PrimerClienteCon(dao::Database& bd, const QString& condicion, std::optional<qint32> despuesDe)
{
    std::optional<qint32> r;
    // TOP 1 with the ascending order makes this a step through the customers. If 3, 7 and 12 have
    // matching notes, no `despuesDe` gives 3, 7 gives 12, and 12 gives nothing.
    QString sql = QStringLiteral("SELECT TOP 1 M.[Cliente] FROM [") + CabeceraDocumento(kAlbaranesVenta)
                  + QStringLiteral("] AS M WHERE ") + condicion;
    QVariantList p;
    if (despuesDe) {
        // Joined to `condicion` with AND, so a condition that contains an OR has to bring its own
        // parentheses, as the one for unmarked notes does. Without them the customer limit would
        // apply to its last part alone.
        sql += QStringLiteral(" AND M.[Cliente]>?");
        p << *despuesDe;
    }
    sql += QStringLiteral(" ORDER BY M.[Cliente]");
    bd.PrimeraFila(sql, p, [&r](const dao::FilaLeida& f) {
        if (!f.esNulo(0))
            r = qint32(f.value(0).toLongLong());
    });
    return r;
}

// A candidate for the bulk run: a customer with a note whose stored mark is
// clear; its notes still to invoice are then read with every condition.
std::optional<qint32> SiguienteClienteConAlbaranSinMarcar(dao::Database& bd, std::optional<qint32> despuesDe)
{
    return PrimerClienteCon(bd, QStringLiteral("(M.[Facturado]=0 OR M.[Facturado] IS NULL)"), despuesDe);
}

// A delivery-note line as the per-article invoices copy it.
struct LineaNota {
    qint32 nota = 0;
    QString articulo;
    // Held as QVariant so that a null in the note's line is copied as null, and does not turn into
    // a zero or an empty text on the way.
    QVariant descripcion, coste, cantidad, precio, descuento, iva, re;
};

} // namespace

// Uses the same CondicionSinFacturar as AlbaranesPendientes, so both select the same notes. This
// one reads no totals, which suits callers that need just the numbers.
std::vector<qint32> NumerosAlbaranesPendientes(dao::Database& bd, qint32 cliente)
{
    std::vector<qint32> r;
    bd.CadaFila(QStringLiteral("SELECT M.[Numero] FROM [") + CabeceraDocumento(kAlbaranesVenta)
                    + QStringLiteral("] AS M WHERE M.[Cliente]=? AND ") + CondicionSinFacturar(LadoFacturacionVentas())
                    + QStringLiteral(" ORDER BY M.[Numero]"),
                {cliente}, [&r](const dao::FilaLeida& f) { r.push_back(qint32(f.value(0).toLongLong())); });
    return r;
}

std::vector<AlbaranPendiente> AlbaranesPendientes(dao::Database& bd, const AjustesImportes& ajustes, qint32 cliente)
{
    std::vector<AlbaranPendiente> r;
    SeleccionDocumentos s{QStringLiteral("M.[Cliente]=? AND ") + CondicionSinFacturar(LadoFacturacionVentas()),
                          {cliente},
                          {QStringLiteral("Fecha")}};
    CalcularTotalesDocumentos(bd, kAlbaranesVenta, ajustes, s, [&r](const TotalesSeleccionado& t) {
        // columna(0) is the first entry of the extra columns asked for in `s`, here Fecha. A
        // column put before it in that list would shift the index.
        r.push_back({t.numero, t.columna(0), t.totales.moneda_documento, t.totales.imp_total});
    });
    return r;
}

std::optional<qint32> SiguienteClienteConAlbaranes(dao::Database& bd, std::optional<qint32> despuesDe)
{
    // Applies the whole condition of a pending note, unlike SiguienteClienteConAlbaranSinMarcar,
    // which looks at the stored mark and may offer a customer with nothing left to invoice.
    return PrimerClienteCon(bd, CondicionSinFacturar(LadoFacturacionVentas()), despuesDe);
}

// Reads the customer, then the agent and the payment method its record names. A code without a
// record does not throw: the matching `existe` flag stays false and the fields keep their
// defaults, so the caller has to look at the flags.
DatosClienteFactura LeerClienteFacturacion(dao::Database& bd, qint32 cliente)
{
    DatosClienteFactura d;
    // The columns read, each shipping one beside the main one it falls back on.
    static const QString sql = QStringLiteral(
        "SELECT [Razon Social], [Aviso], [Riesgo], [Domicilio Envio], [Domicilio], [Codigo Postal Envio], "
        "[Codigo Postal], [Poblacion Envio], [Poblacion], [Provincia Envio], [Provincia], [Pais Envio], [Pais], "
        "[Telefono 1], [Portes], [Representante], [Forma de Pago], [Copias] FROM [Clientes] WHERE [Codigo]=?");
    // The values are taken by position in the SELECT, so a column added in the middle moves the
    // indices below. The pairs 3-4, 5-6, 7-8, 9-10 and 11-12 are shipping data followed by their
    // main counterpart.
    d.existe = bd.PrimeraFila(sql, {cliente}, [&d](const dao::FilaLeida& f) {
        const auto texto = [&f](int i) { return FormatearValor(f.value(i)); };
        const auto conRespaldo = [&](int envio, int principal) {
            const QString t = texto(envio);
            return t.isEmpty() ? texto(principal) : t;
        };
        // Pads the stored number to five digits, so 1234 becomes "01234". A null or zero becomes
        // "00000", which the test below takes as no shipping postcode.
        const auto postal = [&f](int i) { return QStringLiteral("%1").arg(f.value(i).toLongLong(), 5, 10, QLatin1Char('0')); };
        d.razonSocial = texto(0);
        d.aviso = texto(1);
        d.riesgo = f.value(2).toDouble();
        d.domicilio = conRespaldo(3, 4);
        d.codigoPostal = postal(5);
        if (d.codigoPostal == QLatin1String("00000"))
            d.codigoPostal = postal(6);
        d.poblacion = conRespaldo(7, 8);
        d.provincia = conRespaldo(9, 10);
        d.pais = conRespaldo(11, 12);
        d.telefono = texto(13);
        // An exact "P" means carriage paid. Another value, or an empty one, counts as owed.
        d.portesPagados = f.value(14).toString() == QLatin1String("P");
        d.representante = qint32(f.value(15).toLongLong());
        d.formaPago = qint32(f.value(16).toLongLong());
        // A zero, null or negative number of copies is raised to 1.
        d.copias = std::max(1, f.value(17).toInt());
    });
    if (!d.existe)
        return d;
    // `representante` keeps its code even when no agent has it, while `representanteExiste` says
    // whether the name and commission were really read.
    d.representanteExiste =
        bd.PrimeraFila(QStringLiteral("SELECT [Nombre], [Comision], [Aplicar Comision] FROM [Representantes] WHERE [Codigo]=?"),
                       {d.representante}, [&d](const dao::FilaLeida& f) {
                           d.nombreRepresentante = f.texto(0);
                           d.comision = f.doble(1);
                           d.aplicarComision = f.texto(2);
                       });
    d.formaPagoExiste = bd.PrimeraFila(QStringLiteral("SELECT [Nombre] FROM [Formas de Pago] WHERE [Codigo]=?"),
                                       {d.formaPago},
                                       [&d](const dao::FilaLeida& f) { d.nombreFormaPago = f.texto(0); });
    return d;
}

CabeceraFacturaAlbaranes CabeceraDesdeCliente(const DatosClienteFactura& d, qint32 codigo, const QDate& fecha)
{
    CabeceraFacturaAlbaranes c;
    c.fecha = fecha;
    c.cliente = codigo;
    c.razonSocial = d.razonSocial;
    c.domicilio = d.domicilio;
    // Back to a number for the header: "01234" becomes 1234, and the leading zero is left to
    // whoever formats it.
    c.codigoPostal = d.codigoPostal.toInt();
    c.poblacion = d.poblacion;
    c.provincia = d.provincia;
    c.pais = d.pais;
    c.telefono = d.telefono;
    c.tipoPortes = d.portesPagados ? QStringLiteral("P") : QStringLiteral("D");
    // An agent code without a record is left out, so the invoice goes with agent 0 and no
    // commission. The payment method below is copied whether or not its record was found.
    if (d.representanteExiste) {
        c.representante = d.representante;
        c.comision = d.comision;
        // An agent with no stored basis leaves the header's default, "Total".
        if (!d.aplicarComision.isEmpty())
            c.aplicarComision = d.aplicarComision;
    }
    c.formaPago = d.formaPago;
    return c;
}

TotalesFacturaAlbaranes CalcularTotalesSeleccion(dao::Database& bd, const AjustesImportes& ajustes,
                                                 const std::vector<qint32>& albaranes, double comision,
                                                 const QString& aplicarComision)
{
    // Runs without the check that the notes are free and without throwing on a refusal. The reason
    // comes back in `rechazo`, so a window can show it while the user is still choosing.
    return Totalizar(LadoFacturacionVentas(), ajustes, albaranes, LeerNotas(bd, LadoFacturacionVentas(), ajustes, albaranes), comision, aplicarComision);
}

FacturaEscrita CrearFacturaDesdeAlbaranes(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                          const CabeceraFacturaAlbaranes& cabecera,
                                          const std::vector<qint32>& albaranes)
{
    // ComprobarYTotalizar is an argument of the writing call, so it has finished before the first
    // row is written. The check, the reading and the writing share this one transaction.
    return bd.Transaccion([&] {
        return EscribirFacturaDeAlbaranes(bd, ajustes, numero, cabecera, albaranes,
                                          ComprobarYTotalizar(bd, ajustes, cabecera, albaranes));
    });
}

std::vector<FacturaEscrita> CrearFacturasPorArticulo(dao::Database& bd, const AjustesImportes& ajustes,
                                                     const CabeceraFacturaAlbaranes& cabecera,
                                                     const std::vector<qint32>& albaranes)
{
    return bd.Transaccion([&] {
        // Checks the whole selection at once, so one unsuitable note stops the invoices of all the
        // articles. From `t` the code below takes the currency, discount, charges and carriage;
        // each invoice's own totals are calculated from its lines.
        const TotalesFacturaAlbaranes t = ComprobarYTotalizar(bd, ajustes, cabecera, albaranes);

        // The notes' lines grouped by article: texts that differ only in
        // case are one article, as the engine compares them; a line without
        // article goes with the empty one.
        std::vector<LineaNota> leidas;
        bd.CadaFila(QStringLiteral("SELECT [Numero], [Articulo], [Descripcion], [Coste], [Cantidad], [Precio], "
                                   "[Descuento], [IVA], [RE] FROM [")
                        + LineaDocumento(kAlbaranesVenta) + QStringLiteral("] WHERE [Numero] IN (")
                        + Marcadores(albaranes.size()) + QStringLiteral(") ORDER BY [Numero], [Linea]"),
                    Parametros(albaranes), [&leidas](const dao::FilaLeida& f) {
                        leidas.push_back({qint32(f.value(0).toLongLong()), f.texto(1), f.value(2), f.value(3),
                                          f.value(4), f.value(5), f.value(6), f.value(7), f.value(8)});
                    });
        // The groups keep pointers into `leidas`, which must not grow or be moved while they are
        // in use. The map's order by case-folded article is also the order in which the invoices
        // are written and numbered.
        std::map<QString, std::pair<QString, std::vector<const LineaNota*>>> articulos;
        for (const LineaNota& l : leidas) {
            auto& grupo = articulos[l.articulo.toCaseFolded()];
            // The first line read gives the group its spelling: "ab1" followed by "AB1" makes one
            // invoice headed "Referencia: ab1".
            if (grupo.second.empty())
                grupo.first = l.articulo;
            grupo.second.push_back(&l);
        }

        std::vector<FacturaEscrita> r;
        // True for the first article in map order alone. With charges of 10 and three articles,
        // the invoices carry 10, 0 and 0, so their sum still matches the notes.
        bool primera = true;
        for (const auto& [clave, grupo] : articulos) {
            Q_UNUSED(clave);
            const auto& [articulo, lineasArticulo] = grupo;
            std::vector<ValoresFila> lineas;
            lineas.push_back({{QStringLiteral("Articulo"), QString()},
                              {QStringLiteral("Descripcion"), QStringLiteral("Referencia: ") + articulo}});
            // The article column holds the source note, such as "Alb. 57", because the article
            // itself stands in the heading line. Lines keep the order of the query, by note and
            // then by line.
            for (const LineaNota* l : lineasArticulo)
                lineas.push_back({{QStringLiteral("Articulo"), QStringLiteral("Alb. ") + Digitos(l->nota)},
                                  {QStringLiteral("Descripcion"), l->descripcion},
                                  {QStringLiteral("Coste"), l->coste},
                                  {QStringLiteral("Cantidad"), l->cantidad},
                                  {QStringLiteral("Precio"), l->precio},
                                  {QStringLiteral("Descuento"), l->descuento},
                                  {QStringLiteral("IVA"), l->iva},
                                  {QStringLiteral("RE"), l->re}});
            // The notes' charges and carriage are invoiced once, with the first article.
            FacturaEscrita f = EscribirFactura(
                bd, ajustes, 0, cabecera,
                ColumnasCabecera(cabecera, t.moneda, t.descuentoPP, primera ? t.gastos : 0.0, primera ? t.portes : 0.0),
                std::move(lineas), {}, std::nullopt);
            f.articulo = articulo;
            r.push_back(f);
            primera = false;
        }
        // Done once after the loop and with a fixed text, because the lines of one note may be
        // spread over several invoices and no single number would describe it.
        MarcarAlbaranes(bd, LadoFacturacionVentas(), albaranes, QStringLiteral("FACTURADO"));
        return r;
    });
}

ResultadoFacturarTodo FacturarTodosLosAlbaranes(dao::Database& bd, const AjustesImportes& ajustes, const QDate& fecha,
                                                const std::function<bool(const FacturaEscrita&)>& trasCadaFactura)
{
    ResultadoFacturarTodo r;
    // The last customer dealt with. The search asks for a higher code, so the run moves on at each
    // turn and cannot meet the same customer twice.
    std::optional<qint32> anterior;
    for (;;) {
        // Declared outside the try so that the catch can tell whether a customer had been found
        // when the failure came.
        std::optional<qint32> cliente;
        try {
            // The customer, its notes and its invoice in one transaction: the
            // notes are found inside it with every condition of a note still
            // to invoice (mark clear, no line of an invoice or note naming
            // it), so they are the ones the invoice holds and need no second
            // check; and the reads take no lock of their own.
            const std::optional<FacturaEscrita> f = bd.Transaccion([&]() -> std::optional<FacturaEscrita> {
                std::map<qint32, NotaLeida> notas;
                for (;;) {
                    // Finds a candidate by its mark alone, and then LeerNotasDonde applies the
                    // whole condition to that one customer. A candidate left without notes is
                    // passed over in this inner loop, inside the same transaction.
                    cliente = SiguienteClienteConAlbaranSinMarcar(bd, anterior);
                    if (!cliente)
                        return std::nullopt;
                    // Its notes still to invoice, read whole in one walk.
                    notas = LeerNotasDonde(bd, LadoFacturacionVentas(), ajustes,
                                           QStringLiteral("M.[Cliente]=? AND ") + CondicionSinFacturar(LadoFacturacionVentas()),
                                           {*cliente});
                    if (!notas.empty())
                        break;
                    // Every unmarked note of this customer is named by an
                    // invoice already: none to invoice.
                    anterior = cliente;
                }
                // The map is ordered by its key, the note's number, so the reference lines come
                // out in ascending note number.
                std::vector<qint32> albaranes;
                for (const auto& nota : notas)
                    albaranes.push_back(nota.first);
                const DatosClienteFactura d = LeerClienteFacturacion(bd, *cliente);
                if (!d.existe)
                    throw EscrituraRechazada(QStringLiteral("El cliente ") + Digitos(*cliente)
                                                 + QStringLiteral(" no existe."),
                                             3021);
                const CabeceraFacturaAlbaranes cabecera = CabeceraDesdeCliente(d, *cliente, fecha);
                return EscribirFacturaDeAlbaranes(bd, ajustes, 0, cabecera, albaranes,
                                                  TotalizarEnTransaccion(ajustes, cabecera, albaranes, notas));
            });
            // An empty result means that no candidate was left: nothing was written in that last
            // transaction and the run is complete.
            if (!f)
                return r;
            // Recorded once the transaction has returned and before the callback runs, so an
            // invoice stays in the result even if the callback stops the run.
            r.escritas.push_back(*f);
            if (trasCadaFactura && !trasCadaFactura(*f))
                return r;
        } catch (const std::exception& e) {
            // A failure before any customer was found is no customer's: it reaches the caller.
            if (!cliente)
                throw;
            // The run ends at this customer. With customers 3, 8 and 20 and a failure at 8, the
            // invoice of 3 stays, 8 is reported, and 20 is not tried.
            r.clienteFallido = *cliente;
            r.fallo = DescripcionError(e);
            return r;
        }
        anterior = cliente;
    }
}

RecibosFormaPago RecibosFactura(dao::Database& bd, const AjustesImportes& ajustes,
                                const CabeceraFacturaAlbaranes& cabecera, const TotalesDocumento& totales)
{
    // The total is converted before it is split, and the decimals below are those of the main
    // currency too. Splitting first and converting each instalment could leave a sum that differs
    // from the total by rounding.
    const ImporteMostrado total = EnMonedaPrincipal(ajustes, totales.imp_total, totales.moneda_documento);
    PeticionRecibosFormaPago p;
    p.formaPago = cabecera.formaPago;
    p.cliente = cabecera.cliente;
    p.fecha = cabecera.fecha;
    p.total = total.valor;
    p.decimales = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    return GenerarRecibosFormaPago(bd, p);
}

double ComisionFactura(const TotalesDocumento& totales, double porcentaje, const QString& aplicarComision,
                       const AjustesImportes& ajustes)
{
    // The exact text "Total" selects the total, and another text means the taxable base. At 5
    // percent, with a base of 1000 and a total of 1210, the commission is 60.50 on the total and
    // 50 on the base.
    const double base = aplicarComision == QLatin1String("Total") ? totales.imp_total : totales.imp_baseim;
    return Redondear(porcentaje * base / 100, ajustes.decimalesMoneda(totales.moneda_documento));
}

QString TextoFacturaAlbaranesCreada(qint32 numero)
{
    return QStringLiteral("Factura nº ") + Digitos(numero) + QStringLiteral(" creada correctamente.");
}

QString TextoFacturaSinEmitir(dao::Database& bd, const QString& clase, qint32 numero)
{
    // A document that already has its series counts as issued and gets no extra text, so the
    // caller can append the result without testing it.
    if (serieDocumento(bd, numero, clase))
        return QString();
    // The button of the sales invoice window that issues it.
    const QString boton = TextoBotonTbai(clase, AjustesTbai::Leer().activo(), QString(), false);
    return QStringLiteral("Todavía no está emitida: hasta que se emita no tiene número de su serie de facturación y "
                          "se imprime como «Borrador», que no vale como factura para el cliente. Se emite con «")
           + boton + QStringLiteral("» en Ventas > Facturas de Venta.");
}

} // namespace brv
