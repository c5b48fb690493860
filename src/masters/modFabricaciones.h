#pragma once
// Manufacturing of composite articles and its stock moves. Making a
// quantity of a composite puts it into the composite's stock and takes each
// component out by that quantity times the component's quantity per unit
// (one level: a component that is itself composite only changes its own
// stock). A manufacturing keeps what it moved (whether the composite moved
// and the quantity taken from each component line), so a change or a
// deletion gives back exactly that, whatever the composite holds today.
//
// None of these routines opens a transaction of its own: the caller holds
// one around the manufacturing row and every move, so a failure leaves
// every stock and row as it was. A stock is read right before it is
// written; an article that cannot be read stops the move with an error.

#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace brv {

inline const QString kTablaFabricaciones = QStringLiteral("Fabricaciones");
inline const QString kTablaComponentesFabricaciones = QStringLiteral("Componentes Fabricaciones");
inline const QString kTituloFabricaciones = QStringLiteral("Fabricación de Artículos Compuestos");

// "mas": the composite gains the quantity and its components lose it;
// "menos": the reverse.
enum class OperacionStock { Mas, Menos };
// The operation named by its text; none for any other text (nothing moves).
std::optional<OperacionStock> OperacionDeTexto(const QString& texto);

// A component line as moved: the quantity taken from its stock by a
// forward move (quantity made × quantity per unit).
struct ComponenteMovido {
    int linea = 0;
    QString referencia;
    double cantidad = 0;
    bool operator==(const ComponenteMovido&) const = default;
};

struct MovimientoFabricacion {
    enum class Resultado {
        SinArticulo, // the reference is no article: nothing moves, nothing is said
        NoCompuesto, // the article is not composite: nothing moves
        Movido,      // the composite and its components moved
    };
    Resultado resultado = Resultado::SinArticulo;
    QString referencia;
    QString descripcion; // "reference - description" of the article, for the messages
    double cantidad = 0; // the quantity made (the composite's forward change)
    std::vector<ComponenteMovido> componentes;
};

// Changes the stock of the components of the composite by the quantity
// times each line's quantity per unit, in line order, with the composite's
// lines of today; a line without reference, or whose reference is no
// article, is skipped. Answers the lines moved (as forward quantities).
std::vector<ComponenteMovido> actualiza_stock_componentes(dao::Database& bd, const QString& referencia,
                                                          double cantidad, OperacionStock operacion);
// Moves the stock of one manufacturing of the composite with its lines of
// today: "mas" adds the quantity to the composite and takes the components,
// "menos" the reverse.
MovimientoFabricacion actualiza_stock_fabricacion(dao::Database& bd, OperacionStock operacion,
                                                  const QString& referencia, double cantidad);
// What the user is told after a move: "Proceso realizado correctamente.",
// or that the article is not composite; empty for a reference that is no article.
QString MensajeMovimiento(const MovimientoFabricacion& m);

// Adds `cambio` to the article's stock (read right before it is written).
// An article that is not there, or that cannot be read or written, raises.
void SumarStockArticulo(dao::Database& bd, const QString& referencia, double cambio);

// A manufacturing record as the window stores it.
struct Fabricacion {
    qint32 numero = 0;
    QDate fecha;
    QString articulo;
    double cantidad = 0;
    QString observaciones;
};

// The forward move of the stored manufacturing `numero`, kept with it: its
// mark of moved stock and its component lines.
MovimientoFabricacion MoverFabricacion(dao::Database& bd, qint32 numero, const QString& referencia, double cantidad);
// Gives back what the stored manufacturing `numero` moved and forgets it.
// A record stored before moves were kept (no mark) is undone with the
// composite's lines of today, all that is known of it. Nothing stored: nothing.
void DeshacerFabricacion(dao::Database& bd, qint32 numero);

// Stores a manufacturing with its move in one transaction: a new number is
// appended, an existing one is changed (its move undone first). Answers the
// new move; on any failure everything is left as it was and the error raises.
MovimientoFabricacion AnotarFabricacion(dao::Database& bd, const Fabricacion& f);
// Deletes a manufacturing and gives back what it moved, in one transaction.
void BorrarFabricacion(dao::Database& bd, qint32 numero);

} // namespace brv
