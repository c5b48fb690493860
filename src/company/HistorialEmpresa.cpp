/*
 * Reads the thirteen kinds of company records, reduces each record to a number, a date and one
 * amount in the main currency, and builds the statistics and monthly figures from them.
 * LecturaEmpresa says how a kind is read, and LeerClaseEmpresa follows it to either the totals
 * engine or a plain SELECT. Statistics and months both draw on that reader, and can share what was
 * read through a DocumentosLeidosHistorial. Kinds, rows and columns are tied together by position
 * alone, so the enums, the arrays here and the descriptions must change together.
 */
#include "company/HistorialEmpresa.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <array>

namespace brv {

namespace {

// Bound as a parameter and compared with the Estado column, so it has to match the stored text.
const QString kPagado = QStringLiteral("Pagado");

// The kind that each pair of statistics rows from the fifth on counts.
constexpr std::array<int, 13> kClasesFilas{kPresupuestosEmpresa,   kFacturasVentaEmpresa,      kFacturasCompraEmpresa,
                                           kRecibosEmpresa,        kIngresosEmpresa,           kPagosProveedoresEmpresa,
                                           kPagosRepresentantesEmpresa, kPagosEmpleadosEmpresa, kGastosEmpresa,
                                           kNotasVentaEmpresa,     kNotasCompraEmpresa,        kCobrosNotasEmpresa,
                                           kPagosNotasEmpresa};

// The caption of each statistics row pair, after "Nº Total " and "Importe Total ".
constexpr std::array<const char*, 13> kNombresFilas{
    "Presupuestos",         "Facturas Venta",         "Facturas Compra",        "Recibos",
    "Ingresos",             "Pagos a Proveedores",    "Pagos a Representantes", "Pagos a Empleados",
    "Gastos",               "Notas Venta",            "Notas Compra",           "Cobros Notas Venta",
    "Pagos Notas Compra"};

// The monthly columns and the chart's series, kind by kind.
constexpr std::array<const char*, 12> kColumnasMeses{
    "Facturas de Venta",      "Facturas de Compra", "Recibos",         "Ingresos",
    "Pagos a Proveedores",    "Pagos a Representantes", "Pagos a Empleados", "Gastos",
    "Notas de Venta",         "Notas de Compra",    "Cobros de Notas Venta", "Pagos de Notas Compra"};

void LeerDocumentosEmpresa(dao::Database& bd, const AjustesImportes& aj, const LecturaClaseEmpresa& l,
                           const FiltroHistorial& f, std::vector<DocumentoHistorial>& r)
{
    SeleccionDocumentos s{QStringLiteral("1=1"), {}, {QStringLiteral("Fecha")}};
    // Each header with its lines in one walk: the documents come in the order they were stored.
    s.enUnaLectura = true;
    AnadirPeriodoHistorial(s.donde, s.parametros, QStringLiteral("M.[Fecha]"), f);
    const QString total = QStringLiteral("Total");
    // One object serves every row: push_back stores a copy, so the callback must set each field
    // anew or the previous document's value would carry over.
    DocumentoHistorial d;
    d.valores.assign(1, 0.0);
    CalcularTotalesDocumentos(bd, l.nombre, aj, s, [&](const TotalesSeleccionado& t) {
        d.numero = t.numero;
        // Column 0 is Fecha, the one extra column requested in s.
        d.fecha = t.columna(0).toDate();
        d.valores[0] = TotalNombrado(t.totales, total, aj).valor;
        r.push_back(d);
    });
}

void LeerEfectosEmpresa(dao::Database& bd, const AjustesImportes& aj, const LecturaClaseEmpresa& l,
                        const FiltroHistorial& f, std::vector<DocumentoHistorial>& r)
{
    // A condition that is always true, so the WHERE below stays valid for kinds without a state
    // test and for a filter without dates.
    QString donde = QStringLiteral("1=1");
    QVariantList p;
    if (l.soloPagados) {
        donde = QStringLiteral("M.[Estado]=?");
        // Must be added before the period's values: the placeholders are filled by position, and
        // Estado comes first in the condition.
        p << kPagado;
    }
    AnadirPeriodoHistorial(donde, p, QStringLiteral("M.[%1]").arg(l.fecha), f);
    DocumentoHistorial d;
    d.valores.assign(1, 0.0);
    // For expenses this gives SELECT M.[Numero Gasto], M.[Fecha], ... FROM [Gastos] ... ORDER BY
    // M.[Numero Gasto]. The callback reads the four columns by position, so their order here is
    // fixed. The single arg call replaces all markers in one pass, so a percent sign inside an
    // inserted text is not taken for a marker.
    bd.CadaFila(QStringLiteral("SELECT M.[%1], M.[%2], M.[Importe], M.[Moneda] FROM [%3] AS M WHERE %4 ORDER BY M.[%1]")
                    .arg(l.numero, l.fecha, l.nombre, donde),
                p, [&](const dao::FilaLeida& fila) {
                    d.numero = qint32(fila.doble(0));
                    d.fecha = fila.value(1).toDate();
                    d.valores[0] = ImporteEfectoEnMonedaPrincipal(aj, fila.value(2), int(fila.doble(3))).valor;
                    r.push_back(d);
                });
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A kind outside 0 to 12 makes at() throw std::out_of_range; a negative one becomes a
// huge index and throws too.
const LecturaClaseEmpresa& LecturaEmpresa(int clase)
{
    auto doc = [](const char* n) {
        return LecturaClaseEmpresa{QString::fromUtf8(n), true, QStringLiteral("Numero"), QStringLiteral("Fecha"), false};
    };
    // Receipts and payments: dated by Vencimiento and limited to paid ones.
    auto efecto = [](const char* n, const char* numero) {
        return LecturaClaseEmpresa{QString::fromUtf8(n), false, QString::fromUtf8(numero),
                                   QStringLiteral("Vencimiento"), true};
    };
    // Cash records: dated by Fecha, with no state to test.
    auto caja = [](const char* n, const char* numero) {
        return LecturaClaseEmpresa{QString::fromUtf8(n), false, QString::fromUtf8(numero), QStringLiteral("Fecha"),
                                   false};
    };
    // The order must be that of ClaseEmpresa: index 2, kRecibosEmpresa, has to find "Recibos de
    // Clientes". A forgotten entry still compiles and leaves the last kind with empty names.
    static const std::array<LecturaClaseEmpresa, kClasesEmpresa> lecturas{
        doc("Facturas de Venta"),
        doc("Facturas de Compra"),
        efecto("Recibos de Clientes", "Numero Recibo"),
        caja("Ingresos", "Numero Ingreso"),
        efecto("Pagos a Proveedores", "Numero Pago"),
        efecto("Pagos a Representantes", "Numero Pago"),
        efecto("Pagos a Empleados", "Numero Pago"),
        caja("Gastos", "Numero Gasto"),
        doc("Notas de Venta"),
        doc("Notas de Compra"),
        efecto("Cobros de Notas de Venta", "Numero Cobro"),
        efecto("Pagos de Notas de Compra", "Numero Pago"),
        doc("Presupuestos de Venta"),
    };
    return lecturas.at(size_t(clase));
}

std::vector<DocumentoHistorial> LeerClaseEmpresa(dao::Database& bd, const AjustesImportes& aj, int clase,
                                                 const FiltroHistorial& filtro)
{
    const LecturaClaseEmpresa& l = LecturaEmpresa(clase);
    std::vector<DocumentoHistorial> r;
    if (l.documento)
        LeerDocumentosEmpresa(bd, aj, l, filtro, r);
    else
        LeerEfectosEmpresa(bd, aj, l, filtro, r);
    return r;
}

// Adds up a count and a sum per kind over every company first, then derives all rows from those
// two arrays. The filter therefore limits the balances as well as the totals.
std::vector<double> CalcularEstadisticasEmpresa(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos)
{
    // NaN keeps "no company read" apart from a company without documents, whose counts and sums
    // are 0.
    if (empresas.empty())
        return std::vector<double>(eeFilasEmpresa, SinValorHistorial());
    std::array<double, kClasesEmpresa> cuenta{}, suma{};
    QDate ultima;
    double importeUltima = SinValorHistorial();
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& empresa) {
        // The latest invoice of this company; the highest number wins a tie.
        QDate ultimaAqui;
        qint32 numeroAqui = 0;
        double importeUltimaAqui = 0;
        for (int k = 0; k < kClasesEmpresa; ++k) {
            // Handed to the cache uncalled, which leaves it to the cache whether the database is
            // read. Without a cache it runs at once, and its result is wrapped so that both
            // branches give the same pointer type.
            const auto leer = [&] { return LeerClaseEmpresa(bd, aj, k, filtro); };
            const auto docs = leidos ? leidos->documentos(bd, empresa, LecturaEmpresa(k).nombre, filtro, leer)
                                     : std::make_shared<const std::vector<DocumentoHistorial>>(leer());
            for (const DocumentoHistorial& d : *docs) {
                // A document without a valid date still counts here; only the search for the
                // latest invoice needs the date.
                cuenta[size_t(k)] += 1;
                suma[size_t(k)] += d.valores[0];
                if (k == kFacturasVentaEmpresa && d.fecha.isValid()
                    && (!ultimaAqui.isValid() || d.fecha > ultimaAqui || (d.fecha == ultimaAqui && d.numero > numeroAqui))) {
                    // With invoices 7 and 9 of 3 May and 12 of 2 May, 7 is taken first, 9 replaces
                    // it on the same day by its higher number, and 12 is passed over as earlier.
                    ultimaAqui = d.fecha;
                    numeroAqui = d.numero;
                    importeUltimaAqui = d.valores[0];
                }
            }
        }
        // A later company's invoice replaces it only when strictly later.
        if (ultimaAqui.isValid() && (!ultima.isValid() || ultimaAqui > ultima)) {
            // Date and amount move together, so that both rows describe the same invoice.
            ultima = ultimaAqui;
            importeUltima = importeUltimaAqui;
        }
    });
    std::vector<double> r(eeFilasEmpresa, 0.0);
    const auto s = [&suma](int k) { return suma[size_t(k)]; };
    // Sales less purchases, invoices and notes alike: 1000 + 200 - 600 - 50 gives 550. Quotes
    // enter neither balance.
    r[eeSaldoActual] = s(kFacturasVentaEmpresa) + s(kNotasVentaEmpresa) - s(kFacturasCompraEmpresa) -
                       s(kNotasCompraEmpresa);
    // Money in less money out. The reader has already dropped unpaid receipts and payments, so
    // these sums hold settled amounts only.
    r[eeSaldoTesoreria] = s(kRecibosEmpresa) + s(kIngresosEmpresa) + s(kCobrosNotasEmpresa) -
                          s(kPagosProveedoresEmpresa) - s(kPagosRepresentantesEmpresa) - s(kPagosEmpleadosEmpresa) -
                          s(kGastosEmpresa) - s(kPagosNotasEmpresa);
    // The rows are all doubles, so the date travels as its Julian day: 1 January 2000 becomes
    // 2451545.
    r[eeFechaUltimaFactura] = ultima.isValid() ? double(ultima.toJulianDay()) : SinValorHistorial();
    r[eeImporteUltimaFactura] = importeUltima;
    // Each kind fills two rows, count then sum, starting at row 4. Purchase invoices (i = 2) land
    // in rows 8 and 9, and the last pair (i = 12) in 28 and 29, which exactly fills the 30 rows.
    for (size_t i = 0; i < kClasesFilas.size(); ++i) {
        r[eeNumPresupuestos + 2 * i] = cuenta[size_t(kClasesFilas[i])];
        r[eeNumPresupuestos + 2 * i + 1] = suma[size_t(kClasesFilas[i])];
    }
    return r;
}

namespace {

// The kinds with their readers, the statistics rows, the monthly columns
// and the chart's series, without the hooks of the window.
DescripcionHistorial DescripcionLecturasEmpresa(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("empresa ");
    d.articuloRegistro = QStringLiteral("de la ");
    d.nombreDocumentos = QStringLiteral("Empresa");
    // The print titles name the company alone: "Estadísticas de la empresa : <name>".
    d.tituloConCodigo = false;
    // Rows, columns and series refer to a kind by its position in d.clases, so the kinds are added
    // in enum order.
    for (int k = 0; k < kClasesEmpresa; ++k) {
        ClaseHistorial c;
        c.nombre = LecturaEmpresa(k).nombre;
        c.abreMes = k == kFacturasVentaEmpresa || k == kNotasVentaEmpresa;
        // The settings are captured by value because the reader is called after this function has
        // returned, when the reference may no longer be valid.
        c.leer = [aj, k](dao::Database& bd, const FiltroHistorial& f) { return LeerClaseEmpresa(bd, aj, k, f); };
        d.clases.push_back(std::move(c));
    }
    using F = FormatoCifra;
    // These four follow the first four values of FilaEstadisticaEmpresa, since
    // CalcularEstadisticasEmpresa fills its rows by index.
    d.estadisticas = {{QStringLiteral("Saldo Actual"), 0, 0, F::Importe, {}},
                      {QStringLiteral("Saldo Tesoreria"), 0, 0, F::Importe, {}},
                      {QStringLiteral("Fecha Ultima Factura"), kFacturasVentaEmpresa, 0, F::Fecha, {}},
                      {QStringLiteral("Importe Ultima Factura"), kFacturasVentaEmpresa, 0, F::Importe, {}}};
    // Same array and same count-then-amount order as in CalcularEstadisticasEmpresa; otherwise
    // captions would stand beside other figures.
    for (size_t i = 0; i < kClasesFilas.size(); ++i) {
        const QString nombre = QString::fromUtf8(kNombresFilas[i]);
        d.estadisticas.push_back({QStringLiteral("Nº Total ") + nombre, kClasesFilas[i], -1, F::Entero, {}});
        d.estadisticas.push_back({QStringLiteral("Importe Total ") + nombre, kClasesFilas[i], 0, F::Importe, {}});
    }
    d.titulosEstadisticas = {QStringLiteral("Concepto"), QStringLiteral("Importe")};
    d.anchoEstadisticas = 3600; // "Importe Total Pagos a Representantes" whole on screen
    // The index k is also the kind. The quotes are kind 12 and get no column because there are
    // only twelve captions; a kind inserted before them needs its caption here.
    for (size_t k = 0; k < kColumnasMeses.size(); ++k) {
        const QString titulo = QString::fromUtf8(kColumnasMeses[k]);
        d.acumulados.push_back({titulo, 2300, int(k), 0, F::Importe, {}});
        d.series.push_back({titulo, int(k)});
    }
    return d;
}

} // namespace

AcumuladosHistorial CalcularAcumuladosEmpresa(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                              const QDate& hoy, std::shared_ptr<DocumentosLeidosHistorial> leidos)
{
    DescripcionHistorial d = DescripcionLecturasEmpresa(aj);
    // Replaces the description's own store, also when the caller passes none.
    d.leidos = std::move(leidos);
    return CalcularAcumuladosHistorial(d, empresas, QVariant(), hoy);
}

DescripcionHistorial DescripcionHistorialEmpresa(const AjustesImportes& aj)
{
    DescripcionHistorial d = DescripcionLecturasEmpresa(aj);
    // Captures the shared pointer itself, so the statistics use the same store as the description
    // and keep it alive even if the description is destroyed first.
    d.calcularEstadisticas = [aj, leidos = d.leidos](const std::vector<EmpresaRecorrida>& e, const FiltroHistorial& f) {
        return CalcularEstadisticasEmpresa(aj, e, f, leidos.get());
    };
    return d;
}

} // namespace brv
