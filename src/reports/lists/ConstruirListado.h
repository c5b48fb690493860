#pragma once
// The list built from its query: the columns (fields, then document totals,
// then calculated fields) with their headings, widths, alignments, sort
// marks and summed columns; one row per record with each cell's text as
// shown and the figure it shows; row 3's range and the rules of a few
// predefined lists; the sums strip and the record count.
//
// The records are read by the list's one query. The totals of the listed
// documents are worked out by the totals engine in one pass over the same
// selection (so a list's "Total" is the document window's); calculated
// fields come from the calculated-field routines, record by record.

#include "core/ListaImprimible.h"
#include "reports/lists/ConsultaListado.h"

#include <QDate>

#include <functional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

struct AjustesImportes;

// The list's font, as the measuring label takes it.
struct FuenteListado {
    QString nombre = QStringLiteral("Courier New");
    double tamano = 8.25;
    bool negrita = false;
    bool subrayada = false;
};

// Column widths measured with the measuring label in the list's font on the
// program's printer: (width in centimetres + 0.5) × 567 twips. A column only
// widens, so a text too short to widen it is not measured.
class MedidorColumnas {
public:
    explicit MedidorColumnas(const FuenteListado& fuente);
    int medir(const QString& texto) const;
    // Widens `ancho` to the text's width when that is wider.
    void ensanchar(int& ancho, const QString& texto) const;

private:
    FuenteListado fuente_;
    double maximoCaracter_ = 0; // cm
};

struct ColumnaListado {
    enum class Origen { Campo, Total, Calculado };
    QString titulo;
    int ancho = 0; // twips
    Alineacion alineacion = Alineacion::Izquierda;
    int icono = 0; // 0 none, 1 the order field's (ascending), 2 the ranking's (descending)
    bool suma = false;
    Origen origen = Origen::Campo;
};

// The figure a cell shows: a number, a day, or none beyond its text.
struct ValorCelda {
    enum class Clase : unsigned char { Texto, Numero, Fecha };
    Clase clase = Clase::Texto;
    double numero = 0; // the number; for a day, its Julian day
    static ValorCelda Numero(double v) { return {Clase::Numero, v}; }
    static ValorCelda Fecha(const QDate& f) { return {Clase::Fecha, double(f.toJulianDay())}; }
    // A value read from a record: numbers and days as such, anything else
    // by its text.
    static ValorCelda De(const QVariant& v);
    double comoNumero() const { return clase == Clase::Texto ? 0.0 : numero; }
    QDate comoFecha() const { return clase == Clase::Fecha ? QDate::fromJulianDay(qint64(numero)) : QDate(); }
};

// The cells of a built list, row after row: each one's text as shown and
// the figure it shows.
class CeldasListado {
public:
    CeldasListado() = default;
    explicit CeldasListado(int columnas) : columnas_(columnas) {}
    int columnas() const { return columnas_; }
    size_t filas() const { return columnas_ > 0 ? textos_.size() / size_t(columnas_) : 0; }
    bool empty() const { return filas() == 0; }
    const QString& texto(size_t fila, int columna) const { return textos_[fila * size_t(columnas_) + size_t(columna)]; }
    const ValorCelda& figura(size_t fila, int columna) const { return valores_[fila * size_t(columnas_) + size_t(columna)]; }
    // The figure as a value: a number, a date, or the text itself (null when empty).
    QVariant valor(size_t fila, int columna) const;
    QStringList textosFila(size_t fila) const;

    void reservar(size_t filas);
    // The next cell of the row being made.
    void anadir(QString texto, ValorCelda valor);
    // Takes the row being made away again.
    void quitarFilaIncompleta();
    // The rows in the order given: orden[k] is the row that comes k-th.
    void reordenar(const std::vector<size_t>& orden);

private:
    int columnas_ = 0;
    std::vector<QString> textos_;
    std::vector<ValorCelda> valores_;
};

struct ResultadoListado {
    std::vector<ColumnaListado> columnas;
    CeldasListado filas;
    std::vector<double> sumas; // one per column
    long registros = 0;        // the records the query gave, dropped rows included
    bool terminado = false;    // the count and the sums below are set
    QString cuenta;            // etiCampo(5): "Clientes listados: 25"
    bool conSumas = false;     // lvSumas is shown
    QStringList separador;     // its two rows, texts in the summed columns only
    QStringList filaSumas;
    // The rankings sort by their column, largest first.
    int columnaOrdenada = -1;
};

using AvanceListado = std::function<void(int porcentaje)>;

// Builds the list into `r`. Errors of the database, of a lookup or of a
// calculated field are thrown; the columns and rows filled before stay in
// `r` (the count and sums then are not set). The query must have no fallo.
void listado_en_pantalla(dao::Database& bd, const DefinicionListado& d, const ConsultaListado& consulta,
                         const AjustesImportes& ajustes, const MedidorColumnas& medidor, ResultadoListado& r,
                         const AvanceListado& avance = {});

} // namespace brv
