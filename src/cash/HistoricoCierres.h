#pragma once
// The history of cash closings: the closings of a range of days, of one
// till or of all, each with its figures recomputed from its tickets by the
// closing list's own routine (the tickets the closing stamped with its
// number, parked ones never among them), the base and VAT of each company
// rate worked out of the rate's sales (VAT = sales − sales / (1 + rate),
// base = sales − VAT as shown, so each row's base and VAT add up to its
// sales), the first and last ticket of its day, and two totals rows that
// are the sums of the rows as shown; the listing as a model, and the grid
// that the print and the spreadsheet export copy.

#include "cash/CierreCaja.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

namespace brv {

struct FiltroHistoricos {
    QDate desde, hasta;          // both days included
    std::optional<qint32> caja;  // none: every till
};

struct FilaHistorico {
    qint32 numero = 0;
    QDate fecha;
    qint32 caja = 0;
    QString nombreCaja;          // "code - name"
    double efectivo = 0, tarjeta = 0, saldoInicial = 0;
    std::array<double, 5> base{}, iva{}; // per company rate slot, main currency
    QString ticketInicial, ticketFinal;  // of the closing's day
    double total() const { return efectivo + tarjeta; }
};

struct ListadoHistoricos {
    std::vector<FilaHistorico> filas; // by closing number
    double efectivo = 0, tarjeta = 0;
    std::array<double, 5> base{}, iva{};
    std::array<bool, 5> tipoUsado{};   // a listed closing has an amount at that slot's rate
};

// The closings of the filter with their figures. Errors are thrown.
ListadoHistoricos CalcularHistoricos(dao::Database& bd, const FiltroHistoricos& filtro, const AjustesImportes& ajustes);

// The lowest (primero) or highest internal ticket number of that day, as
// text; "" when the day has no ticket. The same over the TicketBAI numbers.
QString DimePrimerTicket(dao::Database& bd, const QDate& fecha, bool primero);
QString DimePrimerTicketTBAI(dao::Database& bd, const QDate& fecha, bool primero);

// The captions of the 20 columns of the listing (the rates' captions follow
// the company rates).
QStringList ColumnasHistoricos(const AjustesImportes& ajustes);
inline constexpr int kColumnasHistoricos = 20;

// The listing's rows as texts: one per closing, then "Totales" and
// "totales" when there is any closing.
QList<QStringList> TextosHistoricos(const ListadoHistoricos& listado, const AjustesImportes& ajustes);

// The grid that is printed and exported: 20 columns, two title rows (empty
// unless `titulo` and `empresa` are given), the captions in row 2, then the
// rows, padded with empty rows to 2 × rows + 8.
QList<QStringList> RejillaHistoricos(const QList<QStringList>& filas, const AjustesImportes& ajustes,
                                     const QString& titulo = {}, const QString& empresa = {});

// The spreadsheet file of the history in the data folder.
QString FicheroExcelHistoricos();

class ModeloHistoricos : public QAbstractTableModel {
public:
    explicit ModeloHistoricos(QObject* padre = nullptr);
    void mostrar(const ListadoHistoricos& listado, const AjustesImportes& ajustes);
    void vaciar(const AjustesImportes& ajustes);
    const ListadoHistoricos& listado() const { return listado_; }
    const QList<QStringList>& textos() const { return textos_; }
    // The closing of a row; nothing for the totals rows.
    std::optional<qint32> cierreDeFila(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    ListadoHistoricos listado_;
    QList<QStringList> textos_;
    QStringList columnas_;
};

} // namespace brv
