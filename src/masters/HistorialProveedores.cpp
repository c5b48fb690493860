/*
 * Fits the general history of a third party to suppliers by saying which kinds exist, how each is
 * read and which rows and columns show it. recorridoProveedor is the one place where a kind is
 * matched to its reader, and both the document lists and the statistics go through it, so they
 * read a kind in the same way. The description's callbacks lead back to LeerDocumentosProveedor
 * and CalcularEstadisticasProveedor with their own copy of the settings. The statistics callback
 * also shares the description's store of documents already read. Rows and columns refer to kinds
 * by position in ClasesDocumentosProveedor.
 */
#include "masters/HistorialProveedores.h"

#include "core/RegistroVentanas.h"

namespace brv {

namespace {

// The texts identify the kinds everywhere below: they are compared, handed to the readers, looked
// up in the kinds list to get positions, and some also serve as chart titles.
const QString kPedidosProveedor = QStringLiteral("Pedidos a Proveedores");
const QString kAlbaranesProveedor = QStringLiteral("Albaranes de Compra");
const QString kFacturasProveedor = QStringLiteral("Facturas de Compra");
const QString kPagosProveedor = QStringLiteral("Pagos a Proveedores");
const QString kNotasProveedor = QStringLiteral("Notas de Compra");
const QString kPagosNotasProveedor = QStringLiteral("Pagos de Notas de Compra");
const QString kRectificativasProveedor = QStringLiteral("Facturas Rectificativas de Compra");

// The answer decides three things: which reader runs, the payment flag given to
// LeerClaseHistorial, and the negative sign in the documents' balance. A new payment kind has to
// be added here to get all of them.
bool esPagoProveedor(const QString& clase)
{
    return clase == kPagosProveedor || clase == kPagosNotasProveedor;
}

// Returns a function that holds its own copy of the settings, so it can be stored and run later.
// Payments go through RecorrerEfectosTercero, which is also given the field Numero Pago; every
// other kind goes through RecorrerTotalesTercero.
RecorridoClaseHistorial recorridoProveedor(const AjustesImportes& aj)
{
    return [aj](dao::Database& bd, const QString& clase, const FiltroHistorial& f, const CadaDocumentoHistorial& cada) {
        const QString proveedor = QStringLiteral("Proveedor");
        if (esPagoProveedor(clase))
            RecorrerEfectosTercero(bd, aj, clase, QStringLiteral("Numero Pago"), proveedor, f, cada);
        else
            RecorrerTotalesTercero(bd, aj, clase, proveedor, f, cada);
    };
}

// A document with fewer figures than asked for counts as 0 instead of reading past the end: with
// one figure, position 0 returns it and position 1 returns 0.
double valorDocProveedor(const DocumentoHistorial& d, size_t i)
{
    return i < d.valores.size() ? d.valores[i] : 0.0;
}

} // namespace

const QStringList& ClasesDocumentosProveedor()
{
    // The description looks positions up by name, so this order can change without touching its
    // rows; a kind taken out, however, would be found at -1 there.
    static const QStringList c{kPedidosProveedor, kAlbaranesProveedor, kFacturasProveedor,     kPagosProveedor,
                               kNotasProveedor,   kPagosNotasProveedor, kRectificativasProveedor};
    return c;
}

// Chooses nothing by itself: the reader and the payment flag both come from the kind's name, so
// the two cannot disagree.
std::vector<DocumentoHistorial> LeerDocumentosProveedor(dao::Database& bd, const AjustesImportes& aj,
                                                        const QString& clase, const FiltroHistorial& filtro)
{
    return LeerClaseHistorial(bd, recorridoProveedor(aj), clase, esPagoProveedor(clase), filtro);
}

// Gives the general calculation the four kinds in a fixed order, invoices, payments, notes and
// payments of notes, since only their place in the braces tells them apart. The function passed
// last supplies the extra amount for the balance: invoices 1000, notes 200, rectifying invoices
// -100, paid payments 600 and paid note payments 50 leave 450.
std::vector<double> CalcularEstadisticasProveedor(const AjustesImportes& aj,
                                                  const std::vector<EmpresaRecorrida>& empresas,
                                                  const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos)
{
    // The rectifying invoices enter the balance.
    return CalcularEstadisticasTercero(
        empresas, filtro, leidos, recorridoProveedor(aj),
        {kFacturasProveedor, kPagosProveedor, kNotasProveedor, kPagosNotasProveedor},
        [](const SumarClaseTercero& sumar) {
            double rectificativas = 0;
            // Figure 0 is the document's total and is added with its own sign, so totals of -50
            // and -20 return -70 and lower the balance.
            sumar(kRectificativasProveedor,
                  [&](const DocumentoHistorial& d) { rectificativas += valorDocProveedor(d, 0); });
            return rectificativas;
        });
}

DescripcionHistorial DescripcionHistorialProveedor(const AjustesImportes& aj)
{
    DescripcionHistorial d;
    d.nombreRegistro = QStringLiteral("proveedor ");
    d.nombreDocumentos = QStringLiteral("Proveedor");
    for (const QString& nombre : ClasesDocumentosProveedor()) {
        ClaseHistorial c;
        c.nombre = nombre;
        // Captured by value because the tabs call the reader after this function has returned.
        c.leer = [aj, nombre](dao::Database& bd, const FiltroHistorial& f) {
            return LeerDocumentosProveedor(bd, aj, nombre, f);
        };
        // Only invoices and notes open the months; payments never do.
        c.abreMes = nombre == kFacturasProveedor || nombre == kNotasProveedor;
        // The rectifying invoices have a window of their own, which the
        // document kinds' table does not name.
        c.ventana = nombre == kRectificativasProveedor ? QStringLiteral("frmFacRectificativasCompras")
                                                       : FormularioDeDocumento(nombre);
        // Invoices, notes and rectifying invoices match neither branch and keep the default sign
        // of ClaseHistorial.
        if (esPagoProveedor(nombre))
            c.signo = -1; // every payment listed, paid or pending, is subtracted
        else if (nombre == kPedidosProveedor || nombre == kAlbaranesProveedor)
            c.signo = 0; // listed with their totals, owed nothing
        d.clases.push_back(std::move(c));
    }
    // Rows and columns need a kind's position as an int. Taking it from the list by name keeps
    // them right when the list is reordered.
    auto clase = [](const QString& n) { return int(ClasesDocumentosProveedor().indexOf(n)); };
    // The underscore in not_ is needed because not is a reserved word in C++.
    const int fac = clase(kFacturasProveedor), pag = clase(kPagosProveedor), not_ = clase(kNotasProveedor),
              pno = clase(kPagosNotasProveedor);
    using F = FormatoCifra;
    auto fila = [](const QString& titulo, int clase, int valor, FormatoCifra formato) {
        return FilaEstadistica{titulo, clase, valor, formato, {}};
    };
    // The rows must follow FilaEstadisticaProveedor, the order of the calculated figures. Invoices
    // and notes are counted with -1, whereas payments use the vePagado and veImportePagado figures
    // because only paid ones count: paid payments of 100 and 50 and a pending one of 30 show as 2
    // and 150.
    d.estadisticas = {fila(QStringLiteral("Saldo Actual"), 0, 0, F::Importe),
                      fila(QStringLiteral("Nº Total Facturas"), fac, -1, F::Entero),
                      fila(QStringLiteral("Importe Total Facturas"), fac, 0, F::Importe),
                      fila(QStringLiteral("Nº Total Pagos"), pag, vePagado, F::Entero),
                      fila(QStringLiteral("Importe Total Pagos"), pag, veImportePagado, F::Importe),
                      fila(QStringLiteral("Nº Total Notas"), not_, -1, F::Entero),
                      fila(QStringLiteral("Importe Total Notas"), not_, 0, F::Importe),
                      fila(QStringLiteral("Nº Total Pagos de Notas"), pno, vePagado, F::Entero),
                      fila(QStringLiteral("Importe Total Pagos de Notas"), pno, veImportePagado, F::Importe),
                      fila(QStringLiteral("Fecha Ultima Factura"), fac, 0, F::Fecha),
                      fila(QStringLiteral("Importe Ultima Factura"), fac, 0, F::Importe),
                      fila(QStringLiteral("Fecha Primera Factura"), fac, 0, F::Fecha),
                      fila(QStringLiteral("Importe Primera Factura"), fac, 0, F::Importe)};
    d.anchoEstadisticas = 3000; // "Importe Total Pagos de Notas" whole on screen
    // The callback keeps its own copy of the pointer to the store of read documents, so the store
    // lives as long as the callback does. Giving d.leidos another store after this line would
    // leave the statistics filling the earlier one.
    d.calcularEstadisticas = [aj, leidos = d.leidos](const std::vector<EmpresaRecorrida>& e,
                                                      const FiltroHistorial& f) {
        return CalcularEstadisticasProveedor(aj, e, f, leidos.get());
    };
    // The counts wide enough for a mean in the general number format (1,33333333333333).
    auto columna = [](const QString& titulo, int ancho, int clase, int valor, FormatoCifra formato) {
        return ColumnaAcumulado{titulo, ancho, clase, valor, formato, {}};
    };
    d.acumulados = {columna(QStringLiteral("Nº Facturas"), 2000, fac, -1, F::Cuenta),
                    columna(QStringLiteral("Importe Facturas"), 2300, fac, 0, F::Importe),
                    columna(QStringLiteral("Nº Pagos"), 2000, pag, vePagado, F::Cuenta),
                    columna(QStringLiteral("Importe Pagos"), 2300, pag, veImportePagado, F::Importe),
                    columna(QStringLiteral("Nº Notas Compra"), 2000, not_, -1, F::Cuenta),
                    columna(QStringLiteral("Importe Notas de Compra"), 2900, not_, 0, F::Importe),
                    columna(QStringLiteral("Nº Pagos de Notas"), 2000, pno, vePagado, F::Cuenta),
                    columna(QStringLiteral("Importe Pagos de Notas"), 2900, pno, veImportePagado, F::Importe)};
    // The numbers are positions in d.acumulados, where counts and amounts alternate: 1, 3, 5 and 7
    // are the amount columns. A column inserted there shifts them.
    d.series = {{kFacturasProveedor, 1}, {kPagosProveedor, 3}, {kNotasProveedor, 5}, {QStringLiteral("Pagos de Notas"), 7}};
    const int anchoImporte = aj.MonedaDual ? 2100 : 1100;
    // Wide enough for the longest kind and a whole date in the screen's font.
    d.documentos = {{QStringLiteral("Documento"), 3300, false, OrigenColumna::Clase},
                    {QStringLiteral("Numero"), 850, true, OrigenColumna::Numero},
                    {QStringLiteral("Fecha"), 1500, false, OrigenColumna::Fecha},
                    {QStringLiteral("Importe"), anchoImporte, true, OrigenColumna::Valor, 0, F::Importe}};
    return d;
}

} // namespace brv
