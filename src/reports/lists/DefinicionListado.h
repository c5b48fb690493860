#pragma once
// What the list window holds for one list, as a plain value: the table and
// the document kind, the predefined list, the field catalogue (the table's
// own fields, its calculated fields, the document entries) with the entries
// chosen, the four selection rows, the order, the four options and the
// captions. The window shows a definition and reads one back from its
// controls; the set-up fills one, the builder lists one and the custom list
// files keep one.
//
// The catalogue's calculated fields and document entries are named here,
// with the type word each one is summed, aligned and ranged by.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace brv {

// The tax rates in force when the window loads: the five VAT and the five
// equivalence-surcharge slots (slot 0 holds 0). The rate entries of the
// document totals are named after them.
struct TasasListado {
    std::array<double, 5> iva{};
    std::array<double, 5> recargo{};
    // The open company's rates.
    static TasasListado Empresa();
};

// A rate entry: the prefix ("Base", "IVA", "RE"), a blank, the rate in its
// shortest text with the program's decimal separator, and "%" ("Base 21%",
// "RE 5,2%").
QString NombreTasa(const QString& prefijo, double tasa);
// The fifteen rate entries: "Base " + rate + "%" for the five VAT slots, then
// "IVA " for the same slots, then "RE " for the five surcharge slots.
QStringList EntradasTasas(const TasasListado& tasas);
// Whether the name is one of the 25 document totals: the ten from "Suma
// Bruto" to "Total" and the fifteen rate entries (exactly as written).
bool EsTotalDocumento(const QString& nombre, const TasasListado& tasas);

// The calculated fields a table offers, in their order; none for a table
// without them. Every one is offered: those that count notes too, so that no
// sale is ever out of a list.
QStringList CamposCalculadosTabla(const QString& tabla);
// The document entries of a kind ("Facturas de Venta"), in their order;
// none for a text that is no kind with entries.
QStringList EntradasDocumento(const QString& clase, const TasasListado& tasas);
// The type word of a calculated field or a document entry: "importe",
// "cantidad", "fecha" or "hora" (compared exactly); "" for any other name.
QString TipoCampoCalculado(const QString& nombre, const TasasListado& tasas);

// The kinds whose lists are document lists: their key leads every query.
bool EsListaDocumentos(const QString& clase);
// The tables the list window lists: the masters and tills of the list menus,
// the receipt and payment tables, and the header table of each document kind.
const QStringList& TablasListables();
// The kind whose header table this is ("Cabecera Facturas de Venta" gives
// "Facturas de Venta"); "" for a table that is no header.
QString ClaseDeCabecera(const QString& tabla);

// A field of the listed table, as its definition in the database gives it.
struct CampoListado {
    QString nombre;
    int tipo = 10;   // DAO field type
    int tamano = 0;  // declared size
};

// One of the four selection rows.
struct FilaSeleccion {
    bool activa = false;  // chkSeleccion(i) is 1
    QString campo;        // the text of comSeleccion(i)
    QString desde;        // txtDesde(i)
    QString hasta;        // txtHasta(i)
    int longitud = 0;     // the maximum length of both bounds; 0: none
};

struct DefinicionListado {
    // Inputs.
    QString tabla;
    QString tabla2;
    int modelo = 0;
    // The rates the rate entries were named after.
    TasasListado tasas;

    // The table's definition, in order (every field, the left-out ones too).
    std::vector<CampoListado> camposDefinicion;
    // Group 1: the table's own fields offered (rows 0 to 2 and the order).
    QStringList camposTabla;
    // listaCampos: groups 1, 2 and 3; `elegidos` has one flag per entry.
    QStringList catalogo;
    std::vector<bool> elegidos;
    // comSeleccion(3): groups 2 and 3.
    QStringList calculados;

    std::array<FilaSeleccion, 4> filas;
    QString orden;          // the text of comOrden
    bool cabecera = false;  // chkCabecera
    bool asociados = false; // chkAsociados
    bool sumas = false;     // chkSumas
    bool dual = false;      // chkDual

    // Captions the set-up gives.
    QString caption;            // the window's caption
    QString etiquetaSeleccion;  // etiCampo(1)
    QString etiquetaRegistros;  // etiCampo(5)
    bool ordenFijo = false;     // the rankings: etiCampo(2) and comOrden disabled

    // `tabla2` when it is not empty, else `tabla`.
    QString nombreListado() const { return tabla2.isEmpty() ? tabla : tabla2; }

    // Appends the name as the last entry of the catalogue and of the fourth
    // selection combo.
    void anade_campo_calculado(const QString& nombre);
    // Appends the calculated fields of `tabla`, in their order.
    void anade_campos_calculados();
    // With an index above 0: whether the catalogue entry there lies past the
    // fields of the table's definition. With 0: whether any chosen entry does.
    bool es_campo_calculado(int indice) const;
    // The type word of a calculated field or document entry (TipoCampoCalculado).
    QString tipo_campo_calculado(const QString& nombre) const;

    // The field of the definition of that name, or nullptr.
    const CampoListado* campoDefinicion(const QString& nombre) const;
    // The position of the catalogue entry of that exact name; -1 when none.
    int posicionCatalogo(const QString& nombre) const;
    // The names of the chosen entries, in catalogue order.
    QStringList elegidosEnOrden() const;
    // The maximum length of row i's bounds by the type of its field.
    int longitudDeFila(int fila) const;
};

} // namespace brv
