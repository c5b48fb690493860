#pragma once
// The data side of the touch ticket screen: the state of the ticket on
// screen, the texts derived from the document kind, the till's browse set of
// stored tickets, a stored ticket's header and lines, the customer of a
// ticket with its credit-limit warning, the price level and the print
// format. Nothing here needs a window.

#include "platform/dao/Dao.h"
#include "printing/ImprimirDocumento.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace brv {

// Shared by the station move: true while the floor plan is open to move the
// ticket on screen, and the station chosen there (also the station of every
// ticket shown).
inline bool CambiandoPuesto = false;
inline qint32 PuestoElegido = 0;

// State of the ticket on screen; its text is panel 4 of the status bar.
enum class EstadoTicket { Ninguno, Abierto, Aplazado, Cerrado };
QString TextoEstadoTicket(EstadoTicket estado);
EstadoTicket EstadoDeTexto(const QString& texto);

// What the screen says when the payment is left without paying, and when it
// parks the ticket on screen on its way out.
QString TextoTicketSinCobrar(const QString& numero);
QString TextoTicketAplazadoAlSalir(const QString& numero);

// Texts derived once from the document kind.
struct PalabrasDocumento {
    QString TablaCabecera;
    QString NombreSingular;
    QString PalabraDel = QStringLiteral("del ");
    QString PalabraEl = QStringLiteral("el ");
    QString CampoNumero = QStringLiteral("Numero");
    QString TablaLineas;
};
PalabrasDocumento ConstruirPalabrasDocumento(const QString& nombreDocumento);

// The ticket numbers of a till: its code followed by seven digits.
struct RangoTicketsCaja {
    qint64 desde = 0, hasta = 0;
};
RangoTicketsCaja RangoCaja(qint32 caja);
// The till a stored ticket number belongs to.
qint32 CajaDeNumeroTicket(qint64 numero);

// The browse set: the stored tickets of one till in number order. Every move
// reads one row through the unique index on Numero, so the set costs the
// same for ten tickets or a million.
class ConjuntoTickets {
public:
    ConjuntoTickets() = default;
    // Opens the set of the till; a failing query is thrown.
    void Abrir(dao::Database& bd, const QString& tablaCabecera, qint32 caja);
    void Cerrar() { abierto_ = false; actual_.reset(); }
    bool Abierto() const { return abierto_; }
    bool HayTickets() const;
    bool MoverPrimero();
    bool MoverUltimo();
    bool MoverSiguiente();
    bool MoverAnterior();
    // Stands on the ticket of that number; false (and stays) when it is not in the set.
    bool Buscar(qint64 numero);
    // The number of the ticket it stands on.
    std::optional<qint64> Numero() const { return actual_; }
    // The whole header row of the current ticket; thrown when it is gone.
    QVariantMap Fila() const;
    RangoTicketsCaja Rango() const { return rango_; }

private:
    std::optional<qint64> uno(const QString& condicion, const QString& orden, const QVariantList& parametros) const;
    dao::Database bd_;
    QString tabla_;
    RangoTicketsCaja rango_;
    bool abierto_ = false;
    std::optional<qint64> actual_;
};

// One stored line, as the screen shows it.
struct LineaTicketGuardada {
    qint32 Linea = 0;
    QString Articulo, Descripcion, Nombre;
    double Coste = 0, Cantidad = 0, Precio = 0, Descuento = 0, IVA = 0;
    qint32 Empleado = 0;
};
// The lines of a stored ticket in line order; a failing query is thrown.
std::vector<LineaTicketGuardada> LeerLineasTicket(dao::Database& bd, const QString& tablaLineas, qint64 numero);

// A grid of text cells whose rows may carry the stored line number they came
// from, so a ticket whose line numbers have gaps keeps them.
class ModeloRejillaTicket : public QAbstractTableModel {
public:
    explicit ModeloRejillaTicket(QStringList titulos, QObject* padre = nullptr);
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Grid rows are counted as the screen counts them: 0 the headings, the
    // lines from 1. Rows() is the headings plus the lines.
    int Rows() const { return int(filas_.size()) + 1; }
    void setRows(int filas);
    QString Celda(int fila, int columna) const;
    void setCelda(int fila, int columna, const QString& texto);
    // A number that changes whenever a cell of grid row `fila` gets another
    // text; a row keeps it as it moves, and no two rows of any grid ever
    // share one. Work derived from a row can be kept while it stands.
    quint64 VersionFila(int fila) const
    {
        return fila >= 1 && fila <= int(filas_.size()) ? filas_[size_t(fila - 1)].version : 0;
    }
    // The stored line number of a grid row; 0 for a line not stored yet.
    qint32 LineaGuardada(int fila) const;
    void setLineaGuardada(int fila, qint32 linea);
    // Headings and one empty line: the lines before are dropped.
    void Limpiar()
    {
        setRows(1);
        setRows(2);
    }
    // New headings; the number of columns follows them (cells kept where the
    // column stays, added empty, or cut).
    void setTitulos(QStringList titulos);
    int Cols() const { return int(titulos_.size()); }
    // The alignment of a column's cells (left and vertically centred until set).
    void setAlineacion(int columna, Qt::Alignment alineacion);
    // Inserts an empty row at grid row `fila` (1 to Rows()), moving the rows
    // from there down; removes grid row `fila` (1 to Rows() − 1), moving the
    // rows below up. A row keeps its stored line number as it moves.
    void InsertarFila(int fila);
    void QuitarFila(int fila);

private:
    static quint64 NuevaVersion();
    struct Fila {
        QStringList celdas;
        qint32 linea = 0;
        quint64 version = NuevaVersion();
    };
    QStringList titulos_;
    std::vector<Fila> filas_;
    std::map<int, Qt::Alignment> alineaciones_;
};

// All customers as "code - name", in code order, read once; the screen's
// customer list is a view over it and finds a code by binary search.
class ModeloClientes : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // Reads every customer; a failing query is thrown and the model keeps what it had.
    void Cargar(dao::Database& bd);
    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QString Texto(int fila) const;
    qint32 Codigo(int fila) const { return codigos_[size_t(fila)]; }
    // The row of the customer with that code; -1 when there is none.
    int FilaDeCodigo(qint32 codigo) const;
    // The rows whose name contains the text, in code order.
    std::vector<int> Buscar(const QString& texto) const;

private:
    std::vector<qint32> codigos_;
    QStringList nombres_;
};

// What the ticket takes from its customer.
struct ClienteTicket {
    qint32 codigo = 0;
    bool existe = false;
    QString bloque;          // the eight lines of the customer label
    int Tarifa = 0;          // price level; 0 for none
    qint32 TablaDescuento = 0;
    double DescuentoPP = 0;
    double Propina = 0;
};
// The customer's values from the table; a missing customer reads as empty values.
ClienteTicket LeerClienteTicket(dao::Database& bd, qint32 codigo);

// The credit-limit warning of a customer whose balance passes his limit.
struct AvisoRiesgo {
    QString titulo;
    QString texto;
};
using SaldoCliente = std::function<double(qint32 codigo)>;
// Nothing for the two generic customers, a customer without a limit or one
// within it. The balance comes from `saldo` (the customer's calculated
// "Saldo Actual").
std::optional<AvisoRiesgo> ComprobarRiesgoCliente(dao::Database& bd, qint32 codigo, const SaldoCliente& saldo);

// The price level as the prices button shows it: " Precio n", level 1 for
// anything outside 2 to 9.
QString TextoNivelPrecio(int nivel);
// The sale-price field of a level.
QString CampoPrecioNivel(int nivel);

// ElegirFormatoTicket (the print format of a document kind) lives in
// printing/ImprimirDocumento.h, shared with the closing's ticket dump.

// "code - name" rows of a master table in code order (employees shown on
// tickets, stations).
QStringList LeerListaCodigos(dao::Database& bd, const QString& sql);

} // namespace brv
