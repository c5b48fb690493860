#pragma once
// A dBASE table file (".DBF", dBASE III and IV) read and written by this
// program itself: the journal and subaccount files that the ContaPlus
// accounting package imports belong to the package, so their layout is
// never made up here. A file is opened as it stands, its fields' names,
// types, widths and decimals taken from its header; rows are emptied,
// appended and the last one rewritten in memory, and the whole table is
// written out in one go (under a temporary name, by the caller's choice of
// path), with the header's row count and date of last update set.
//
// A value goes into a field only when it fits as it is: a text longer than
// its field, a number wider than its field, or a value of another kind than
// the field's type is refused naming the file and the field; nothing is cut
// or rounded away silently. Texts are written in the code page that the
// header's language driver names (DOS 437 or 850, Windows ANSI).

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace brv::dbase {

// Error numbers, as the database engine gives them for the same faults.
inline constexpr int kErrorFicheroNoEncontrado = 3011; // the file is missing or cannot be read
inline constexpr int kErrorNoEsTabla = 3343;           // the file is no dBASE table
inline constexpr int kErrorCampoNoEncontrado = 3265;   // the table has no field of that name
inline constexpr int kErrorCampoEstrecho = 3163;       // the value does not fit its field
inline constexpr int kErrorTipoCampo = 3464;           // the value is of another kind than the field
inline constexpr int kErrorEscritura = 3051;           // the file cannot be written

struct CampoDbase {
    QString nombre;      // as the header spells it (upper case in the package's files)
    char tipo = 'C';     // 'C' text, 'N' or 'F' number, 'D' date, 'L' logical, others kept untouched
    int longitud = 0;    // width in bytes
    int decimales = 0;   // decimals of a number
    int desplazamiento = 0; // where the field starts in a row, after the deletion flag
};

class TablaDbase;

// One row of a table, bound to its table's layout.
class RegistroDbase {
public:
    // Sets a field: a text (QString) into 'C'; a number (int, double) into
    // 'N' or 'F'; a date (QDate) into 'D'; a bool into 'L'; a null QVariant
    // blanks the field. Throws ErrorNumerado naming file and field when the
    // table has no such field, the value is of another kind, or it does not fit.
    void poner(const QString& campo, const QVariant& valor);
    // The value of a field as written: text without its filling blanks,
    // number as double, date as QDate, logical as bool; null when blank.
    QVariant valor(const QString& campo) const;
    bool borrado() const { return !bytes_.isEmpty() && bytes_.at(0) == '*'; }
    const QByteArray& bytes() const { return bytes_; }

private:
    friend class TablaDbase;
    RegistroDbase(const TablaDbase* tabla, QByteArray bytes) : tabla_(tabla), bytes_(std::move(bytes)) {}
    const TablaDbase* tabla_;
    QByteArray bytes_;
};

class TablaDbase {
public:
    // Reads the file whole. Throws kErrorFicheroNoEncontrado when it is
    // missing or unreadable, kErrorNoEsTabla when its header is no dBASE
    // table's (or names a code page this program cannot write).
    static TablaDbase Abrir(const QString& ruta);

    const QString& ruta() const { return ruta_; }
    // The file's name, as messages show it ("XDIARIO.DBF").
    QString nombreFichero() const;
    const std::vector<CampoDbase>& campos() const { return campos_; }
    // The field of that name, letter case aside; nullptr when none.
    const CampoDbase* campo(const QString& nombre) const;
    // Throws kErrorCampoNoEncontrado naming the file and the first of the
    // names the table lacks.
    void exigirCampos(const QStringList& nombres) const;

    int numeroRegistros() const { return int(registros_.size()); }
    RegistroDbase registro(int i) const;
    // The header's date of last update (as read, or as the last save wrote it).
    QDate fechaActualizacion() const { return fecha_; }

    // Removes every row.
    void vaciar() { registros_.clear(); }
    // A new row: every field blank, not deleted.
    RegistroDbase nuevo() const;
    // Appends the row at the end.
    void anadir(const RegistroDbase& registro);
    // The last row; throws when the table is empty.
    RegistroDbase ultimo() const;
    // Puts the row in place of the last one; throws when the table is empty.
    void reescribirUltimo(const RegistroDbase& registro);

    // The whole table as a file's bytes, its header stamped with the row
    // count and this date of last update.
    QByteArray contenido(const QDate& fecha) const;
    // Writes contenido() to `ruta`, replacing a file there. Throws
    // kErrorEscritura naming the path when it cannot be written whole.
    void guardar(const QString& ruta, const QDate& fecha);

private:
    friend class RegistroDbase;
    TablaDbase() = default;
    void comprobarRegistro(const RegistroDbase& r) const;
    QByteArray codificar(const QString& texto) const;
    QString descodificar(const QByteArray& bytes) const;

    QString ruta_;
    QByteArray cabecera_; // the header bytes up to and including its 0x0D terminator
    std::vector<CampoDbase> campos_;
    std::vector<QByteArray> registros_;
    int longitudRegistro_ = 1;
    QDate fecha_;
    const char16_t* paginaCodigos_ = nullptr; // the characters of bytes 128 to 255 (0: none)
};

} // namespace brv::dbase
