#pragma once
// Reading an Excel workbook (.xlsx, Office Open XML) through the ZIP and
// XML layers: the names of its sheets in workbook order, and one sheet's
// cells with the value each holds as its type says, not as some program
// would display it: a text stays the text it is ("007" keeps its zeros),
// a number is a number, a date (a number under a date format) is a date,
// a logical value a Boolean, and an error cell says it is one.
//
// The cells come as the sheet's used range, from its first to its last
// row and column that hold a value, every row as wide as the widest.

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
using FilasHoja = std::vector<std::vector<Celda>>;

class LibroXlsx {
public:
    // Reads the workbook's list of sheets. Throws ErrorNumerado kErrorLibro
    // naming the file when it is missing or is no .xlsx workbook.
    static LibroXlsx Abrir(const QString& ruta);

    const QString& ruta() const { return ruta_; }
    // The sheets' names, in workbook order.
    QStringList hojas() const;
    // The sheet's used range, and in `primeraFila` the sheet row of its first
    // row (0 for row 1). Throws kErrorLibro naming the sheet when the
    // workbook has none of that name, or its part cannot be read.
    FilasHoja leerHoja(const QString& nombre, int* primeraFila = nullptr) const;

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
