#pragma once
// The outputs of a built list: the print of the list (with the sums strip
// after it in the same print job when it is shown), the print of the chosen
// rows, the text file (with the sums), the HTML page and the spreadsheet
// cells. Each takes the list as the window last built it and never builds.

#include "core/ListaImprimible.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace brv {

// What the outputs take from the window.
struct SalidaListado {
    ListaImprimible lista;      // lvListados, its rows' choice included
    ListaImprimible sumas;      // lvSumas
    bool sumasVisibles = false;
    QString titulo;             // the window's caption
    QString lineaCuenta;        // etiCampo(5) when shown, else ""
    QString lineaSeleccion;     // row 0's field and range when ticked, else ""
    bool cabeceraEmpresa = false;
};

// The print routine, with ImprimirLista's arguments (core/ImprimirListas.h).
using ImpresionLista = std::function<void(const ListaImprimible& lista, const QString& titulo, bool soloSeleccionados,
                                          const QString& subtitulo1, const QString& subtitulo2, const QString& cierre1,
                                          const QString& cierre2, bool terminarDocumento, bool cabeceraPrimeraPagina,
                                          bool lineasEmpresa)>;
// ImprimirLista itself.
ImpresionLista ImpresionListaPrograma();

// Row 0's line for the printed heading: field, " ", "Desde:" + from, " ",
// "Hasta:" + to; "" when the row is off.
QString LineaSeleccionListado(bool activa, const QString& campo, const QString& desde, const QString& hasta);

// One print job per copy: the list, and the sums strip after it when shown.
// Nothing with no copies.
void imprime_listado(const SalidaListado& s, int copias, const ImpresionLista& imprimir);
// One print job per copy with the chosen rows alone, with no selection line,
// count, sums or company lines.
void imprime_seleccion(const SalidaListado& s, int copias, const ImpresionLista& imprimir);
// The text file, with the sums rows while the strip is shown.
void listado_en_fichero(const SalidaListado& s, const QString& ruta);
// The HTML page, without the sums.
void listado_en_web(const SalidaListado& s, const QString& ruta);
// The spreadsheet's cells: the headings, then one row per list row.
QList<QStringList> CeldasHojaListado(const ListaImprimible& lista);

} // namespace brv
