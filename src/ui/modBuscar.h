#pragma once
// The search dialog's rules, kept apart from its window so they are tested
// without one: the catalogue of tables (which extra columns a table shows,
// the widths, captions and the three special layouts), the query built from
// the user's choices, and the rows read from it into a table model.
//
// Every typed value (search text, range values, tills) reaches SQL as a
// bound parameter. Table and field names are checked against the table's
// own definition before they are written, bracketed, into the query.
//
// The model keeps the typed values (numbers, dates, texts) and formats them
// only when a cell is shown, so a list of 50,000 customers fills at the
// speed of the query and sorts amounts and dates by value.

#include "platform/dao/Dao.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace brv {

// The shared hand-back of a multiple choice (search dialog and pick-list):
// the first-column texts of the checked rows in list order, or the
// highlighted row's alone. Callers read it after the dialog closes (one
// element: a single choice) and reset it to one element.
inline QStringList SeleccionBusqueda{QString()};

// The placeholder row of a list that found nothing.
inline const QString kNinguno = QStringLiteral("[Ninguno]");

// How a column shows its values.
enum class FormatoColumna {
    General,       // FormatearValor with no kind
    Tipo,          // FormatearValor with the column's kind (tipo)
    TipoPorFila,   // FormatearValor with the row's own currency (Ingresos, Gastos)
    FechaCorta,    // "dd-mm-yy"
    HoraCorta,     // "hh:mm"
};

// What an extra cell holds.
enum class ContenidoCelda {
    Campo,            // the field as read
    PrecioConIva,     // PVP 1 plus its tax type's VAT
    CodigoNombre,     // code " - " name looked up in another table
    TotalDocumento,   // the document's "Total"
    Emision,          // SerieE " - " NumeroE, empty while SerieE is null
};

struct ColumnaBusqueda {
    QString titulo;
    int anchoTwips = 1000;
    bool derecha = false;
    FormatoColumna formato = FormatoColumna::General;
    int tipo = 0;                   // FormatearValor kind for FormatoColumna::Tipo
    ContenidoCelda contenido = ContenidoCelda::Campo;
    QString campo;                  // the field the cell reads
    QString tablaNombre;            // CodigoNombre: table and field of the name
    QString campoNombre;
};

// One table's entry, for a variant (modelo 0, 100, 101 or 200).
struct EntradaCatalogo {
    std::vector<ColumnaBusqueda> columnas;  // all of them, the two base columns first
    QStringList camposLeidos;               // fields the query reads after Campo1 and Campo2
    QString nombreMostrado;                 // "Facturas de Venta" for "Cabecera Facturas de Venta"
    bool masculino = true;
    QString claseDocumento;                 // document kind for the totals ("" when none)
    // The enlarged touch layouts of variants 100, 101 and 200.
    bool ampliada = false;
    int ensancheTwips = 0;
    // Variant presets applied at every activation.
    QString tituloVariante;
    QString campoRango, desde, hasta;
    bool mostrarCaja = false;               // chkCaja shown (100 and 101)
};

// The catalogue entry of a table, with the caller's two base fields.
EntradaCatalogo EntradaBusqueda(const QString& tabla, int modelo, const QString& campo1, const QString& campo2);

// Variants of the ticket screen and the agenda.
bool EsVarianteEspecial(int modelo);

enum class ModoBusqueda { Todos, Seleccion, Busqueda };
enum class Coincidencia { Empieza, Contiene, Termina };

// Everything the user and the caller chose for one fill.
struct CriteriosBusqueda {
    QString tabla, Campo1, Campo2;
    int modelo = 0;
    QString caja;                   // till of the caller (tickets only)
    bool primeraCarga = false;      // the fill asked for by Actualiza
    ModoBusqueda modo = ModoBusqueda::Busqueda;
    QString campoSeleccion, desde, hasta;
    QString campoBusqueda, texto;
    Coincidencia coincidencia = Coincidencia::Contiene;
    bool NoCompuestos = false, SoloCompuestos = false;
    bool soloCajaActual = false;    // chkCaja checked (variant 100)
    QString ultimaCaja;             // Tickets\UltimaCaja
};

// A field name as SQL text, in brackets: only a name of the table's own
// definition; any other throws ErrorNumerado 3265 with a Spanish description.
QString NombreCampoSql(const dao::TableDef& definicion, const QString& campo);
// A range bound typed by the user, converted by its field's type: text as
// it is, a date read day first (a day without a time closes the range at the
// day's end when `hasta`), anything else a number in the user's format. A
// bound that is no value of that type throws ErrorNumerado 13.
QVariant ValorRangoCampo(const dao::Field& campo, const QString& texto, bool hasta);
// The LIKE pattern of a search text with the "*" wildcard: the text then "*"
// (starts with), "*" text "*" (contains), "*" then the text (ends with).
QString PatronCoincidencia(const QString& texto, Coincidencia coincidencia);

struct ConsultaBusqueda {
    QString sql;
    QVariantList parametros;
    // A query that lists every row of its table also carries the count of
    // them, read first so that the rows are stored in one allocation.
    QString sqlCuenta;
};

// The query of one fill. Throws ErrorNumerado when a name is not a field of
// the table (3265) or a range value is not of its field's type (13), with a
// Spanish description the error box shows.
ConsultaBusqueda PrepararConsultaBusqueda(const dao::TableDef& definicion, const EntradaCatalogo& entrada,
                                          const CriteriosBusqueda& criterios);

// The message shown when a catalogued table does not exist in the database.
QString TextoTablaInexistente(const QString& tabla);

// The rows of a search, with typed values, formatted only when shown.
class ModeloBusqueda : public QAbstractTableModel {
public:
    explicit ModeloBusqueda(QObject* padre = nullptr);

    // Columns and check boxes; clears the rows.
    void Preparar(const std::vector<ColumnaBusqueda>& columnas, bool casillas);
    // Runs the query and lists its rows (the catalogue's lookups and totals
    // made in one pass each). Throws the database's errors; rows read before
    // an error stay.
    void Cargar(dao::Database& bd, const EntradaCatalogo& entrada, const ConsultaBusqueda& consulta);
    void Vaciar();
    // Adds the one row "[Ninguno]".
    void AnadirMarcador();

    int filasDeTabla() const { return marcador_ ? 0 : rowCount(); }
    bool esMarcador(int fila) const { return marcador_ && fila == 0; }
    // The text a cell shows.
    QString texto(int fila, int columna) const;
    bool marcada(int fila) const;
    void marcar(int fila, bool marca);
    // First-column texts of the checked rows, in list order.
    QStringList marcadas() const;
    // What a multiple choice hands back with `fila` highlighted: the checked
    // rows, or that row alone when none is checked.
    QStringList Seleccion(int fila) const;
    const std::vector<ColumnaBusqueda>& columnas() const { return columnas_; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    // Sorts by value: numbers and dates as numbers and dates, texts in
    // Spanish order; equal keys keep their order.
    void sort(int columna, Qt::SortOrder orden) override;

private:
    // The cells row after row (one allocation for the whole list), with
    // each row's currency and check mark.
    struct Filas {
        size_t columnas = 0;
        std::vector<QVariant> celdas;
        std::vector<int> moneda;
        std::vector<char> marcada;
        size_t size() const { return moneda.size(); }
        QVariant& celda(size_t fila, size_t columna) { return celdas[fila * columnas + columna]; }
        const QVariant& celda(size_t fila, size_t columna) const { return celdas[fila * columnas + columna]; }
        void vaciar(size_t n)
        {
            columnas = n;
            celdas.clear();
            moneda.clear();
            marcada.clear();
        }
        void reservar(size_t filas)
        {
            celdas.reserve(filas * columnas);
            moneda.reserve(filas);
            marcada.reserve(filas);
        }
        size_t anadir()
        {
            celdas.resize(celdas.size() + columnas);
            moneda.push_back(0);
            marcada.push_back(0);
            return size() - 1;
        }
    };
    std::vector<ColumnaBusqueda> columnas_;
    Filas filas_;
    bool casillas_ = false;
    bool marcador_ = false;
};

} // namespace brv
