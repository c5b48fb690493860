#pragma once
// Printing of lists and grids on the program's printer as paginated tables
// whose columns keep their on-screen widths, with a heading on every page
// (title centred, optional company lines, two subtitles, the date, the page
// number and the underlined column headers); and the printer utilities that
// every printing routine uses.
//
// The print document stays open across calls until a call that ends it, so
// a second list can follow the first on the same page.

#include "core/ListaImprimible.h"

#include <QString>
#include <QStringList>

namespace dao { class Database; }

namespace brv {

// True when at least one printer is installed.
bool HayImpresoras();
// "No existe ninguna impresora instalada en este equipo."
void AvisarSinImpresoras();

// Gives the measuring label the printer's current font and the text; its
// width is then the text's printed width in centimetres.
void PrepararMedidaTexto(const QString& texto);

// The company fields of the optional heading lines, as they are shown.
struct DatosCabeceraEmpresa {
    QString razonSocial, domicilio, codigoPostal, poblacion, provincia, telefono1, fax, nif;
};
// The company lines switched on ("Si") in the settings Opciones\…CabeceraEmpresa.
QStringList LineasCabeceraEmpresa(const DatosCabeceraEmpresa& datos);
// The company's name and data from the first record of "Datos Empresa",
// shown as the heading shows them (the postal code with five digits).
// Errors are thrown.
DatosCabeceraEmpresa LeerDatosCabeceraEmpresa(dao::Database& bd);

// Prints a list. With lineasEmpresa the heading carries the company lines,
// read from the open company's "Datos Empresa". With cabeceraPrimeraPagina
// false the rows follow on from the current position of a document already
// in progress.
void ImprimirLista(const ListaImprimible& lista, const QString& titulo, bool soloSeleccionados,
                   const QString& subtitulo1, const QString& subtitulo2, const QString& cierre1,
                   const QString& cierre2, bool terminarDocumento, bool cabeceraPrimeraPagina,
                   bool lineasEmpresa = false);

// Prints a grid: the same as ImprimirLista, but every row prints, the heading
// has no company lines and a right-aligned text ends exactly at its column's
// right edge.
void ImprimirListaAuxiliar(const ListaImprimible& rejilla, const QString& titulo, const QString& subtitulo1,
                           const QString& subtitulo2, const QString& cierre1, const QString& cierre2,
                           bool terminarDocumento, bool cabeceraPrimeraPagina);

// The page headings, at the printer's current position.
void ImprimirCabeceraLista(const ListaImprimible& lista, const QString& titulo, int pagina,
                           const QString& subtitulo1, const QString& subtitulo2, bool lineasEmpresa = false);
void ImprimirCabeceraRejilla(const ListaImprimible& rejilla, const QString& titulo, int pagina,
                             const QString& subtitulo1, const QString& subtitulo2);

// The number of print rows of one section of a user print format: the
// highest "Vertical" of the rows the query selects, never less than 1. A
// query that cannot be opened throws.
int ContarLineasVerticales(dao::Database& base, const QString& sql);

} // namespace brv
