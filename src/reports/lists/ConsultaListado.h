#pragma once
// A list definition turned into its one query: the chosen entries sorted
// into table fields (the query's columns, the key first whenever anything is
// worked out per record), document totals and calculated fields; the ranges
// of rows 0 to 2 as conditions whose bounds are typed parameters, never
// query text; the fixed conditions of the stock lists; the order.
//
// A bound is read as its field's type: a text as typed; a date, or a time of
// day for "Hora", day first as the program reads dates; a yes/no as -1 or 0
// (or "Si" and "No"); a number with the program's separators ("1.234" is the
// window's 1234, "12,5" twelve and a half) or else with a point for its
// decimals ("0.1", one tenth, as list 8113 presets it). Row 3's bounds are
// read the same way, keeping their decimals.

#include "reports/lists/DefinicionListado.h"

#include <QVariant>

#include <optional>

namespace brv {

enum class FalloConsulta {
    Ninguno,
    SinCampos, // nothing to list: "Debe seleccionar algún campo para listar."
    Rellene,   // a bound or the order cannot be read: "Rellene los Campos de Busqueda"
};

struct ConsultaListado {
    FalloConsulta fallo = FalloConsulta::Ninguno;
    QString sql;
    QVariantList parametros;
    // The rows' conditions on the header alias M (with the same parameters),
    // for the totals of the listed documents.
    QString dondeDocumentos;
    QStringList campos;      // the query's columns, in order
    int camposListados = 0;  // the first ones, listed; the rest are read for a rule only
    QStringList totales;     // document totals, in catalogue order
    QStringList calculados;  // calculated fields, in catalogue order
    bool listaDocumentos = false;
    // Row 3's range, read: active when it ranges over a listed total or field.
    QString filtro;          // the name ranged over; "" when row 3 is off
    QVariant filtroDesde, filtroHasta; // numbers, or dates for a "fecha" field
};

ConsultaListado ConsultaDeListado(const DefinicionListado& d);

// A bound of a field of that type; nothing when it cannot be read so.
std::optional<QVariant> LeerLimite(const CampoListado& campo, const QString& texto);
// A numeric bound: the program's separators, else a point for the decimals.
std::optional<double> LeerNumeroLimite(const QString& texto);

// The lists that keep only the records whose balance exceeds their risk.
bool EsListaRiesgo(int modelo);

} // namespace brv
