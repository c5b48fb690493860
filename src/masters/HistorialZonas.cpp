/*
 * Gathers the sales documents of a zone's customers and describes them for the statistics and
 * monthly accumulations. Database reading goes through the function built by recorridoZona, which
 * takes the zone's code from the filter and picks a reader by class. DescripcionHistorialZona puts
 * the class readers, the statistics rows and the accumulation columns into one description. Rows
 * and columns name a class by its position in ClasesZona, so that order ties the parts together.
 * CalcularAcumuladosZona builds the same description and hands it to the shared calculation.
 */
#include "masters/HistorialZonas.h"

namespace brv {

namespace {

// These names are keys as well as labels: they are compared exactly, case included, and passed on
// to the readers, so a changed letter changes which class is read.
const QString kFacturasZona = QStringLiteral("Facturas de Venta");
const QString kRecibosZona = QStringLiteral("Recibos de Clientes");
const QString kNotasZona = QStringLiteral("Notas de Venta");
const QString kCobrosNotasZona = QStringLiteral("Cobros de Notas de Venta");

// Splits the classes into paid effects and documents with a total. The choice of reader, the
// opening of months and the sign all rest on this one test; a name it does not know counts as a
// document with a total.
bool esEfectoZona(const QString& clase)
{
    return clase == kRecibosZona || clase == kCobrosNotasZona;
}

// The amount settings are captured by copy because the returned function can outlive the caller's
// reference. The zone is not captured: it comes with the filter on each call.
RecorridoClaseHistorial recorridoZona(const AjustesImportes& aj)
{
    return [aj](dao::Database& bd, const QString& clase, const FiltroHistorial& f, const CadaDocumentoHistorial& cada) {
        // A code that does not convert to a number gives 0, and the condition then looks for zone
        // 0.
        const CondicionTercero zona = CondicionClientesZona(f.codigo.toInt());
        if (esEfectoZona(clase))
            RecorrerEfectosCondicion(bd, aj, clase,
                                     clase == kRecibosZona ? QStringLiteral("Numero Recibo")
                                                           : QStringLiteral("Numero Cobro"),
                                     zona, f, cada);
        else
            RecorrerTotalesCondicion(bd, aj, clase, zona, f, cada);
    };
}

} // namespace

const QStringList& ClasesZona()
{
    static const QStringList c{kFacturasZona, kRecibosZona, kNotasZona, kCobrosNotasZona};
    return c;
}

CondicionTercero CondicionClientesZona(qint32 zona)
{
    // The customers of the zone, found through the zone's key and the
    // customers' index by zone; a customer whose zone has no row in this
    // file's Zonas belongs to no zone.
    return {QStringLiteral("M.[Cliente] IN (SELECT C.[Codigo] FROM [Clientes] AS C INNER JOIN [Zonas] AS Z "
                           "ON C.[Zona]=Z.[Codigo] WHERE Z.[Codigo]=?)"),
            {zona}};
}

std::vector<DocumentoHistorial> LeerDocumentosZona(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                                   const FiltroHistorial& filtro)
{
    // The effect flag and the reader must agree on the class, so both are decided by esEfectoZona.
    return LeerClaseHistorial(bd, recorridoZona(aj), clase, esEfectoZona(clase), filtro);
}

std::vector<double> CalcularEstadisticasZona(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                             const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos)
{
    // The classes are listed again in the order of ClasesZona; one added or moved there has to be
    // changed here too.
    return CalcularEstadisticasTercero(empresas, filtro, leidos, recorridoZona(aj),
                                       {kFacturasZona, kRecibosZona, kNotasZona, kCobrosNotasZona});
}

AcumuladosHistorial CalcularAcumuladosZona(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                           qint32 zona, const QDate& hoy)
{
    return CalcularAcumuladosHistorial(DescripcionHistorialZona(aj), empresas, zona, hoy);
}

DescripcionHistorial DescripcionHistorialZona(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("zona ");
    d.articuloRegistro = QStringLiteral("de la ");
    d.nombreDocumentos = QStringLiteral("Zona");
    d.empresasEnSubtitulo = true;
    for (const QString& nombre : ClasesZona()) {
        ClaseHistorial c;
        c.nombre = nombre;
        // Both captures are copies: nombre is a loop reference and aj a parameter, and the stored
        // function is called after this one has returned.
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) {
            return LeerDocumentosZona(bd, aj, nombre, f);
        };
        // Invoices and notes open the months; receipts and collections never do.
        c.abreMes = !esEfectoZona(nombre);
        // Money received lowers the balance: invoices 100 and notes 50 less receipts 60 and
        // collections 20 leave 70.
        c.signo = esEfectoZona(nombre) ? -1 : 1;
        d.clases.push_back(std::move(c));
    }
    // d.clases was filled in the order of ClasesZona, so the position found here is also the index
    // into d.clases: 0 invoices, 1 receipts, 2 notes, 3 collections. A name absent from the list
    // would give -1.
    const auto clase = [](const QString& n) { return int(ClasesZona().indexOf(n)); };
    // The underscore is needed because "not" is an operator word in C++.
    const int fac = clase(kFacturasZona), rec = clase(kRecibosZona), not_ = clase(kNotasZona),
              cob = clase(kCobrosNotasZona);
    using F = FormatoCifra;
    const auto fila = [](const QString& titulo, int clase, int valor, FormatoCifra formato) {
        return FilaEstadistica{titulo, clase, valor, formato, {}};
    };
    // The calculated values come back as plain numbers matched by position, so the rows must keep
    // the order of FilaEstadisticaZona. Counts of invoices and notes use -1 and their amounts
    // figure 0; counts of receipts and collections use vePagado, since only paid ones count. The
    // first and last invoice rows share class and figure, and only their position tells them
    // apart.
    d.estadisticas = {fila(QStringLiteral("Saldo Actual"), 0, 0, F::Importe),
                      fila(QStringLiteral("Nº Total Facturas"), fac, -1, F::Entero),
                      fila(QStringLiteral("Importe Total Facturas"), fac, 0, F::Importe),
                      fila(QStringLiteral("Nº Total Recibos"), rec, vePagado, F::Entero),
                      fila(QStringLiteral("Importe Total Recibos"), rec, veImportePagado, F::Importe),
                      fila(QStringLiteral("Nº Total Notas"), not_, -1, F::Entero),
                      fila(QStringLiteral("Importe Total Notas"), not_, 0, F::Importe),
                      fila(QStringLiteral("Nº Total Cobros de Notas"), cob, vePagado, F::Entero),
                      fila(QStringLiteral("Importe Total Cobros de Notas"), cob, veImportePagado, F::Importe),
                      fila(QStringLiteral("Fecha Ultima Factura"), fac, 0, F::Fecha),
                      fila(QStringLiteral("Importe Ultima Factura"), fac, 0, F::Importe),
                      fila(QStringLiteral("Fecha Primera Factura"), fac, 0, F::Fecha),
                      fila(QStringLiteral("Importe Primera Factura"), fac, 0, F::Importe)};
    // "Importe Total Cobros de Notas" whole on screen.
    d.anchoEstadisticas = 3300;
    // The pointer is copied out of d, which is a local, so the statistics work on the same store
    // of read documents that the description carries.
    d.calcularEstadisticas = [aj, leidos = d.leidos](const std::vector<EmpresaRecorrida>& e,
                                                      const FiltroHistorial& f) {
        return CalcularEstadisticasZona(aj, e, f, leidos.get());
    };
    // The counts wide enough for a mean in the general number format.
    const auto columna = [](const QString& titulo, int ancho, int clase, int valor, FormatoCifra formato) {
        return ColumnaAcumulado{titulo, ancho, clase, valor, formato, {}};
    };
    // Count and amount alternate, which puts the amounts at positions 1, 3, 5 and 7, the numbers
    // used in d.series. A column inserted or moved here means renumbering the series: position 3,
    // for example, is charted from column 2 × 3 + 2 = 8.
    d.acumulados = {columna(QStringLiteral("Nº Facturas"), 1700, fac, -1, F::Cuenta),
                    columna(QStringLiteral("Importe Facturas"), 2300, fac, 0, F::Importe),
                    columna(QStringLiteral("Nº Recibos"), 1700, rec, vePagado, F::Cuenta),
                    columna(QStringLiteral("Importe Recibos "), 2300, rec, veImportePagado, F::Importe),
                    columna(QStringLiteral("Nº Notas Venta"), 1700, not_, -1, F::Cuenta),
                    columna(QStringLiteral("Importe Notas de Venta"), 2900, not_, 0, F::Importe),
                    columna(QStringLiteral("Nº Cobros de Notas"), 1700, cob, vePagado, F::Cuenta),
                    columna(QStringLiteral("Importe Cobros de Notas"), 2900, cob, veImportePagado, F::Importe)};
    // The charted amount column of each entry is 2 × its position + 2 of the
    // list, the month's column counted: here the amounts' positions.
    d.series = {{kFacturasZona, 1}, {QStringLiteral("Recibos de Cliente"), 3}, {kNotasZona, 5},
                {QStringLiteral("Cobros de Notas"), 7}};
    return d;
}

} // namespace brv
