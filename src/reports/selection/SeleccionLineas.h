#pragma once
// The line selection: single sales or purchase document lines listed
// article by article (tickets on the sales side, then delivery notes, then
// invoices, each from the highest number down) or, for sales tickets,
// employee by employee, within typed ranges; a subtotal row per article or
// employee whose lines add up to anything, the grand totals of quantity and
// amount, and the number of lines listed.
//
// Each kind of line is read in one query joined to its header, its party
// and (tickets) its employee, for every selected article or employee at
// once, and grouped in memory; so a build costs the same few queries
// whatever the number of articles. The bounds are typed parameters, never
// query text.
//
// Every figure is rounded to the decimals it is shown with, and the sums
// add those rounded figures: the subtotal and total rows add up to the
// rows shown.

#include "reports/lists/ConstruirListado.h"

#include <QString>

#include <array>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

struct AjustesImportes;

// Range rows 0 to 5: party, article (or the field of `modelo`), date, time,
// till, employee.
enum FilaRango { kRangoTercero, kRangoArticulo, kRangoFecha, kRangoHora, kRangoCaja, kRangoEmpleado };

struct RangoSeleccion {
    bool activa = false;
    QString desde;
    QString hasta;
};

struct EntradasSeleccion {
    QString tipo;   // "Ventas" for sales, anything else purchases
    QString modelo; // "": articles by Referencia; else the Articulos field (numeric) that selects them
    std::array<RangoSeleccion, 6> rangos{};
    bool soloSubtotales = false; // "Solo Subtotales"
    bool ventas() const { return tipo == QLatin1String("Ventas"); }
};

struct SeleccionConstruida {
    CeldasListado filas{11};
    std::vector<bool> subtotal; // per row: a subtotal row (created selected)
    double cantidad = 0;        // grand totals
    double importe = 0;
    int subtotales = 0;
    bool terminado = false;     // the totals below are set
    QString sumaCantidad;       // etiNombre(50)
    QString sumaImporte;        // etiNombre(51)
    QString cuenta;             // etiCampo(5): "Documentos listados: " + lines
};

// The eleven columns of lvListados (widths in twips).
std::vector<ColumnaListado> ColumnasSeleccion(const QString& tipo);

using AvanceSeleccion = std::function<void(int porcentaje)>;

// The builds. A bound that is empty or does not read as its type, a field
// of `modelo` that Articulos does not have, or a failed read is thrown
// (ErrorNumerado) and `r` keeps no rows.
void lista_por_articulo(dao::Database& bd, const EntradasSeleccion& e, const AjustesImportes& ajustes,
                        SeleccionConstruida& r, const AvanceSeleccion& avance = {});
void lista_por_empleado(dao::Database& bd, const EntradasSeleccion& e, const AjustesImportes& ajustes,
                        SeleccionConstruida& r, const AvanceSeleccion& avance = {});

// The five document kinds a row's first column names (the rows a double
// click opens); false for a subtotal row.
bool EsClaseDocumentoSeleccion(const QString& texto);

// The list as printed on a page `anchoCm` wide. The list print leaves out a
// column that passes the page's right margin (1 cm), and the eleven columns
// of the selection pass a portrait page's: then every column and the font
// narrow alike, so that the last column, the amount, ends at the margin.
ListaImprimible AjustarListaAlAncho(ListaImprimible lista, double anchoCm);

// "Seleccion de " + tipo + ".txt": the file name the text export proposes.
QString NombreFicheroSeleccion(const QString& tipo);

// The line under the printed title: row 0's caption and its two bounds,
// whether the row is ticked or not.
QString LineaFiltroSeleccion(const QString& caption, const QString& desde, const QString& hasta);

} // namespace brv
