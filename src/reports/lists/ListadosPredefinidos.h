#pragma once
// The predefined lists and reports of the list window, numbered 8101 to
// 8904, as one table: each one's caption, the catalogue entries it selects,
// the selection rows it fills with their default ranges, its order, whether
// it shows sums, and whether its order is fixed (the rankings). Applying one
// to a definition the set-up has filled is `aplica_listado_predefinido`.

#include "reports/lists/DefinicionListado.h"

#include <QDate>

#include <vector>

namespace brv {

// A bound that the set-up works out when the window loads.
enum class LimiteCalculado {
    Fijo,           // the text as written
    Hoy,            // today, "dd-mm-yyyy"
    Ayer,           // yesterday, "dd-mm-yyyy"
    PrimeroDelMes,  // "01-" + month + "-" + year (no leading zero on the month)
    FinDelMes,      // last day + "-" + month + "-" + year
    TrasClienteTarjeta, // the card-sales customer's code plus one
};

struct LimitePredefinido {
    LimiteCalculado clase = LimiteCalculado::Fijo;
    const char* texto = "";
};

struct FilaPredefinida {
    int fila;
    const char* campo;
    LimitePredefinido desde;
    LimitePredefinido hasta;
    int longitud;
};

// How the caption is made.
enum class CaptionPredefinido {
    Fijo,         // the text as written
    Pendientes,   // tabla2 + " Pendientes"
    Beneficio,    // "Beneficio obtenido en " + the first word of tabla2
};

// A group of entries selected by rate rather than by name.
enum class GrupoTasas { BasesIva, CuotasIva, RecargosDe0_5_1_4 };

struct ListadoPredefinido {
    int modelo;
    CaptionPredefinido clase;
    const char* caption;
    std::vector<const char*> campos;
    std::vector<GrupoTasas> tasas;
    std::vector<FilaPredefinida> filas;
    const char* orden; // nullptr: the first field stays
    bool sumas;
    bool ranking;
};

// Every predefined list, by model.
const std::vector<ListadoPredefinido>& ListadosPredefinidos();
// The predefined list of that number, or nullptr (8109, 8112 and any number
// that has none).
const ListadoPredefinido* BuscarListadoPredefinido(int modelo);

// What the set-up takes from the moment the window loads.
struct EntornoPredefinido {
    QDate hoy;
    qint32 codigoClienteTarjeta = 0;
};

// The text of a predefined bound.
QString TextoLimite(const LimitePredefinido& limite, const EntornoPredefinido& entorno);
// The entry names a predefined list selects in this definition's catalogue.
QStringList NombresPredefinidos(const ListadoPredefinido& p, const DefinicionListado& d);

// Applies the predefined list of `d.modelo` (nothing for 0 or a number
// without one): caption, entries, rows, order, sums, fixed order. A row whose
// field the table does not offer is left off, and an order field it does not
// offer leaves the order as it was: neither can be listed.
void aplica_listado_predefinido(DefinicionListado& d, const EntornoPredefinido& entorno);

} // namespace brv
