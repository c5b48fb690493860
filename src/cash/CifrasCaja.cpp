/*
 * Adds up what a till took in and paid out, per kind of cash document, from one or more company
 * files. A fixed table describes each kind (table, key, date field, paid condition, sign), and one
 * private reader turns a kind and a filter into number, date and amount in the main currency.
 * Statistics, monthly figures and the document list differ in the filter they give that reader and
 * in how they gather its callbacks. Amounts stay unsigned while they are gathered, and the kind's
 * sign is applied where a balance is formed. Pointers into the table identify a kind throughout.
 */
#include "cash/CifrasCaja.h"

#include "printing/CamposCalculadosComun.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <map>

namespace brv {

namespace {

const QString kTicket = QStringLiteral("Tickets de Venta");

// The records of the till (alias M), with the paid condition of the figures;
// the date bounds as a half-open range so that a date carrying a time of day
// on the last day still counts. The till and the dates lead, so that the
// till-and-date index of the table finds the records.
QString Condiciones(const ClaseDocumentoCaja& c, const FiltroCaja& f, QVariantList& p)
{
    // The conditions and the values in p grow together, because each ? is bound by position. A new
    // condition must append its value at the same point, or the values after it land on the wrong
    // field.
    QString w = QStringLiteral("M.[Caja]=?");
    p << f.caja;
    // Both flags are needed: the caller asks for paid records and the kind has a state to test.
    // Kinds without condicionPagado, such as Gastos, are read whole even with soloPagados on.
    if (f.soloPagados && c.condicionPagado) {
        w += QStringLiteral(" AND M.[Estado]=?");
        p << QStringLiteral("Pagado");
    }
    if (f.desde) {
        w += QStringLiteral(" AND M.[%1]>=?").arg(c.campoFecha);
        p << QDateTime(*f.desde, QTime(0, 0));
    }
    if (f.hasta) {
        w += QStringLiteral(" AND M.[%1]<?").arg(c.campoFecha);
        // Midnight of the day after, compared with <. With hasta on 31 March the bound is 1 April
        // 00:00, so a record of 31 March 18:30 is still read.
        p << QDateTime(f.hasta->addDays(1), QTime(0, 0));
    }
    return w;
}

} // namespace

const std::vector<ClaseDocumentoCaja>& ClasesDocumentoCaja()
{
    // Shortens the rows below. The names hold characters outside ASCII, such as º, so they are
    // decoded as UTF-8.
    auto c = [](const char* nombre, const char* tabla, const char* clave, const char* fecha, bool pagado, int signo,
                bool modoB, const char* n1, const char* n2, const char* c1, const char* c2, const char* g) {
        return ClaseDocumentoCaja{QString::fromUtf8(nombre), QString::fromUtf8(tabla), QString::fromUtf8(clave),
                                  QString::fromUtf8(fecha), pagado, signo, modoB, QString::fromUtf8(n1),
                                  QString::fromUtf8(n2), QString::fromUtf8(c1), QString::fromUtf8(c2),
                                  QString::fromUtf8(g)};
    };
    // The order of the rows is part of the contract. IndiceClase turns a row's position into a
    // slot of the nine-element porClase and suma vectors, and CalcularAcumulados takes rows 0 and
    // 1 as tickets and customer receipts. Adding or moving a kind means changing those places too.
    // Being static and const, the vector never moves, so pointers to its rows stay valid.
    static const std::vector<ClaseDocumentoCaja> clases{
        c("Tickets de Venta", "Cabecera Tickets de Venta", "Numero", "Fecha", false, 1, false, "Nº Total Tickets",
          "Importe Total Tickets", "Nº Tickets", "Importe Tickets", "Tickets"),
        c("Recibos de Clientes", "Recibos de Clientes", "Numero Recibo", "Vencimiento", true, 1, false,
          "Nº Total Recibos", "Importe Total Recibos", "Nº Recibos", "Importe Recibos", "Recibos"),
        c("Ingresos", "Ingresos", "Numero Ingreso", "Fecha", false, 1, false, "Nº Total Ingresos",
          "Importe Total Ingresos", "Nº Ingresos", "Importe Ingresos", "Ingresos"),
        c("Pagos a Proveedores", "Pagos a Proveedores", "Numero Pago", "Vencimiento", true, -1, false,
          "Nº Total Pagos a Proveedores", "Importe Total Pagos a Proveedores", "Nº Pagos Proveedores",
          "Importe Pagos Proveedores", "Pagos a Proveedores"),
        c("Pagos a Representantes", "Pagos a Representantes", "Numero Pago", "Vencimiento", true, -1, false,
          "Nº Total Pagos a Representantes", "Importe Total Pagos a Representantes", "Nº Pagos Representantes",
          "Importe Pagos Representantes", "Pagos a Representantes"),
        c("Pagos a Empleados", "Pagos a Empleados", "Numero Pago", "Vencimiento", true, -1, false,
          "Nº Total Pagos a Empleados", "Importe Total Pagos a Empleados", "Nº Pagos Empleados",
          "Importe Pagos Empleados", "Pagos a Empleados"),
        c("Gastos", "Gastos", "Numero Gasto", "Fecha", false, -1, false, "Nº Total Gastos", "Importe Total Gastos",
          "Nº Gastos", "Importe Gastos", "Gastos"),
        c("Cobros de Notas de Venta", "Cobros de Notas de Venta", "Numero Cobro", "Vencimiento", true, 1, true,
          "Nº Total Cobros Notas Venta", "Importe Total Cobros Notas Venta", "Nº Cobros Notas Venta",
          "Importe Cobros Notas Venta", "Cobros Notas de Venta"),
        c("Pagos de Notas de Compra", "Pagos de Notas de Compra", "Numero Pago", "Vencimiento", true, -1, true,
          "Nº Total Pagos Notas Compra", "Importe Total Pagos Notas Compra", "Nº Pagos Notas Compra",
          "Importe Pagos Notas Compra", "Pagos Notas de Compra"),
    };
    return clases;
}

// Keeps the table's order and returns pointers to its own rows, not copies, so that IndiceClase
// works on them. With modoB off, the two notes kinds are left out and their slots stay at zero.
std::vector<const ClaseDocumentoCaja*> ClasesCajaActivas(bool modoB)
{
    std::vector<const ClaseDocumentoCaja*> r;
    for (const ClaseDocumentoCaja& c : ClasesDocumentoCaja())
        if (modoB || !c.soloModoB)
            r.push_back(&c);
    return r;
}

const ClaseDocumentoCaja* BuscarClaseCaja(const QString& nombre)
{
    // The match is exact, including case, and covers the notes kinds whatever the mode.
    // CalcularDocumentos reads a null kind as every kind, so a caller that passes this result on
    // must tell "not found" from "all".
    for (const ClaseDocumentoCaja& c : ClasesDocumentoCaja())
        if (c.nombre == nombre)
            return &c;
    return nullptr;
}

namespace {

// Hands each record of one kind of the till in `bd` to `cada` with its
// amount in the main currency (and its date when `conFecha`; an invalid date
// otherwise), in no particular order. The ticket amounts come from one pass
// of the totals engine over the till's tickets.
void RecorrerDocumentosCaja(dao::Database& bd, const ClaseDocumentoCaja& clase, const FiltroCaja& filtro,
                            const AjustesImportes& aj, bool conFecha,
                            const std::function<void(qint32, const QDate&, double)>& cada)
{
    // Condiciones fills p while it builds the text, so it has to run before p is handed to a
    // query.
    QVariantList p;
    const QString donde = Condiciones(clase, filtro, p);
    if (!clase.esTicket()) {
        // The date is selected as a fourth column only with conFecha, so value 3 may be read only
        // in that case. The conditions are appended after the placeholders have been filled in.
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT M.[%1], M.[Importe], M.[Moneda]%2 FROM [%3] AS M WHERE ")
                    .arg(clase.clave, conFecha ? QStringLiteral(", M.[%1]").arg(clase.campoFecha) : QString(),
                         clase.tabla) +
                donde,
            p, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int moneda = rs.value(2).toInt();
            // The record's amount rounded to its own currency, then converted.
            const double importe = Redondear(rs.value(1).toDouble(), aj.decimalesMoneda(moneda));
            cada(rs.value(0).toInt(), conFecha ? rs.value(3).toDate() : QDate(),
                 EnMonedaPrincipal(aj, importe, moneda).valor);
        }
        return;
    }
    // Tickets: what was collected for each one, from its header and its total.
    // The figures count a ticket an invoice took through the invoice's
    // receipts; the list shows it all the same.
    const QSet<qint32> fuera = filtro.soloPagados ? TicketsFueraDeCifras(bd, donde, p) : QSet<qint32>();
    // Entrega and Cuenta are asked for first, so the callback finds them at positions 0 and 1. The
    // date, when wanted, is appended after them and is position 2.
    SeleccionDocumentos seleccion{donde, p, {QStringLiteral("Entrega"), QStringLiteral("Cuenta")}};
    if (conFecha)
        seleccion.columnas << clase.campoFecha;
    CalcularTotalesDocumentos(bd, kTicket, aj, seleccion, [&](const TotalesSeleccionado& t) {
        if (fuera.contains(t.numero))
            return;
        const QVariant& entrega = t.columnas[0];
        const QVariant& cuenta = t.columnas[1];
        // Any non-zero value counts as on account, so 1 and -1 both do, while a null gives false.
        const bool aCuenta = cuenta.toBool() || cuenta.toInt() != 0;
        // A ticket on account passes 0 as its total, and the named total is not looked up for it.
        // CobradoTicket also receives the flag, so it can tell this case from a ticket that really
        // totals 0.
        const double total = aCuenta ? 0.0 : TotalNombrado(t.totales, QStringLiteral("Total"), aj).valor;
        cada(t.numero, conFecha ? t.columnas[2].toDate() : QDate(),
             campos::CobradoTicket(aj, entrega.isNull() ? 0.0 : entrega.toDouble(), t.totales.moneda_documento,
                                   aCuenta, total));
    });
}

} // namespace

std::vector<DocumentoCaja> LeerDocumentosCaja(dao::Database& bd, const ClaseDocumentoCaja& clase,
                                              const FiltroCaja& filtro, const AjustesImportes& aj)
{
    std::vector<DocumentoCaja> r;
    RecorrerDocumentosCaja(bd, clase, filtro, aj, true, [&](qint32 numero, const QDate& fecha, double importe) {
        // Stores the address of the kind it was given, so the kind must outlive the rows. Callers
        // should pass a row of the static table, not a temporary copy.
        r.push_back({&clase, numero, fecha, importe});
    });
    std::sort(r.begin(), r.end(), [](const DocumentoCaja& a, const DocumentoCaja& b) { return a.numero > b.numero; });
    return r;
}

// Adds each kind's amount times its sign: tickets of 100 and expenses of 30 give 100 - 30 = 70. It
// relies on porClase having a slot for each row of the table.
double EstadisticasCaja::saldo() const
{
    double s = 0;
    const auto& clases = ClasesDocumentoCaja();
    for (size_t i = 0; i < clases.size(); ++i)
        s += clases[i].signo * porClase[i].importe;
    return s;
}

namespace {

// The index is the distance from the first row of the table, so Gastos gives 6. The pointer must
// come from that table; one to a copy of a kind gives a meaningless index.
size_t IndiceClase(const ClaseDocumentoCaja* c)
{
    return size_t(c - ClasesDocumentoCaja().data());
}

} // namespace

EstadisticasCaja CalcularEstadisticas(const std::vector<EmpresaRecorrida>& empresas, const FiltroCaja& filtro,
                                      bool modoB, const AjustesImportes& aj)
{
    EstadisticasCaja r;
    FiltroCaja f = filtro;
    // Overrides whatever the caller set. Besides the state condition, it makes the reader leave
    // out the tickets returned by TicketsFueraDeCifras.
    f.soloPagados = true;
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida&) {
        for (const ClaseDocumentoCaja* c : ClasesCajaActivas(modoB)) {
            // The slot belongs to the result, outside the company walk, so each further company
            // adds to the same figure.
            CifraClase& cifra = r.porClase[IndiceClase(c)];
            RecorrerDocumentosCaja(bd, *c, f, aj, false, [&cifra](qint32, const QDate&, double importe) {
                ++cifra.cuenta;
                cifra.importe += importe;
            });
        }
    });
    return r;
}

double AcumuladosCaja::mediaCuenta(size_t clase) const
{
    // The count is converted before dividing, so 5 records over 2 months give 2.5 and not 2. The
    // test for no months avoids a division by zero.
    return meses.empty() ? 0.0 : double(suma[clase].cuenta) / double(meses.size());
}

double AcumuladosCaja::mediaImporte(size_t clase) const
{
    return meses.empty() ? 0.0 : suma[clase].importe / double(meses.size());
}

AcumuladosCaja CalcularAcumulados(const std::vector<EmpresaRecorrida>& empresas, qint32 caja, const QDate& hoy,
                                  bool modoB, const AjustesImportes& aj)
{
    // Every paid record of the till up to the end of the current month, read
    // once per kind and company, placed in its month.
    const QDate finMes(hoy.year(), hoy.month(), hoy.daysInMonth());
    // Starts at today and can only move back, so a till with no ticket or receipt still gets the
    // current month.
    QDate inicio = hoy;
    std::map<int, MesCaja> porMes; // year*12 + month-1
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida&) {
        // The first month: the till's earliest ticket or receipt, whatever its state.
        for (const ClaseDocumentoCaja* c : {&ClasesDocumentoCaja()[0], &ClasesDocumentoCaja()[1]}) {
            dao::Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT Min(M.[%1]) FROM [%2] AS M WHERE M.[Caja]=?").arg(c->campoFecha, c->tabla),
                {caja}, dao::dbOpenSnapshot);
            // Min over no records still returns one row, holding null, so both the row and the
            // value are tested.
            if (!rs.Eof() && !rs.value(0).isNull()) {
                const QDate d = rs.value(0).toDate();
                if (d.isValid() && d < inicio)
                    inicio = d;
            }
        }
        FiltroCaja f;
        f.caja = caja;
        // Records dated later this month count as well: with hoy on 10 May, those up to 31 May are
        // read. A record without a date fails the comparison and is not read, so it gets no month.
        f.hasta = finMes;
        f.soloPagados = true;
        for (const ClaseDocumentoCaja* c : ClasesCajaActivas(modoB))
            RecorrerDocumentosCaja(bd, *c, f, aj, true, [&](qint32, const QDate& fecha, double importe) {
                // The key numbers the months without gaps across years: December 2023 is
                // 2023*12+11 = 24287 and January 2024 is 24288. The lookup below must use the same
                // formula. The first record of a month creates its entry with all figures at zero.
                CifraClase& cifra = porMes[fecha.year() * 12 + fecha.month() - 1].porClase[IndiceClase(c)];
                ++cifra.cuenta;
                cifra.importe += importe;
            });
    });
    AcumuladosCaja r;
    // The reading above must be complete in all companies before this loop, since any of them can
    // move inicio back. Months without records are added with zeros and count in the averages: 300
    // over four months, one of them empty, gives 75.
    for (const MesHistorial& m : MesesHistorial(inicio, hoy)) {
        MesCaja mes;
        if (auto it = porMes.find(m.anio * 12 + m.mes - 1); it != porMes.end())
            mes = it->second;
        // Set after the copy, because the entries gathered in porMes still have year and month 0.
        mes.anio = m.anio;
        mes.mes = m.mes;
        for (size_t k = 0; k < mes.porClase.size(); ++k) {
            r.suma[k].cuenta += mes.porClase[k].cuenta;
            r.suma[k].importe += mes.porClase[k].importe;
        }
        r.meses.push_back(mes);
    }
    return r;
}

ListaDocumentosCaja CalcularDocumentos(const std::vector<EmpresaRecorrida>& empresas, const FiltroCaja& filtro,
                                       const ClaseDocumentoCaja* clase, bool modoB, const AjustesImportes& aj)
{
    ListaDocumentosCaja r;
    FiltroCaja f = filtro;
    // Overrides the caller's setting, so pending records and tickets taken by an invoice are
    // listed. The list's figure can therefore differ from the statistics for the same period.
    f.soloPagados = false;
    std::vector<const ClaseDocumentoCaja*> clases = clase ? std::vector<const ClaseDocumentoCaja*>{clase}
                                                          : ClasesCajaActivas(modoB);
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& e) {
        for (const ClaseDocumentoCaja* c : clases)
            for (DocumentoCaja& d : LeerDocumentosCaja(bd, *c, f, aj)) {
                // Must come before the move in the next line, which gives the record away. An
                // expense of 30 adds -30 when all kinds are listed, but 30 when Gastos alone is
                // asked for.
                r.cifra += clase ? d.importe : c->signo * d.importe;
                r.filas.push_back({std::move(d), e});
            }
    });
    return r;
}

// Applies the sign rule of CalcularDocumentos to a chosen set of rows, so todas must be true
// exactly when that list was made without a kind. No rows give 0.
double CifraDeFilas(const std::vector<const FilaDocumentoCaja*>& filas, bool todas)
{
    double s = 0;
    for (const FilaDocumentoCaja* f : filas)
        s += todas ? f->documento.clase->signo * f->documento.importe : f->documento.importe;
    return s;
}

} // namespace brv
