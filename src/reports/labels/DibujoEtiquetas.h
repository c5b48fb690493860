#pragma once
// One label drawn on the print surface at its place on the sheet: address
// labels of customers, suppliers, employees and agents, free single labels,
// and article labels in four models (bar code, reference, description and
// a price level, with the amount in the other currency when asked).
//
// The sheet settings and the font are those a run read as it began (a change
// in the options applies from the next print on); lines go down
// the label one font height and a fifth apart and stop above its bottom
// margin. Positions are twips from the sheet's top left corner: label k of
// a row starts (k − 1) label widths right of the left margin, row r
// (r − 1) label heights below the top margin.

#include "reports/labels/OpcionesEtiquetas.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <map>

namespace brv {

class SuperficieImpresion;

// What the drawing reads of the label window, taken once per run.
struct EstadoEtiquetas {
    QString tabla;                 // "Articulos", "Solo", or the table of an address label
    bool datosEnvio = false;       // "Usar Datos de Envío" shown and ticked
    std::array<QString, 4> lineas; // the four lines of a single label
    int modelo = 2;                // the label model chosen, 1 to 4; 0 none
    QString pvp2 = QStringLiteral("PVP1 con IVA"); // price level of model 2
    QString pvp3 = QStringLiteral("PVP1 con IVA"); // price level of model 3
    bool dual = false;             // prices in both currencies
};

// Where the text of a label goes, in twips.
struct PosicionEtiqueta {
    double XTexto = 0;  // left edge of every line
    double YTexto = 0;  // top of the line printed last
    double YLimite = 0; // every line must end above this
    double T = 200;     // the font's height: its size in points × 20
};

// The fields of the record a label shows, as display text ("" for a field
// the record lacks). A run hands over the row it has just read, so no field
// is sought again; without a row they are read by key (LeerCampoTabla).
using CamposEtiqueta = std::function<QString(const QString& campo)>;
CamposEtiqueta CamposPorClave(const QString& tabla, const QVariant& clave);

// What the labels of one run share: the sheet as the run began, and the tax
// rates read so far by their code.
struct ContextoEtiquetas {
    HojaEtiquetas hoja = HojaEtiquetas::Leer();
    std::map<qint32, double> tasas;
    // The VAT rate of the tax type; 0 for one that does not exist.
    double tasa(qint32 tipo);
};

// The place of the label at row `Fila` and column `Columna` (from 1) on that sheet.
PosicionEtiqueta PosicionDeEtiqueta(const HojaEtiquetas& h, qint16 Fila, qint16 Columna);

// The line rule: the next line goes T + Int(T / 5) lower; when it would
// reach the bottom limit, false and nothing printed (the label ends there).
bool imprime_siguiente_linea(SuperficieImpresion& s, PosicionEtiqueta& p, const QString& Texto);

// The price line's text after "PVP: " for the article and price level
// ("PVP1 con IVA" or "PVP 1" to "PVP 9"): the amount with the decimals of
// the main currency, and with `dual` the other currency's amount after it.
QString TextoPrecioEtiqueta(const QString& referencia, const QString& nivel, bool dual);
QString TextoPrecioEtiqueta(const CamposEtiqueta& articulo, ContextoEtiquetas& c, const QString& nivel, bool dual);

// Draws one label of `CodigoEtiqueta` at that row and column of the run's
// sheet, from the record's fields (read by the code when none are given).
// False when it is an article label whose bar code was left out because the
// reference holds characters Code 39 cannot carry; true otherwise. Errors
// of the surface reach the caller.
bool imprime_etiquetas(SuperficieImpresion& s, ContextoEtiquetas& c, const EstadoEtiquetas& e,
                       const QString& CodigoEtiqueta, qint16 Fila, qint16 Columna, const CamposEtiqueta& campos = {});

} // namespace brv
