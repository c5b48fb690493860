#pragma once
// The print-format designer's rules, kept apart from its window so they are
// tested without one:
//
// - the 22 document kinds a format belongs to ("Fichero"), the table each
//   kind's records live in, and the kinds that print a header only;
// - the names the field picker offers for a kind and a section: the source
//   table's columns, the catalogue's calculated names (CamposDocumento.h)
//   and the two drawing names;
// - the conversions between the designer's texts and the two format tables:
//   an element row and its thirteen grid cells, a section's lines, the QR
//   defaults of an older row and the ticket description length;
// - what the stored format holds, to tell whether another designer saved it
//   since it was shown;
// - the sample document that the preview and the test print use.

#include "core/FilasHijas.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace brv {

inline const QString kTablaFormatosImpresion = QStringLiteral("Formatos Impresion Documentos");
inline const QString kTablaCamposImpresion = QStringLiteral("Campos Impresion Documentos");

// ---- kinds ---------------------------------------------------------------------

// The 22 kinds, in the order the designer lists them: the thirteen document
// kinds (schema/ClasesDocumento.h), then the nine record kinds.
const QStringList& ClasesFormatoImpresion();
// The nine kinds whose records live in a table of the kind's own name
// ("Partes de Trabajo", the receipts and payments, "Ingresos", "Gastos").
const QStringList& ClasesRegistroFormato();
// "Tickets de Venta" to "Notas de Compra": a document kind, kept in its
// header table "Cabecera " + kind.
bool EsClaseDocumentoFormato(const QString& clase);
// The table whose columns a kind's format offers and whose last record the
// preview prints: "Cabecera " + kind for a document kind, the text itself
// for any other.
QString TablaOrigenFormato(const QString& clase);
// The record kinds, whose formats have a header section only.
bool ClaseSoloCabecera(const QString& clase);
// "Detalle de Albaranes en Factura" applies to sales invoices only.
bool ClaseConDetalleAlbaranes(const QString& clase);
// The ticket description length applies to sales tickets only.
bool ClaseConLongitudDescripcion(const QString& clase);

// ---- the field picker -----------------------------------------------------------

enum class SeccionFormato { Cabecera = 0, Detalle = 1, Pie = 2 };
// "Cabecera", "Detalle" or "Pie".
QString NombreSeccion(SeccionFormato seccion);

// The two drawing names that end every list.
inline const QString kTextoFijo = QStringLiteral("Texto Fijo");
inline const QString kLinea = QStringLiteral("Línea");
// Whether an element of that name carries a text of its own (the grid's
// "Texto" column): a fixed text and a QR code.
bool CampoConTextoPropio(const QString& campo);

// The names the picker offers for the kind and section: the source table's
// columns as given (its definition's order), the section's calculated names
// for the kind, then "Texto Fijo" and "Línea". Nothing is sorted or removed:
// a column named like a calculated name is listed twice.
QStringList CamposOfrecidos(const QString& clase, SeccionFormato seccion, const QStringList& columnasTabla);
// The columns of the kind's source table in the order of its definition;
// none when the company database has no such table (the work parts').
QStringList ColumnasTablaOrigen(dao::Database& bd, const QString& clase);

// ---- element rows and grid lines ---------------------------------------------------

// A grid line: the texts of its thirteen columns, "Campo" to "Color".
inline constexpr int kColumnasElemento = 13;
using LineaFormato = QStringList;
using LineasSecciones = std::array<std::vector<LineaFormato>, 3>;

// The thirteen texts a stored element shows: each value through
// FormatearValor (null as the empty text, yes/no as "Si" or "No"), an empty
// colour as "Negro".
LineaFormato CeldasElemento(const dao::Recordset& elemento);
// The lines of a format's sections, each in ascending "Linea". The code is bound.
LineasSecciones LeerLineasFormato(dao::Database& bd, qint32 codigo);
// The element rows of a section's lines: a line whose "Campo" is empty is
// not stored, and every stored line keeps its own number (from 1) as
// "Linea", so the lines after a blank one keep their numbers. Texts are cut
// to their columns (Campo 25, Texto 255, Alineacion 10, Fuente 25), the
// colour is kept as typed, positions read as numbers (an empty or unreadable
// text as 0), a style is set exactly when its cell reads "Si", and a size
// that is no whole number from 0 to 255 stores no size.
std::vector<ValoresFila> FilasElementos(const std::vector<LineaFormato>& lineas);
// Replaces the elements of the format's three sections by its lines, in
// one transaction; a failure rolls every section back and is thrown.
void EscribirLineasFormato(dao::Database& bd, qint32 codigo, const LineasSecciones& lineas);

// A numeric cell or box as the designer shows it again after it is typed:
// the number read (0 for an empty or unreadable text), whole numbers
// grouped in thousands, others with the decimal separator.
QString NumeroNormalizado(const QString& texto);

// What a QR box shows for a stored value: the value, or its default (35 for
// the cut, 100 for the size, 2 for the margin) when the column is null.
QString TextoQr(const QVariant& valor, const QString& porDefecto);
// The stored ticket description length: the box's number held between 1 and
// 40 while the box applies (a sales ticket), 16 otherwise.
int LongitudDescripcionAGuardar(bool aplica, const QString& texto);

// ---- what is stored ------------------------------------------------------------

// Every value of the stored format and of its elements, as one text: two
// reads give the same text exactly when nothing was changed in between.
// Nothing when no format has that code.
std::optional<QString> ContenidoFormatoGuardado(dao::Database& bd, qint32 codigo);

// ---- preview and test print -----------------------------------------------------

enum class PruebaFormato { VistaPrevia, Impresion };
// The refusal of a ticket format.
QString TextoPruebaTicket(PruebaFormato prueba);
// What is said when the kind has no record to try the format on.
QString TextoSinMuestra(const QString& clase, PruebaFormato prueba);
// The sample document of a kind: the number in the first column of the last
// row of its source table, the rows taken in the order of that column.
// Nothing when the table is empty; throws when the table cannot be read or
// the value is no number.
std::optional<qint32> NumeroMuestraFormato(dao::Database& bd, const QString& clase);

} // namespace brv
