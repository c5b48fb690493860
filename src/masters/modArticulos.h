#pragma once
// The article record and its rules, kept apart from the article window so
// they are tested without one: every column of `Articulos` with its type and
// the field box that shows it; the record held as typed values (a stock or a
// price goes from the row to the row as a number, never through the text a
// box shows); the article's further bar codes; the checks and rows of a
// delete; the proposed reference of a new article; the names of the files
// the window writes (the picture, the bar-code spreadsheet).

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

namespace brv {

inline const QString kTablaArticulos = QStringLiteral("Articulos");
inline const QString kTablaBarras = QStringLiteral("Articulos por Codigos de Barras");
inline const QString kTablaCompuestos = QStringLiteral("Articulos Compuestos");

// A column of `Articulos` as the window writes it.
struct ColumnaArticulo {
    QString nombre;
    int tipo = dao::dbText; // dao::dbText, dbLong, dbInteger, dbSingle, dbDouble, dbDate, dbBoolean, dbMemo
    int campo = -1;         // the bdCampo box that shows it; -1 for a combo, a check box or a colour
};

// Every column the window shows or writes, in the order of the record,
// except `Preguntar Precio` (no control of the window sets it, so a save
// keeps what the row holds) and the options of a composite article.
const std::vector<ColumnaArticulo>& ColumnasArticulo();
// The column shown in box `campo`; null when the box shows none.
const ColumnaArticulo* ColumnaDeCampo(int campo);

// The boxes of the nine prices without VAT and their companions with VAT,
// and the two purchase prices with theirs.
inline constexpr int kCampoPVP1 = 15;        // PVP 1 .. PVP 9: 15 .. 23
inline constexpr int kCampoPVP1ConIva = 60;  // 60 .. 68
inline constexpr int kCampoUltimoPrecio = 30, kCampoUltimoPrecioConIva = 69;
inline constexpr int kCampoPrecioMedio = 37, kCampoPrecioMedioConIva = 70;
// The box with VAT of a price box without VAT, and back; -1 for any other box.
int CompaneroConIva(int campoSinIva);
int CompaneroSinIva(int campoConIva);
// value × IVA / 100 + value, and its inverse value / (IVA / 100 + 1). A rate
// of -100 % leaves no price without VAT: the inverse throws ErrorNumerado 11.
double PrecioConIva(double sinIva, double iva);
double PrecioSinIva(double conIva, double iva);
// The plain text of a price without VAT (and of a measure, a weight, a
// margin): a whole value grouped with no decimals, any other with up to
// seven significant digits. Only the text is shortened; the value stays.
QString TextoPrecioSimple(double valor);

// The article as typed values, column name → value.
class RegistroArticulo {
public:
    // A new article: every number 0, every text empty, the dates empty, the
    // look of its touch button at the table's defaults.
    RegistroArticulo();
    // The row the recordset stands on.
    static RegistroArticulo Leer(const dao::Recordset& rs);

    QVariant valor(const QString& columna) const;
    void fijar(const QString& columna, const QVariant& valor);
    // A text typed in a box, converted as its column's type converts it (an
    // empty text is 0 for a number and the empty date for a date). A text
    // that is no date leaves the date as it was and answers false.
    bool fijarTexto(const ColumnaArticulo& columna, const QString& texto);
    // The text a box shows for its column (prices with the main currency's decimals).
    QString texto(const ColumnaArticulo& columna) const;
    // Writes every column but the key into the row open for writing.
    void Escribir(dao::Recordset& rs) const;

    // ---- The prices with VAT (boxes 60 to 70), held beside the stored
    // prices while the article is edited and never stored. Each side keeps
    // the number typed or worked out, so no price passes through the text
    // of a box.
    double precioConIva(int campoConIva) const;
    // Every price with VAT worked out from its stored price (an article shown).
    void calcularPreciosConIva(double iva);
    // A price without VAT typed: stored as typed, its companion worked out.
    void fijarPrecioSinIva(int campoSinIva, double neto, double iva);
    // A price with VAT typed: kept as its box shows it (rounded to the main
    // currency's decimals; the average purchase price as typed), and the
    // price without VAT worked out from that shown value.
    void fijarPrecioConIva(int campoConIva, double bruto, double iva);
    // Another tax type: every price with VAT stays, rounded to the main
    // currency's decimals, and every price without VAT is worked out from it
    // at the new rate. Going back and forth moves no price, since each is
    // worked from the held price with VAT. Nothing changes when the rate
    // leaves no price (-100 %): that throws.
    void cambiarTipoImpuesto(qint32 tipo, double iva);
    // Price n (1 to 9) from the last purchase price and its margin: cost +
    // cost × margin / 100, rounded to the main currency's decimals as its
    // box shows it; its companion with VAT follows at once. Returns false,
    // changing nothing, for n outside 1 to 9.
    bool ajustarPrecioSegunBeneficio(int n, double iva);
    // Price n (1 to 9) set from outside (the total of the article's
    // components), its companion with VAT following.
    bool fijarPVP(int n, double precio, double iva);

private:
    std::map<QString, QVariant> valores_;
    std::map<int, double> conIva_; // box 60 .. 70 → price with VAT
};

// Reads the tax rate (`IVA`) of a tax type; 0 when it does not exist.
double IvaDeTipo(dao::Database& bd, qint32 tipo);

// The reference offered to a new article: the table's next number with
// leading zeros up to seven digits when it has fewer than five, a longer
// number as it is, and nothing when the next code is no number.
QString ReferenciaPropuesta(const QString& siguiente);

// ---------------------------------------------------------------- bar codes

struct LineaBarras {
    QString codigo, descripcion, notas;
    bool vacia() const { return codigo.isEmpty() && descripcion.isEmpty(); }
    bool operator==(const LineaBarras&) const = default;
};
inline constexpr int kLargoCodigoBarras = 25, kLargoDescripcionBarras = 60, kLargoNotasBarras = 40;

// The article's lines, in line order (gaps closed).
std::vector<LineaBarras> LeerBarrasArticulo(dao::Database& bd, const QString& referencia);
// Replaces the article's lines: a line without code and description is
// skipped and keeps its place in the numbering. Runs inside the caller's
// transaction; a line that cannot be stored throws.
void EscribirBarrasArticulo(dao::Database& bd, const QString& referencia, const std::vector<LineaBarras>& lineas);

// ---------------------------------------------------------------- delete

// The composite articles this article is a component of, one "reference - description" each, by reference.
QStringList CompuestosQueLoLlevan(dao::Database& bd, const QString& referencia);
// How many component lines the article itself has.
int ComponentesDelArticulo(dao::Database& bd, const QString& referencia);
// How many lines of sales and purchase documents and tickets carry the article.
qint64 LineasDocumentosDelArticulo(dao::Database& bd, const QString& referencia);
// The questions of the delete after its confirmation: the composites that
// use the article, then its own components. Empty when none applies.
QString PreguntaComponente(const QStringList& compuestos);
QString PreguntaCompuesto(int componentes);
// Inside the delete's transaction: the article's component lines and its
// bar codes (the rows where it is a component of others stay).
void BorrarDependientesArticulo(dao::Database& bd, const QString& referencia);

// ---------------------------------------------------------------- files

// The base name of the article's picture file: the reference without path
// separators, "..", or any character a file name cannot hold.
QString NombreImagenArticulo(const QString& referencia);
// "barras_" + the reference with every character a file name cannot hold
// (separators included) turned into "_" + ".xlsx", in the folder given.
QString FicheroBarrasExcel(const QString& carpeta, const QString& referencia);

} // namespace brv
