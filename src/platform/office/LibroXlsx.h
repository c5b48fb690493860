#pragma once
// Reading an Excel workbook (.xlsx, Office Open XML) through the ZIP and
// XML layers: the names of its sheets in workbook order, and one sheet's
// cells with the value each holds as its type says, not as some program
// would display it: a text stays the text it is ("007" keeps its zeros),
// a number is a number, a date (a number under a date format) is a date,
// a logical value a Boolean, and an error cell says it is one.
//
// The cells come as the sheet's used range, from its first to its last
// row and column that hold a value, kept sparse: the memory a sheet takes
// grows with the cells it holds, not with where they stand (one value in
// the last cell of the sheet, XFD1048576, is one cell). A reference past
// the sheet's last column (XFD) or row (1048576) is refused, naming it.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace brv::xlsx {

// The error number of a file that is no workbook this reader can read, or
// a sheet the workbook lacks (the database engine's "not in the expected format").
inline constexpr int kErrorLibro = 3274;

struct Celda {
    enum class Tipo { Vacia, Texto, Numero, Fecha, Logico, Error };
    Tipo tipo = Tipo::Vacia;
    // QString for Texto (and the error's code, "#N/A", for Error), double
    // for Numero, QDateTime for Fecha, bool for Logico; null for Vacia.
    QVariant valor;
};

// The sheet's last column and row, from 0 (XFD, 1048576).
inline constexpr int kUltimaColumna = 16383;
inline constexpr int kUltimaFila = 1048575;

// A sheet's used range: its size, and only the cells that hold a value.
// Rows and columns are counted from the range's first (0).
class CeldasHoja {
public:
    struct CeldaEn {
        int columna;
        Celda celda;
    };
    struct FilaConCeldas {
        int fila;
        std::vector<CeldaEn> celdas; // by column
    };

    bool empty() const { return filas_ == 0; }
    int filas() const { return filas_; }
    int columnas() const { return columnas_; }
    // Where the range starts in the sheet (0 for row 1 and column A).
    int primeraFila() const { return primeraFila_; }
    int primeraColumna() const { return primeraColumna_; }
    // The cell at that place of the range: an empty one where the sheet has none.
    const Celda& celda(int fila, int columna) const;
    // One row of the range, as wide as the range.
    std::vector<Celda> fila(int fila) const;
    // The rows that hold a cell, in order.
    const std::vector<FilaConCeldas>& filasConCeldas() const { return conCeldas_; }
    // The row at that place of the range; null when it holds no cell.
    const FilaConCeldas* buscarFila(int fila) const;
    // The cell of a row that holds cells: an empty one where it has none.
    static const Celda& celdaDe(const FilaConCeldas& fila, int columna);
    // A range built in memory from its rows (row 0 the first), each cell at
    // its place; the empty cells are left out as a sheet leaves them out.
    static CeldasHoja DeFilas(std::vector<std::vector<Celda>> filas);

private:
    friend class LibroXlsx;
    int filas_ = 0, columnas_ = 0, primeraFila_ = 0, primeraColumna_ = 0;
    std::vector<FilaConCeldas> conCeldas_;
};

class LibroXlsx {
public:
    // Reads the workbook's list of sheets. Throws ErrorNumerado kErrorLibro
    // naming the file when it is missing or is no .xlsx workbook.
    static LibroXlsx Abrir(const QString& ruta);

    const QString& ruta() const { return ruta_; }
    // The sheets' names, in workbook order.
    QStringList hojas() const;
    // The sheet's used range. Throws kErrorLibro naming the sheet when the
    // workbook has none of that name, or its part cannot be read, or a cell
    // lies past the sheet's last row or column.
    CeldasHoja leerHoja(const QString& nombre) const;

private:
    struct Hoja {
        QString nombre;
        QString parte; // its part in the archive ("xl/worksheets/sheet1.xml")
    };
    QString ruta_;
    std::vector<Hoja> hojas_;
    QStringList compartidas_;   // the shared strings, by index
    std::vector<bool> estiloFecha_; // by cell style index: whether its number format is a date's
    bool fecha1904_ = false;
};

} // namespace brv::xlsx
