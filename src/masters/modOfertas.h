#pragma once
// The offer record as the offers window stores and reads it back: one kind
// per offer (a fixed price, a discount, or units for the price of fewer),
// the fields of the other kinds stored as 0; a period of days or, without
// one, a day of the week. The rules that price a sale line by its offer are
// the point of sale's (OfertaVigente, PrecioConOfertaEIva); what is stored
// here is checked so that those rules get an offer they can apply: a
// period has both its days in order, amount and quantities are not
// negative, the quantities come in pairs and no discount passes 100 %.
//
// An article names its offer in `Articulos.Oferta` (0: none); deleting an
// offer takes it off those articles in the same transaction.

#include "platform/dao/Dao.h"

#include <QDateTime>
#include <QStringList>

namespace brv {

enum class ClaseOferta { Ninguna, Importe, Descuento, Cantidades };

// The kind a stored offer shows: the last of amount, discount and first
// quantity that is not 0 (none when all three are).
ClaseOferta ClaseDeOferta(double importe, double descuento, double cantidad1);

// The weekday list, position p standing for `Dia Semana` p + 1.
inline const QStringList kDiasSemanaOferta{QStringLiteral("Lunes"),   QStringLiteral("Martes"),
                                           QStringLiteral("Miercoles"), QStringLiteral("Jueves"),
                                           QStringLiteral("Viernes"), QStringLiteral("Sabado"),
                                           QStringLiteral("Domingo")};

// The offer as the window's controls hold it.
struct PantallaOferta {
    ClaseOferta clase = ClaseOferta::Ninguna;
    QString importe, descuento, cantidad1, cantidad2; // bdCampo(2) to (5)
    bool validez = false;
    QString desde, hasta; // bdCampo(6) and (7)
    bool conDiaSemana = false;
    int posicionDia = -1; // the weekday list's position; -1 none chosen
};

// The values of the row.
struct ValoresOferta {
    double importe = 0, descuento = 0, cantidad1 = 0, cantidad2 = 0;
    bool validez = false;
    QDateTime desde, hasta; // the zero date when empty
    int diaSemana = 0;      // 0 any day, 1 Monday to 7 Sunday
};

// The screen read as the row to store: only the selected kind's fields are
// taken, the others stored as 0; a date of the period only while it is
// ticked. `error` says why it cannot be stored ("" when it can) and
// `campo` names the bdCampo to put right (-1 for none).
struct LecturaOferta {
    ValoresOferta valores;
    QString error;
    int campo = -1;
};
LecturaOferta LeerPantallaOferta(const PantallaOferta& pantalla);

// Why the values cannot be stored ("" when they can), and the bdCampo concerned.
QString MotivoOfertaNoValida(const ValoresOferta& v, int* campo = nullptr);

// The stored row's values: a Null reads as 0, false or the zero date.
ValoresOferta LeerValoresOferta(const dao::Recordset& rs);
// Writes the values into the row being added or edited; values that cannot
// be stored are refused with DatoNoValido and nothing is written.
void EscribirValoresOferta(dao::Recordset& rs, const ValoresOferta& v);

// How many articles name the offer.
qint32 ArticulosConOferta(dao::Database& bd, qint32 oferta);
// Takes the offer off every article that names it (their Oferta becomes 0).
void QuitarOfertaDeArticulos(dao::Database& bd, qint32 oferta);
// The warning added to the delete question when articles name the offer; "" when none does.
QString AvisoEliminarOferta(qint32 articulos);

} // namespace brv
