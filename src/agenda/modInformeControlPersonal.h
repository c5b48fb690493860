#pragma once
// The time clock report without its window: the clockings between two days
// (every employee or one, entries, exits or both) in the order of employee
// code, date and time; the hours of each entry and the exit that follows
// it; their total; and the texts the list, the print and the spreadsheet
// show.
//
// An exit is paired with the entry before it when both are of the same
// employee (by code, so two employees of one name stay apart) and it is
// that entry's exit for the time clock (SalidaDeLaEntrada: less than
// fourteen hours after it); the hours are the minutes between the two
// moments, date and time of each with its seconds dropped, over 60. A night
// shift from 22:00 to 06:00 of the next day is 8 hours. An entry takes one
// exit: a further exit has no entry and counts nothing. An entry followed
// by another entry, by an exit too late for it, or by nothing once its wait
// is over (by the program's clock) is shown "sin salida" and counts no
// hours. The clockings of the day after the range are read to pair the
// range's last entries, and are not listed. With one kind of clocking
// chosen, nothing is paired.

#include "platform/dao/Dao.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace brv {

struct FiltroInformePersonal {
    QDate desde;
    QDate hasta;
    qint32 empleado = 0; // 0: every employee
    QString accion;      // "Entrada" or "Salida"; "": both
};

struct FilaInformePersonal {
    bool total = false;   // one of the two rows under the list
    qint32 id = 0;
    QString accion;
    qint32 personal = 0;
    QString nombre;
    QDate fecha;
    QTime hora;
    QString observaciones;
    std::optional<double> horas; // on an exit paired with its entry
    bool sinSalida = false;      // an entry whose exit was forgotten
};

struct InformePersonal {
    std::vector<FilaInformePersonal> filas; // the clockings, then the two total rows when the total is above 0
    double total = 0;
};

// The hours between two clockings, seconds dropped.
double HorasEntreFichajes(const QDate& fechaEntrada, const QTime& horaEntrada, const QDate& fechaSalida,
                          const QTime& horaSalida);

// One query on the company database; clockings of employees no longer in
// the employee file are not listed. A failed read reaches the caller.
InformePersonal LeerInformePersonal(dao::Database& empresa, const FiltroInformePersonal& filtro);

// The list's column headings: "ID", "Accion", "Nombre", "fecha", "Hora",
// "Calculo", "Observaciones".
const QStringList& CabecerasInformePersonal();
inline constexpr int kColumnasInformePersonal = 7;
// The texts of a row as the list shows them: the date "dd-mm-yyyy", the
// time "hh:mm:ss", the hours with the company's amount decimals, "sin
// salida" on an entry without its exit.
QStringList TextosFilaInformePersonal(const FilaInformePersonal& fila);
// The headings and every row, for the print and the spreadsheet.
QList<QStringList> CeldasInformePersonal(const InformePersonal& informe);

// The list: white text on green for an entry, dark red for an exit, near
// black for the total rows.
class ModeloInformePersonal : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloInformePersonal(QObject* padre = nullptr);
    void mostrar(InformePersonal informe);
    const InformePersonal& informe() const { return informe_; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    InformePersonal informe_;
    std::vector<QStringList> textos_;
};

} // namespace brv
