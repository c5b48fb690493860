#pragma once
// The import of master data from a spreadsheet: a workbook's sheet (the
// first row the column names, one record per further row) written into one
// table of the open company, the sheet's columns assigned to the table's
// fields, each row matched by the table's first index through the keyed
// import that the import from another company also uses (ImportacionClaves).
//
// An import changes nothing unless every row is good. Each row is checked
// before anything is written: every text fits its field, numbers, dates
// and yes/no values come from the cell's own type (a text that reads as
// one is taken too). The rows that are not good are listed with their
// sheet row, column and reason, and the database is left as it was. A row
// whose key cell is empty names no record: it is passed over, and counted,
// whatever its other cells hold. The questions of "Preguntar" are all
// asked before the transaction, then every row is written in one transaction, which a failure rolls
// back whole. Price-only updates the prices of the articles there are and
// skips, counting them, the codes the table lacks. Keys keep their text
// as the sheet holds it ("007" stays "007").

#include "company/ImportacionClaves.h"
#include "platform/office/LibroXlsx.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace brv::importacion {

// The kinds of data, in the order the window offers them; the text is the table's name.
struct ClaseImportacion {
    QString texto;
    bool precios; // price-only may be chosen
    bool lineas;  // each row is a new numbered line of its article
};
const std::array<ClaseImportacion, 5>& ClasesImportacion();
const ClaseImportacion* ClaseImportacionDeTexto(const QString& texto);

// The fields the mapping lists for a table: every one in definition order,
// less "Linea".
QStringList CamposAsignables(dao::Database& bd, const QString& tabla);
// The key field: the first field of the table's first index.
QString CampoClave(dao::Database& bd, const QString& tabla);

// A workbook opened for import: an .xlsx as it is, an older workbook (.xls,
// .ods) turned into .xlsx first (LibreOffice, or a clear reason without it).
class LibroOrigen {
public:
    // Throws ErrorNumerado with the reason.
    explicit LibroOrigen(const QString& ruta);
    ~LibroOrigen();
    LibroOrigen(LibroOrigen&&) noexcept;
    LibroOrigen& operator=(LibroOrigen&&) noexcept;
    const QString& ruta() const { return ruta_; }
    QStringList hojas() const { return libro_.hojas(); }
    const xlsx::LibroXlsx& libro() const { return libro_; }

private:
    QString ruta_;
    std::unique_ptr<QTemporaryDir> convertido_;
    xlsx::LibroXlsx libro_;
};

// A sheet loaded: the column names of its first row and its data rows,
// the cells kept as the workbook reader keeps them (only those that hold a
// value take memory).
struct HojaOrigen {
    QStringList columnas;    // row 0's texts, one per column
    xlsx::CeldasHoja celdas; // the used range, its row 0 the column names
    int primeraFilaHoja = 1; // the sheet row (from 1) of the column names
    // The data rows, the empty ones among them included.
    size_t numeroFilas() const { return celdas.empty() ? 0 : size_t(celdas.filas() - 1); }
    // The cell of data row i in column c.
    const xlsx::Celda& celda(size_t i, int columna) const { return celdas.celda(int(i) + 1, columna); }
    // The sheet row of data row i, as the spreadsheet numbers it.
    int filaHoja(size_t i) const { return primeraFilaHoja + 1 + int(i); }
};
// Throws ErrorNumerado naming the sheet when the workbook lacks it.
HojaOrigen CargarHojaOrigen(const LibroOrigen& libro, const QString& hoja);

// What the preview shows in a cell.
QString TextoCelda(const xlsx::Celda& celda);

// One field of the mapping and the sheet column assigned to it ("": none).
struct Asignacion {
    QString campo;
    QString columna;
};

struct OpcionesImportacion {
    QString clase; // the table
    std::vector<Asignacion> asignaciones;
    Sobreescritura modo = Sobreescritura::Si; // "Si", "No" or "Preguntar"
    bool soloPrecios = false;
    // "Preguntar": whether the record whose key shows as the text is overwritten.
    std::function<bool(const QString&)> preguntar;
    // The share of the rows written so far, 0 to 100.
    std::function<void(int)> progreso;
};

// A row that is not good, by its sheet row and column.
struct FilaErronea {
    int fila = 0;
    QString columna;
    QString motivo;
};

struct ResultadoImportacion {
    int importados = 0;   // records stored
    int existentes = 0;   // rows of a key the table holds that were left as they were
    int desconocidos = 0; // price-only rows of a code the table lacks
    int vacias = 0;       // rows with nothing in any assigned column
    int sinClave = 0;     // rows with something but an empty key cell: passed over
    std::vector<FilaErronea> errores; // when there are any, nothing was written
};

// The assigned column of the key field, by its position in the sheet; -1
// when the key field has no column, or one the sheet lacks.
int ColumnaDeClave(const HojaOrigen& hoja, const OpcionesImportacion& o, const QString& campoClave);

// Checks every row and, when all are good, writes them into the company
// file in one transaction, on a handle of its own. A cell is taken only as
// the record windows would take it: a text with a character no text may
// hold (a NUL, a control character; a memo keeps tabs and line breaks), a
// number that is not finite or lies past the bound of an amount, a date
// outside 1-1-1900 to 31-12-9999 make the row one that is not good. A
// failure inside the transaction throws, with nothing written.
ResultadoImportacion ImportarHoja(const QString& ficheroEmpresa, const HojaOrigen& hoja, const OpcionesImportacion& o);

// The next line number of an article in a line table: its highest "Linea"
// plus 1, 1 for an article without lines, 0 when the query cannot be run.
// Reads on a handle of its own, so lines written in the open transaction count.
qint16 devolverLineaTalla(const QString& articulo, const QString& tabla);

// The errors as the user is told them, at most `cuantos` rows of them.
QString TextoErrores(const std::vector<FilaErronea>& errores, int cuantos = 15);

} // namespace brv::importacion
