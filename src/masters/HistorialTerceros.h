#pragma once
// What the histories of a customer, a supplier and a sales agent read
// alike: the party's instalments (receipts, collections of notes, payments)
// with their amount in the main currency and whether they were paid, the
// party's documents of one kind with their total from the totals engine,
// the walk of one kind kept for the window or added as read, and the latest
// and the earliest invoice over the companies read. The party's code and
// the dates are always bound, never written into SQL.

#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

#include <functional>
#include <vector>

namespace brv {

struct TotalesSeleccionado;

// The figures an instalment's reader gives it (DocumentoHistorial::valores).
enum ValorEfectoTercero {
    veImporte = 0,       // the instalment's amount in the main currency
    vePagado = 1,        // 1 when "Pagado", else 0
    veImportePagado = 2, // the amount when "Pagado", else 0
};

// Hands each document read to `cada`. The document handed is reused for the
// next one: copy what is kept.
using CadaDocumentoHistorial = std::function<void(const DocumentoHistorial&)>;

// Which rows of a table (alias M) a reader takes: a condition with ?
// placeholders and their values, which are always bound.
struct CondicionTercero {
    QString donde;
    QVariantList parametros;
};

// The instalments of `tabla` whose column `tercero` is the filter's code,
// paid or pending, highest `numero` first, dated by their due date (the
// filter's period selects by it); each with the ValorEfectoTercero figures,
// the amount rounded in its own currency and converted to the main one.
void RecorrerEfectosTercero(dao::Database& bd, const AjustesImportes& aj, const QString& tabla, const QString& numero,
                            const QString& tercero, const FiltroHistorial& filtro, const CadaDocumentoHistorial& cada);
// The same for the instalments that satisfy `condicion` (on alias M).
void RecorrerEfectosCondicion(dao::Database& bd, const AjustesImportes& aj, const QString& tabla, const QString& numero,
                              const CondicionTercero& condicion, const FiltroHistorial& filtro,
                              const CadaDocumentoHistorial& cada);

// A master's own figures of each document, when its total alone is not
// enough: the further header columns read (after "Fecha", so the first of
// them is TotalesSeleccionado::columna(1)), how many figures a document
// carries, and what fills them from the totals and those columns.
struct CifrasTotalesTercero {
    QStringList columnas;
    size_t cifras = 1;
    std::function<void(const TotalesSeleccionado&, std::vector<double>& valores)> llenar;
};

// The documents of kind `clase` whose header column `tercero` is the
// filter's code, in ascending number, dated by "Fecha" (the filter's period
// selects by it); each with one figure, its total in the main currency as
// the totals engine gives it, or with the figures `cifras` fills.
void RecorrerTotalesTercero(dao::Database& bd, const AjustesImportes& aj, const QString& clase, const QString& tercero,
                            const FiltroHistorial& filtro, const CadaDocumentoHistorial& cada,
                            const CifrasTotalesTercero& cifras = {});
// The same for the documents whose header satisfies `condicion` (on alias M).
void RecorrerTotalesCondicion(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                              const CondicionTercero& condicion, const FiltroHistorial& filtro,
                              const CadaDocumentoHistorial& cada, const CifrasTotalesTercero& cifras = {});

// Walks one kind in one company file: instalments highest number first,
// documents in ascending number (as the readers above give them).
using RecorridoClaseHistorial =
    std::function<void(dao::Database&, const QString& clase, const FiltroHistorial&, const CadaDocumentoHistorial&)>;
// The kind's documents as the documents tab lists them, highest number first.
std::vector<DocumentoHistorial> LeerClaseHistorial(dao::Database& bd, const RecorridoClaseHistorial& recorrer,
                                                   const QString& clase, bool efecto, const FiltroHistorial& filtro);
// Hands `cada` the kind's documents of one company in the order the walk
// gives them: from the documents the window keeps (`leidos`, read once
// through LeerClaseHistorial) when given, else as walked, without keeping them.
void SumarClaseHistorial(dao::Database& bd, const EmpresaRecorrida& empresa, const RecorridoClaseHistorial& recorrer,
                         const QString& clase, bool efecto, const FiltroHistorial& filtro,
                         DocumentosLeidosHistorial* leidos, const CadaDocumentoHistorial& cada);

// The statistics a supplier and a zone share, in this row order: the
// balance, the invoices, their paid instalments, the notes, their paid
// instalments (count and amount of each), and the date and amount of the
// latest and the earliest invoice.
enum FilaEstadisticaTercero {
    etSaldo, etNumFacturas, etImporteFacturas, etNumEfectos, etImporteEfectos, etNumNotas, etImporteNotas,
    etNumEfectosNotas, etImporteEfectosNotas, etFechaUltimaFactura, etImporteUltimaFactura, etFechaPrimeraFactura,
    etImportePrimeraFactura, etFilas
};
// The four kinds those rows count.
struct ClasesEstadisticaTercero {
    QString facturas, efectos, notas, efectosNotas;
};
// What further kinds of one company pass add to the balance (a supplier's
// rectifying invoices); it sums them through `sumar`, which hands each
// document of a kind as the walk or the kept documents give it.
using SumarClaseTercero = std::function<void(const QString& clase, const CadaDocumentoHistorial& cada)>;
using SaldoExtraTercero = std::function<double(const SumarClaseTercero& sumar)>;
// Those rows over the companies, every pass added: instalments count only
// when "Pagado"; the balance is invoices + notes (+ the extra) − paid
// instalments; the invoice dates as Julian days, NaN (with their amounts)
// when there is none. With `leidos` the documents are taken from and kept
// there.
std::vector<double> CalcularEstadisticasTercero(const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro, DocumentosLeidosHistorial* leidos,
                                                const RecorridoClaseHistorial& recorrer,
                                                const ClasesEstadisticaTercero& clases,
                                                const SaldoExtraTercero& extra = {});

// The latest and the earliest invoice over the companies read. Within one
// company the highest number wins a tie on the date (the invoices come in
// ascending number); a later company replaces what an earlier one gave only
// when strictly later or earlier. Each invoice carries its amount and, for
// a master that shows one, a second figure (an agent's commission).
class ExtremosFacturasHistorial {
public:
    void empezarEmpresa();
    // An invoice of the company under way, in ascending number.
    void anadir(const QDate& fecha, double importe, double segundo = 0);
    void terminarEmpresa();
    // The dates as Julian days; NaN (with their figures) when no invoice was read.
    double fechaUltima() const;
    double importeUltima() const;
    double segundoUltima() const;
    double fechaPrimera() const;
    double importePrimera() const;

private:
    struct Factura {
        QDate fecha;
        double importe = 0, segundo = 0;
    };
    Factura ultima_, primera_, ultimaAqui_, primeraAqui_;
};

} // namespace brv
